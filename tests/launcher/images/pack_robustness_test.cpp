// Mutated archives, caches, packs and the BMP files they hold: every variant must give an
// error or the right bytes (a BMP: no bitmap, or one the file's bytes can fill), and never
// crash, hang or read outside the file. The unmutated files must read whole first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

#include "archive_fixtures.h"
#include "bmp_reader.h"
#include "image_pack.h"
#include "owners/raii.h"
#include "zip_reader.h"

namespace {

constexpr int kVariants = 10000;

struct Original {
    std::string name;
    Bytes data;
};

// The bytes placed so that they end where an inaccessible page begins: a read past their end
// faults at once instead of landing in other memory of the heap.
class GuardedBytes {
public:
    explicit GuardedBytes(const Bytes& bytes) : size_(bytes.size()) {
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        const size_t page = system.dwPageSize;
        const size_t span = (size_ + page - 1) / page * page;
        base_ = static_cast<BYTE*>(
            VirtualAlloc(nullptr, span + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        if (!base_ || !VirtualProtect(base_ + span, page, PAGE_NOACCESS, &old)) return;
        data_ = base_ + span - size_;
        if (size_) memcpy(data_, bytes.data(), size_);
    }
    ~GuardedBytes() {
        if (base_) VirtualFree(base_, 0, MEM_RELEASE);
    }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;
    const BYTE* data() const { return data_; }
    size_t size() const { return size_; }

private:
    BYTE* base_ = nullptr;
    BYTE* data_ = nullptr;
    size_t size_;
};

// A BMP read from `bytes` gives no bitmap, or one whose surface is what it reports and whose
// pixels the file's bytes could fill. Decoded where a read past the end faults.
bool BmpWithinBounds(const Bytes& bytes, BmpImage* decoded = nullptr) {
    GuardedBytes guarded(bytes);
    if (!guarded.data()) return false;
    BmpImage image = ReadBmp(guarded.data(), guarded.size());
    if (!image.bitmap) return true;
    DIBSECTION section{};
    if (!GetObjectW(image.bitmap.get(), sizeof(section), &section) || !section.dsBm.bmBits)
        return false;
    const LONG rows = section.dsBmih.biHeight < 0 ? -section.dsBmih.biHeight
                                                  : section.dsBmih.biHeight;
    const bool right = section.dsBm.bmWidth == image.width && rows == image.height &&
                       image.width > 0 && image.width <= 4096 && image.height > 0 &&
                       image.height <= 4096 &&
                       size_t(section.dsBm.bmWidthBytes) * size_t(rows) <= bytes.size();
    if (decoded) *decoded = std::move(image);
    return right;
}

// Where a mutated file differs from its original: the original's bytes [first, last) were
// replaced by others (of any length, or none).
struct Footprint {
    size_t first;
    size_t last;
    bool Touches(size_t from, size_t to) const { return first < to && from < last; }
};

Footprint Changed(const Bytes& original, const Bytes& mutated) {
    const size_t common = std::min(original.size(), mutated.size());
    size_t prefix = 0;
    while (prefix < common && original[prefix] == mutated[prefix]) ++prefix;
    size_t suffix = 0;
    while (suffix < common - prefix &&
           original[original.size() - 1 - suffix] == mutated[mutated.size() - 1 - suffix])
        ++suffix;
    return {prefix, original.size() - suffix};
}

// Successful reads of mutated files: a run in which every read failed would prove nothing.
struct Reads {
    int zip = 0;
    int tbl = 0;
    int bmp = 0;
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

// The fixtures of one worker: an archive, its cache and a tbl pack in a folder of its own,
// each holding BMP files of the depths and layouts a pack holds.
class Fixtures {
public:
    Fixtures() {
        BmpLayout masks;
        masks.bitFields = true;
        masks.headerSize = 124;
        BmpLayout rgb;
        rgb.bits = 24;
        // Names far apart, so that no small change turns one into another.
        originals_ = {{"one.bmp", SolidBmp(8, 6, 0xFF112233)},
                      {"dir/two.bmp", SolidBmp(20, 16, 0x80FFFFFF, masks)},
                      {"three.bmp", SolidBmp(5, 3, 0x00445566, rgb)}};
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
        // Each record "name;offset;size" with the separator on either side of it.
        const std::string index(tbl_.begin() + tblIndexOffset_, tbl_.end());
        size_t offset = 0;  // the entries lie one after another from the file's start
        for (const Original& o : originals_) {
            const std::string record =
                o.name + ";" + std::to_string(offset) + ";" + std::to_string(o.data.size());
            const size_t start = tblIndexOffset_ + index.find(record);
            tblEntries_.push_back({offset, start - 1, start + record.size() + 1});
            offset += o.data.size();
        }
    }

    // The unmutated files read whole, every entry to its last byte, and each BMP decodes.
    bool CheckWhole() {
        WriteBytes(bareZipPath_, zip_);
        WriteBytes(tblPath_, tbl_);
        bool whole = true;
        for (const std::wstring& path : {zipPath_, bareZipPath_, tblPath_}) {
            ImagePack pack;
            EXPECT_EQ(S_OK, pack.Reopen(path.c_str()));
            for (const Original& o : originals_) {
                const std::wstring name(o.name.begin(), o.name.end());
                BYTE* data = nullptr;
                DWORD size = 0;
                const HRESULT hr = pack.ReadEntry(name.c_str(), &data, &size);
                const bool right = hr == S_OK && Bytes(data, data + size) == o.data;
                free(data);
                EXPECT_TRUE(right) << testing::PrintToString(path) << " " << o.name << " hr " << hr;
                whole = whole && right;
            }
        }
        for (const Original& o : originals_) {
            BmpImage image;
            EXPECT_TRUE(BmpWithinBounds(o.data, &image) && image.bitmap) << o.name;
            whole = whole && image.bitmap;
        }
        return whole;
    }

    const Reads& reads() const { return reads_; }

    // `count` variants of each kind; false as soon as one fails.
    bool Run(unsigned seed, int count) {
        if (!CheckWhole()) return false;
        Mutator mutate(seed);
        const std::vector<size_t> cacheFields = {4, 12, 20, 24, 28};
        // The header fields of a BMP: size, pixel offset, header size, width, height, planes
        // and depth, compression, image size, colours used, and the first masks.
        const std::vector<size_t> bmpFields = {2, 10, 14, 18, 22, 26, 28, 30, 34, 46, 54, 58, 62, 66};
        for (int variant = 0; variant < count; ++variant) {
            for (const Original& o : originals_) {
                Bytes bytes = o.data;
                mutate.Any(bytes, bmpFields);
                BmpImage image;
                const bool bounded = BmpWithinBounds(bytes, &image);
                EXPECT_TRUE(bounded) << "BMP variant " << variant << " of " << o.name;
                if (!bounded) return false;
                if (image.bitmap) ++reads_.bmp;
            }
        }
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
                ++reads_.zip;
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
            if (hr == S_OK) ++reads_.zip;
        }
        return true;
    }

    // A tbl pack has no checksums, so what a damaged one gives depends on where it was hit.
    // While an entry's record and the trailer are untouched, a read gives exactly the bytes
    // that now lie where the entry lay (its own bytes, unless the damage is in them), and
    // when only entry data was hit, every entry reads. Otherwise a read gives a run of the
    // file's bytes or fails.
    bool CheckTblPack(int variant, const Bytes& file) {
        const Footprint changed = Changed(tbl_, file);
        const bool trailerHit = changed.Touches(tbl_.size() - 30, tbl_.size());
        const bool onlyData = changed.last <= tblIndexOffset_ && file.size() == tbl_.size();
        ImagePack pack;
        pack.Reopen(tblPath_.c_str());
        pack.IsEmpty();
        for (size_t e = 0; e < originals_.size(); ++e) {
            const Original& o = originals_[e];
            const TblPlace& place = tblEntries_[e];
            std::wstring name(o.name.begin(), o.name.end());
            BYTE* data = nullptr;
            DWORD size = 0;
            HRESULT hr = pack.ReadEntry(name.c_str(), &data, &size);
            const Bytes got = hr == S_OK ? Bytes(data, data + size) : Bytes();
            free(data);
            bool right;
            if (trailerHit || changed.Touches(place.recordFirst, place.recordLast))
                right = hr == S_OK ? got.size() <= file.size() && Contains(file, got)
                                   : hr == S_FALSE || hr == E_FAIL;
            else if (hr == S_OK)
                right = place.offset + o.data.size() <= file.size() &&
                        got == Bytes(file.begin() + place.offset,
                                     file.begin() + place.offset + o.data.size());
            else
                right = !onlyData && (hr == S_FALSE || hr == E_FAIL);
            EXPECT_TRUE(right) << "tbl variant " << variant << " entry " << o.name << " hr " << hr
                               << " changed " << changed.first << ".." << changed.last;
            if (!right) return false;
            if (hr != S_OK) continue;
            ++reads_.tbl;
            const bool bounded = BmpWithinBounds(got);
            EXPECT_TRUE(bounded) << "tbl variant " << variant << " entry " << o.name;
            if (!bounded) return false;
        }
        return true;
    }

    // Where an entry of the tbl pack lies, and its record in the index.
    struct TblPlace {
        size_t offset;
        size_t recordFirst;
        size_t recordLast;
    };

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
    std::vector<TblPlace> tblEntries_;
    Reads reads_;
};

TEST(PackRobustnessTest, MutatedFilesGiveAnErrorOrTheRightBytes) {
    // Workers of their own folders and seeds; the time goes into opening and writing files.
    constexpr int kWorkers = 4;
    const ULONGLONG start = GetTickCount64();
    std::vector<std::thread> workers;
    Reads reads[kWorkers];
    bool finished[kWorkers] = {};
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([w, &reads, &finished] {
            Fixtures fixtures;
            finished[w] = fixtures.Run(20240611u + unsigned(w), kVariants / 4 / kWorkers);
            reads[w] = fixtures.reads();
        });
    }
    for (std::thread& worker : workers) worker.join();
    Reads total;
    for (int w = 0; w < kWorkers; ++w) {
        EXPECT_TRUE(finished[w]) << "worker " << w;
        total.zip += reads[w].zip;
        total.tbl += reads[w].tbl;
        total.bmp += reads[w].bmp;
    }
    // Damage leaves most entries readable: the checks above had something to check.
    EXPECT_GT(total.zip, 0);
    EXPECT_GT(total.tbl, 0);
    EXPECT_GT(total.bmp, 0);
    const ULONGLONG elapsed = GetTickCount64() - start;
    printf("%d variants in %llu ms; %d ZIP, %d tbl and %d BMP reads succeeded\n", kVariants,
           elapsed, total.zip, total.tbl, total.bmp);
    RecordProperty("milliseconds", int(elapsed));
}

}  // namespace
