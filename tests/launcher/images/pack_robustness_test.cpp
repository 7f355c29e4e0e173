// Mutated archives, caches and packs: every variant must give an error or the right bytes,
// and never crash, hang or read outside the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "archive_fixtures.h"
#include "image_pack.h"
#include "raii.h"
#include "zip_reader.h"

namespace {

constexpr int kVariants = 10000;

struct Original {
    std::string name;
    Bytes data;
};

class Mutator {
public:
    explicit Mutator(unsigned seed) : rng_(seed) {}

    size_t Below(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng_) : 0; }

    void FlipBits(Bytes& bytes) {
        for (size_t n = 1 + Below(4); n > 0 && !bytes.empty(); --n)
            bytes[Below(bytes.size())] ^= BYTE(1u << Below(8));
    }

    void Truncate(Bytes& bytes) { bytes.resize(Below(bytes.size())); }

    // A 2- or 4-byte field at one of `fields` (or anywhere) set to an extreme value.
    void Extreme(Bytes& bytes, const std::vector<size_t>& fields) {
        static const DWORD kValues[] = {0, 1, 0xFFFF, 0x7FFF, 0x8000, 0xFFFFFFFF, 0x7FFFFFFF,
                                        0x80000000, 0x10000, 0xFFFFFFF0};
        if (bytes.size() < 4) return;
        size_t at = fields.empty() || Below(4) == 0 ? Below(bytes.size() - 3)
                                                    : fields[Below(fields.size())];
        const DWORD value = kValues[Below(ARRAYSIZE(kValues))];
        const size_t width = Below(2) ? 4 : 2;
        for (size_t i = 0; i < width && at + i < bytes.size(); ++i)
            bytes[at + i] = BYTE(value >> (8 * i));
    }

    // One of the decimal numbers of a tbl pack's text replaced by an extreme one.
    void ExtremeNumber(Bytes& bytes, size_t textStart) {
        static const char* const kNumbers[] = {"0", "-1", "2147483647", "2147483648",
                                               "4294967295", "99999999999", "", "+7", "00"};
        std::vector<std::pair<size_t, size_t>> runs;
        for (size_t i = textStart; i < bytes.size();) {
            if (bytes[i] < '0' || bytes[i] > '9') { ++i; continue; }
            size_t end = i;
            while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') ++end;
            runs.emplace_back(i, end);
            i = end;
        }
        if (runs.empty()) return;
        const auto [start, end] = runs[Below(runs.size())];
        const std::string number = kNumbers[Below(ARRAYSIZE(kNumbers))];
        bytes.erase(bytes.begin() + start, bytes.begin() + end);
        bytes.insert(bytes.begin() + start, number.begin(), number.end());
    }

    void Any(Bytes& bytes, const std::vector<size_t>& fields) {
        switch (Below(3)) {
        case 0: FlipBits(bytes); break;
        case 1: Truncate(bytes); break;
        default: Extreme(bytes, fields); break;
        }
    }

private:
    std::mt19937 rng_;
};

// Writes the file and gives it the last-write time of the file its cache was made from.
void WriteWithTime(const std::wstring& path, const Bytes& bytes, const FILETIME& written) {
    raii::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        0, nullptr));
    DWORD put = 0;
    if (!bytes.empty()) WriteFile(file.get(), bytes.data(), DWORD(bytes.size()), &put, nullptr);
    SetFileTime(file.get(), nullptr, nullptr, &written);
}

bool Contains(const Bytes& haystack, const Bytes& needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) !=
           haystack.end();
}

// The fixtures of one worker: an archive, its cache and a tbl pack in a folder of its own.
class Fixtures {
public:
    Fixtures() {
        // Names far apart, so that no small change turns one into another.
        originals_ = {{"one.bmp", BytesOf("BM" + std::string(200, '1'))},
                      {"dir/two.bmp", BytesOf("BM" + std::string(1500, '2') + "end of two")},
                      {"three.bmp", BytesOf("BM three, small and deflated")}};
        ZipItem one{originals_[0].name, originals_[0].data};
        ZipItem two{originals_[1].name, originals_[1].data, true};
        two.localExtra = UtBlock(7, {1600000000, 1600000100, 1600000200});
        ZipItem three{originals_[2].name, originals_[2].data, true};
        three.localExtra = ExtraBlock(0x1234, 20);
        WriteZip(zipPath_, {one, two, three});
        zip_ = ReadBytes(zipPath_);
        zipFields_ = ZipFieldOffsets(zip_);
        {
            ImagePack pack;
            EXPECT_EQ(pack.Reopen(zipPath_.c_str()), S_OK);
        }
        cache_ = ReadBytes(cachePath_);
        EXPECT_FALSE(cache_.empty());
        WIN32_FILE_ATTRIBUTE_DATA data;
        EXPECT_TRUE(GetFileAttributesExW(zipPath_.c_str(), GetFileExInfoStandard, &data));
        zipTime_ = data.ftLastWriteTime;

        TblFile tbl = MakeTblPack({{"one.bmp", originals_[0].data},
                                   {"dir/two.bmp", originals_[1].data},
                                   {"three.bmp", originals_[2].data}});
        tbl_ = tbl.bytes;
        tblIndexOffset_ = tbl.indexOffset;
    }

    // `count` variants of each kind; false as soon as one fails.
    bool Run(unsigned seed, int count) {
        Mutator mutate(seed);
        const std::vector<size_t> cacheFields = {4, 12, 20, 24, 28};
        // A damaged archive, read by the reader and by a pack without a cache (its file
        // name has no extension).
        for (int variant = 0; variant < count; ++variant) {
            Bytes bytes = zip_;
            mutate.Any(bytes, zipFields_);
            WriteBytes(bareZipPath_, bytes);
            if (!CheckReader(bareZipPath_, variant) || !CheckZipPack(bareZipPath_, variant))
                return false;
        }
        // A damaged archive that still looks like the one its cache was made from.
        for (int variant = 0; variant < count; ++variant) {
            Bytes bytes = zip_;
            mutate.Any(bytes, zipFields_);
            WriteWithTime(zipPath_, bytes, zipTime_);
            WriteBytes(cachePath_, cache_);
            if (!CheckZipPack(zipPath_, variant)) return false;
        }
        // A sound archive with a damaged cache.
        WriteWithTime(zipPath_, zip_, zipTime_);
        for (int variant = 0; variant < count; ++variant) {
            Bytes bytes = cache_;
            mutate.Any(bytes, cacheFields);
            WriteBytes(cachePath_, bytes);
            if (!CheckZipPack(zipPath_, variant)) return false;
        }
        // A damaged tbl pack.
        for (int variant = 0; variant < count; ++variant) {
            Bytes bytes = tbl_;
            if (mutate.Below(4) == 0)
                mutate.ExtremeNumber(bytes, tblIndexOffset_);
            else
                mutate.Any(bytes, {});
            WriteBytes(tblPath_, bytes);
            if (!CheckTblPack(variant, bytes)) return false;
        }
        return true;
    }

private:
    const Bytes* OriginalNamed(const wchar_t* name) const {
        for (const Original& o : originals_) {
            std::wstring wide(o.name.begin(), o.name.end());
            if (_wcsicmp(wide.c_str(), name) == 0) return &o.data;
        }
        return nullptr;
    }

    // The reader on its own: whatever unzips must be an item's own bytes.
    bool CheckReader(const std::wstring& path, int variant) {
        UniqueZipArchive archive(OpenArchive(path.c_str()));
        if (!archive) return true;
        ZipItemInfo info;
        if (GetItemInfo(archive.get(), -1, &info) != ZipOk) return true;
        const int count = std::min(info.index, 8);
        for (int i = 0; i < count; ++i) {
            DWORD offset = 0;
            if (GetItemInfoWithOffset(archive.get(), i, &info, &offset) != ZipOk) continue;
            if (info.uncompressedSize > 1 << 20) continue;
            Bytes out(info.uncompressedSize + 1);
            for (LONGLONG at : {LONGLONG(-1), LONGLONG(offset)}) {
                if (UnzipToMemory(archive.get(), i, out.data(), info.uncompressedSize, at) !=
                    ZipOk) {
                    // Leaves no item half read for the next call.
                    ZipItemInfo archiveInfo;
                    GetItemInfo(archive.get(), -1, &archiveInfo);
                    continue;
                }
                Bytes got(out.begin(), out.begin() + info.uncompressedSize);
                const Bytes* named = OriginalNamed(info.name);
                const bool isAnOriginal =
                    std::any_of(originals_.begin(), originals_.end(),
                                [&](const Original& o) { return o.data == got; });
                EXPECT_TRUE(named ? got == *named : isAnOriginal)
                    << "archive variant " << variant << " item " << i << " gave wrong bytes";
                if (named ? got != *named : !isAnOriginal) return false;
            }
        }
        return true;
    }

    // The pack: an entry read by name is that entry's bytes or an error.
    bool CheckZipPack(const std::wstring& path, int variant) {
        ImagePack pack;
        pack.Reopen(path.c_str());
        pack.IsEmpty();
        for (const Original& o : originals_) {
            std::wstring name(o.name.begin(), o.name.end());
            BYTE* data = nullptr;
            DWORD size = 0;
            HRESULT hr = pack.ReadEntry(name.c_str(), &data, &size);
            const bool right = hr == S_OK ? Bytes(data, data + size) == o.data
                                          : hr == S_FALSE || hr == E_ACCESSDENIED;
            free(data);
            EXPECT_TRUE(right) << "variant " << variant << " entry " << o.name << " hr " << hr;
            if (!right) return false;
        }
        return true;
    }

    // A tbl pack has no checksums: what it reads must at least be bytes of the file.
    bool CheckTblPack(int variant, const Bytes& file) {
        ImagePack pack;
        pack.Reopen(tblPath_.c_str());
        pack.IsEmpty();
        for (const Original& o : originals_) {
            std::wstring name(o.name.begin(), o.name.end());
            BYTE* data = nullptr;
            DWORD size = 0;
            HRESULT hr = pack.ReadEntry(name.c_str(), &data, &size);
            const bool right = hr == S_OK ? size <= file.size() && Contains(file, Bytes(data, data + size))
                                          : hr == S_FALSE || hr == E_FAIL;
            free(data);
            EXPECT_TRUE(right) << "tbl variant " << variant << " entry " << o.name << " hr " << hr;
            if (!right) return false;
        }
        return true;
    }

    ScratchFolder folder_;
    std::wstring zipPath_ = folder_.Path(L"std.tgl");
    std::wstring cachePath_ = folder_.Path(L"std.zdx");
    std::wstring bareZipPath_ = folder_.Path(L"stdpack");
    std::wstring tblPath_ = folder_.Path(L"tbl.tgl");
    std::vector<Original> originals_;
    Bytes zip_, cache_, tbl_;
    std::vector<size_t> zipFields_;
    FILETIME zipTime_{};
    DWORD tblIndexOffset_ = 0;
};

TEST(PackRobustnessTest, MutatedFilesGiveAnErrorOrTheRightBytes) {
    // Workers of their own folders and seeds; the time goes into opening and writing files.
    constexpr int kWorkers = 4;
    const ULONGLONG start = GetTickCount64();
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([w] {
            Fixtures fixtures;
            fixtures.Run(20240611u + unsigned(w), kVariants / 4 / kWorkers);
        });
    }
    for (std::thread& worker : workers) worker.join();
    const ULONGLONG elapsed = GetTickCount64() - start;
    printf("%d variants in %llu ms\n", kVariants, elapsed);
    RecordProperty("milliseconds", int(elapsed));
}

}  // namespace
