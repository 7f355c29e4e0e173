/*
 * Checks ImagePack against ZIP archives and tbl packs built in a scratch folder at test time.
 * ReadFrom wraps ReadEntry and checks what it hands back on every outcome. ZipPackTest writes a
 * four-item archive before each test and also covers the index cache the pack writes beside it,
 * including how a damaged or foreign cache is replaced. The free-standing tests cover
 * ZipIndexCachePath and a pack that has no cache, and TblPackTest covers the trailer, the index
 * records and reopening under another path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "archive_fixtures.h"
#include "image_pack.h"

namespace {

const Bytes kBattery = BytesOf("BM battery image, stored");
const Bytes kLogo = BytesOf("BM" + std::string(2000, 'L') + " logo image, deflated");
const Bytes kMemory = BytesOf("BM memory image");

// What ReadEntry answered, with the buffer it handed over freed.
struct Read {
    HRESULT hr;
    Bytes data;
};

Read ReadFrom(ImagePack& pack, const wchar_t* name) {
    // The outputs start as non-null junk so that a failing ReadEntry is seen to reset both of them
    // to nullptr and 0 rather than leave them untouched.
    BYTE* data = reinterpret_cast<BYTE*>(1);
    DWORD size = 12345;
    Read read{pack.ReadEntry(name, &data, &size), {}};
    if (read.hr == S_OK) {
        // On S_OK the buffer belongs to the caller and is released with free, so the pack must
        // have allocated it with malloc.
        read.data.assign(data, data + size);
        free(data);
    } else {
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(size, 0u);
    }
    return read;
}

class ZipPackTest : public testing::Test {
protected:
    void SetUp() override { WriteStandardPack(packPath_); }

    void WriteStandardPack(const std::wstring& path) {
        WriteZip(path, {ZipItem{"std_bat-0_16_1.bmp", kBattery},
                        ZipItem{"Logos/Std_Logo_Lanch_32_1.bmp", kLogo, true},
                        ZipItem{"std_memory-50_16_1.bmp", kMemory},
                        ZipItem{"std_empty_16_1.bmp", {}}});
    }

    // Every entry of the standard pack reads back as written.
    void ExpectStandardEntries(ImagePack& pack) {
        Read bat = ReadFrom(pack, L"std_bat-0_16_1.bmp");
        EXPECT_EQ(bat.hr, S_OK);
        EXPECT_EQ(bat.data, kBattery);
        Read logo = ReadFrom(pack, L"LOGOS/std_logo_lanch_32_1.BMP");
        EXPECT_EQ(logo.hr, S_OK);
        EXPECT_EQ(logo.data, kLogo);
        Read memory = ReadFrom(pack, L"std_memory-50_16_1.bmp");
        EXPECT_EQ(memory.hr, S_OK);
        EXPECT_EQ(memory.data, kMemory);
    }

    ScratchFolder folder_;
    // Members are initialised in declaration order, so folder_ exists before these paths are built
    // from it.
    std::wstring packPath_ = folder_.Path(L"std.tgl");
    // The cache takes the pack's name with its extension swapped for .zdx.
    std::wstring cachePath_ = folder_.Path(L"std.zdx");
};

TEST_F(ZipPackTest, ReadsEntriesByNameInAnyCase) {
    ImagePack pack;
    EXPECT_TRUE(pack.IsEmpty());  // never opened
    EXPECT_EQ(pack.Reopen(packPath_.c_str()), S_OK);
    EXPECT_FALSE(pack.IsEmpty());
    ExpectStandardEntries(pack);

    // The name is listed twice so that a second miss shows the first one changed nothing. The
    // zero-length entry is answered as missing, like the absent, empty and null names.
    const wchar_t* missing[] = {L"std_nothing_16_1.bmp", L"std_nothing_16_1.bmp", L"", nullptr,
                                L"std_empty_16_1.bmp"};
    for (const wchar_t* name : missing) {
        SCOPED_TRACE(name ? name : L"(null)");
        EXPECT_EQ(ReadFrom(pack, name).hr, S_FALSE);
    }
}

TEST_F(ZipPackTest, WritesItsCacheBesideThePackThroughARenamedTemporaryFile) {
    {
        ImagePack pack;
        ASSERT_EQ(pack.Reopen(packPath_.c_str()), S_OK);
    }
    const Bytes cache = ReadBytes(cachePath_);
    ASSERT_FALSE(cache.empty());
    // Only the pack and its cache are left, so the temporary file the cache is written through was
    // renamed rather than left behind.
    EXPECT_EQ(folder_.Files(), (std::vector<std::wstring>{L"std.tgl", L"std.zdx"}));

    // A second pack reads its index from the cache and leaves the file as it was.
    ImagePack again;
    ASSERT_EQ(again.Reopen(packPath_.c_str()), S_OK);
    ExpectStandardEntries(again);
    // The cache's bytes are unchanged, so an open that finds a valid cache does not rewrite it.
    EXPECT_EQ(ReadBytes(cachePath_), cache);

    // Deleting the cache makes the next open write it again.
    ASSERT_TRUE(DeleteFileW(cachePath_.c_str()));
    ImagePack third;
    ASSERT_EQ(third.Reopen(packPath_.c_str()), S_OK);
    // Rebuilding gives the same bytes, so the cache content depends only on the archive.
    EXPECT_EQ(ReadBytes(cachePath_), cache);
}

TEST_F(ZipPackTest, ADamagedOrForeignCacheIsRebuilt) {
    {
        ImagePack pack;
        ASSERT_EQ(pack.Reopen(packPath_.c_str()), S_OK);
    }
    const Bytes good = ReadBytes(cachePath_);
    // At least the 28-byte header plus one record's fixed 16 bytes: the 4-byte name length and the
    // three 4-byte fields after the name.
    ASSERT_GE(good.size(), 28u + 16u);
    const size_t firstRecord = 28;
    auto patched = [&](size_t at, DWORD value) {
        Bytes bytes = good;
        memcpy(bytes.data() + at, &value, 4);
        return bytes;
    };
    DWORD nameBytes;
    memcpy(&nameBytes, good.data() + firstRecord, 4);
    // Records are laid out as name length, name, item index, size and offset. The first record's
    // index is at firstIndex, its size at +4 and its offset at +8, and the next record begins at
    // +12.
    const size_t firstIndex = firstRecord + 4 + nameBytes;

    // A cache of another archive: same names, other places.
    const std::wstring otherPack = folder_.Path(L"other.tgl");
    // The padding item pushes every other entry further into the file, so this cache names the
    // same entries at offsets that do not match std.tgl.
    WriteZip(otherPack, {ZipItem{"pad.bmp", BytesOf(std::string(999, 'p'))},
                         ZipItem{"std_memory-50_16_1.bmp", kMemory},
                         ZipItem{"std_bat-0_16_1.bmp", kBattery},
                         ZipItem{"Logos/Std_Logo_Lanch_32_1.bmp", kLogo, true},
                         ZipItem{"std_empty_16_1.bmp", {}}});
    { ImagePack other; ASSERT_EQ(other.Reopen(otherPack.c_str()), S_OK); }
    const Bytes foreign = ReadBytes(folder_.Path(L"other.zdx"));

    const struct {
        const char* what;
        Bytes cache;
    } rows[] = {
        {"empty", {}},
        {"cut inside the header", Bytes(good.begin(), good.begin() + 10)},
        {"cut inside a record", Bytes(good.begin(), good.end() - 3)},
        {"record count above the item count", patched(24, 5)},
        {"record count below the records", patched(24, 3)},
        {"bytes after the last record", [&] { Bytes b = good; b.push_back(0); return b; }()},
        {"other tag", patched(0, 0x31786474)},
        {"archive size differs", patched(4, 1)},
        {"archive time differs", patched(12, 1)},
        {"item count differs", patched(20, 40)},
        {"made from another archive", foreign},
        {"name length past any name", patched(firstRecord, 0x7FFFFFF0)},
        {"name length odd", patched(firstRecord, nameBytes - 1)},
        {"item index past the last item", patched(firstIndex, 4)},
        {"size differs from the entry's", patched(firstIndex + 4, 3)},
        {"offset inside another entry", patched(firstIndex + 8, 1)},
        {"offset of another entry", [&] {
             // Point the first record at the entry of the second.
             DWORD secondName;
             memcpy(&secondName, good.data() + firstIndex + 12, 4);
             DWORD secondOffset;
             // Skips the second record's name length, its name, its item index and its size to
             // reach its offset field.
             memcpy(&secondOffset, good.data() + firstIndex + 12 + 4 + secondName + 8, 4);
             return patched(firstIndex + 8, secondOffset);
         }()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        WriteBytes(cachePath_, row.cache);
        ImagePack pack;
        ASSERT_EQ(pack.Reopen(packPath_.c_str()), S_OK);
        ExpectStandardEntries(pack);
        // Every rejected cache is rewritten to exactly the good bytes. The four files expected are
        // std.tgl, std.zdx, other.tgl and other.zdx.
        EXPECT_EQ(ReadBytes(cachePath_), good);
        EXPECT_EQ(folder_.Files().size(), 4u) << "a temporary file was left behind";
    }
}

TEST_F(ZipPackTest, AnArchiveReplacedWhileClosedIsIndexedAgain) {
    ImagePack pack;
    ASSERT_EQ(pack.Reopen(packPath_.c_str()), S_OK);
    // After Close the archive is rewritten with a different size and layout. The following
    // ReadEntry reopens the pack on its own and indexes the new file, instead of using the old
    // index.
    pack.Close();
    // Same names at other places and with other contents.
    const Bytes newBattery = BytesOf("BM the new battery image, longer than before");
    WriteZip(packPath_, {ZipItem{"readme.txt", BytesOf("first")},
                         ZipItem{"std_bat-0_16_1.bmp", newBattery, true}});
    Read bat = ReadFrom(pack, L"std_bat-0_16_1.bmp");
    EXPECT_EQ(bat.hr, S_OK);
    EXPECT_EQ(bat.data, newBattery);
    EXPECT_EQ(ReadFrom(pack, L"std_memory-50_16_1.bmp").hr, S_FALSE);
}

TEST_F(ZipPackTest, AnEntryThatCannotBeUnzippedWholeIsRefusedAndTheArchiveReopened) {
    // The battery image's stored bytes changed in place: its CRC no longer matches.
    Bytes zip = ReadBytes(packPath_);
    // The battery entry is stored, not deflated, so its bytes appear verbatim in the archive and
    // can be found by search.
    auto at = std::search(zip.begin(), zip.end(), kBattery.begin(), kBattery.end());
    ASSERT_NE(at, zip.end());
    *(at + 3) ^= 0x20;
    WriteBytes(packPath_, zip);

    ImagePack pack;
    ASSERT_EQ(pack.Reopen(packPath_.c_str()), S_OK);
    // A CRC mismatch is reported as E_ACCESSDENIED, and the entry is not handed over in part.
    EXPECT_EQ(ReadFrom(pack, L"std_bat-0_16_1.bmp").hr, E_ACCESSDENIED);
    // The handle was closed; the next read opens the archive again.
    Read memory = ReadFrom(pack, L"std_memory-50_16_1.bmp");
    EXPECT_EQ(memory.hr, S_OK);
    EXPECT_EQ(memory.data, kMemory);
}

TEST_F(ZipPackTest, AnArchiveWithoutItemsIsEmpty) {
    WriteZip(packPath_, {});
    const Bytes bare = ReadBytes(packPath_);
    Bytes prefixed = BytesOf("some bytes before the archive");
    prefixed.insert(prefixed.end(), bare.begin(), bare.end());
    const struct {
        const char* what;
        Bytes file;
        HRESULT opened;
    } rows[] = {
        // minizip finds no archive whose directory end is the file's first byte: the pack
        // is read as an (unreadable) tbl pack instead, and is empty all the same.
        {"nothing but the directory end", bare, E_FAIL},
        {"an empty archive after other bytes", prefixed, S_OK},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        WriteBytes(packPath_, row.file);
        ImagePack pack;
        EXPECT_EQ(pack.Reopen(packPath_.c_str()), row.opened);
        // Whether Reopen succeeds or not, neither case yields any entries.
        EXPECT_TRUE(pack.IsZipIndexEmpty());
        EXPECT_TRUE(pack.IsEmpty());
        EXPECT_EQ(ReadFrom(pack, L"std_bat-0_16_1.bmp").hr, S_FALSE);
    }
}

TEST(ZipIndexCachePathTest, ReplacesTheFileNamesExtension) {
    const struct {
        const wchar_t* pack;
        const wchar_t* cache;
    } rows[] = {
        {L"C:\\Program Files\\Movarin\\std.tgl", L"C:\\Program Files\\Movarin\\std.zdx"},
        {L"C:\\a\\std.old.tgl", L"C:\\a\\std.old.zdx"},
        {L"C:\\a\\std", L""},
        {L"C:\\a.b\\std", L""},  // a dot in a folder's name is not the pack's extension
        {L"std.tgl", L"std.zdx"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pack);
        EXPECT_EQ(ZipIndexCachePath(row.pack), row.cache);
    }
}

TEST(ZipPackWithoutExtensionTest, WorksWithoutACache) {
    ScratchFolder folder;
    const std::wstring path = folder.Path(L"std");
    WriteZip(path, {ZipItem{"a.bmp", kBattery}});
    ImagePack pack;
    ASSERT_EQ(pack.Reopen(path.c_str()), S_OK);
    EXPECT_EQ(ReadFrom(pack, L"a.bmp").data, kBattery);
    // The folder holds only the archive, because an empty cache path writes nothing.
    EXPECT_EQ(folder.Files(), std::vector<std::wstring>{L"std"});
}

class TblPackTest : public testing::Test {
protected:
    const std::vector<std::pair<std::string, Bytes>> entries_ = {
        {"std_bat-0_16_1.bmp", kBattery}, {"std_logo_32_1.bmp", kLogo}};
    ScratchFolder folder_;
    std::wstring path_ = folder_.Path(L"std.tgl");
};

TEST_F(TblPackTest, ReadsTheIndexFromTheTrailersOffset) {
    // Padding puts the index at byte 1234 exactly.
    const std::vector<std::pair<std::string, Bytes>> entries = {
        {"std_bat-0_16_1.bmp", kBattery}, {"Std_Caps_16_1.bmp", kMemory}};
    // The padding is the gap between the two entries' sizes and 1234, so the index begins exactly
    // where the trailer's offset should say.
    TblFile file = MakeTblPack(entries, std::string(), 1234 - int(kBattery.size() + kMemory.size()));
    ASSERT_EQ(file.indexOffset, 1234u);
    WriteBytes(path_, file.bytes);

    ImagePack pack;
    EXPECT_EQ(pack.Reopen(path_.c_str()), S_OK);
    EXPECT_FALSE(pack.IsEmpty());
    Read bat = ReadFrom(pack, L"STD_BAT-0_16_1.bmp");
    EXPECT_EQ(bat.hr, S_OK);
    EXPECT_EQ(bat.data, kBattery);
    // Names are looked up lower-cased: one stored with a capital letter is never found.
    EXPECT_EQ(ReadFrom(pack, L"Std_Caps_16_1.bmp").hr, S_FALSE);
    // Lookup lower-cases the requested name, which can never match the stored "Std_Caps" key, so
    // the entry is not found under either spelling.
    EXPECT_EQ(ReadFrom(pack, L"std_caps_16_1.bmp").hr, S_FALSE);
    // Opening again with the index loaded.
    EXPECT_EQ(pack.Open(), S_FALSE);
}

TEST_F(TblPackTest, RecordsOutsideTheDataAreLeftOut) {
    const std::string good = "good.bmp;0;5";
    const struct {
        const char* what;
        std::string record;
    } rows[] = {
        {"runs into the index", "bad.bmp;10;200"},
        {"starts in the index", "bad.bmp;300;1"},
        {"negative offset", "bad.bmp;-1;5"},
        {"negative size", "bad.bmp;0;-5"},
        {"offset past 32 bits", "bad.bmp;99999999999;5"},
        {"size at the limit", "bad.bmp;1;4294967295"},
        {"offset plus size wraps", "bad.bmp;4294967295;2"},
        {"offset is no number", "bad.bmp;abc;5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The data is 100 bytes with the index right after it, so good.bmp at 0;5 lies inside and
        // every bad record reaches outside. One bad record must not drop the good one.
        TblFile file = MakeTblPack({{"x", BytesOf(std::string(100, 'd'))}},
                                   good + "|" + row.record);
        WriteBytes(path_, file.bytes);
        ImagePack pack;
        EXPECT_EQ(pack.Reopen(path_.c_str()), S_OK);
        EXPECT_EQ(ReadFrom(pack, L"bad.bmp").hr, S_FALSE);
        EXPECT_EQ(ReadFrom(pack, L"good.bmp").data, BytesOf("ddddd"));
    }
}

TEST_F(TblPackTest, FilesWithoutAValidTrailerDoNotOpen) {
    const Bytes index = BytesOf("a.bmp;0;4|");
    auto withTrailer = [&](const std::string& trailer) {
        Bytes bytes = BytesOf("dataxxxx");
        bytes.insert(bytes.end(), index.begin(), index.end());
        // The trailer is the file's last 30 bytes, NUL-padded after the text.
        Bytes tail(30, 0);
        std::copy(trailer.begin(), trailer.end(), tail.begin());
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    };
    const struct {
        const char* what;
        Bytes bytes;
    } rows[] = {
        {"30 bytes", Bytes(30, 'x')},
        {"empty", {}},
        {"no tag", withTrailer("lbt;8")},
        {"no number", withTrailer("tbl;")},
        {"offset past the end", withTrailer("tbl;4000")},
        {"offset at the end", withTrailer("tbl;48")},
        {"negative offset", withTrailer("tbl;-3")},
        {"huge offset", withTrailer("tbl;999999999999")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        WriteBytes(path_, row.bytes);
        ImagePack pack;
        EXPECT_EQ(pack.Reopen(path_.c_str()), E_FAIL);
        EXPECT_TRUE(pack.IsEmpty());
        EXPECT_EQ(ReadFrom(pack, L"a.bmp").hr, S_FALSE);
    }
    // The same file with a good trailer opens.
    WriteBytes(path_, withTrailer("tbl;8"));
    ImagePack pack;
    EXPECT_EQ(pack.Reopen(path_.c_str()), S_OK);
    EXPECT_EQ(ReadFrom(pack, L"a.bmp").data, BytesOf("data"));
}

TEST_F(TblPackTest, AFileCutAfterOpeningFailsTheRead) {
    WriteBytes(path_, MakeTblPack(entries_).bytes);
    ImagePack pack;
    ASSERT_EQ(pack.Reopen(path_.c_str()), S_OK);
    // The file is replaced by a shorter one: the logo's range now lies past its end, while the
    // battery's range at offset 0 is still inside.
    WriteBytes(path_, Bytes(kBattery.size() + 10, 'c'));
    EXPECT_EQ(ReadFrom(pack, L"std_logo_32_1.bmp").hr, E_FAIL);
    // Reopen with the same path and a loaded index changes nothing.
    EXPECT_EQ(pack.Reopen(path_.c_str()), S_OK);
    EXPECT_FALSE(pack.IsEmpty());
    EXPECT_EQ(ReadFrom(pack, L"std_bat-0_16_1.bmp").data, Bytes(kBattery.size(), 'c'));
}

TEST_F(TblPackTest, ReopenWithAnotherPathLoadsThatPack) {
    WriteBytes(path_, MakeTblPack(entries_).bytes);
    const std::wstring other = folder_.Path(L"other.tgl");
    WriteBytes(other, MakeTblPack({{"only.bmp", kMemory}}).bytes);
    ImagePack pack;
    ASSERT_EQ(pack.Reopen(path_.c_str()), S_OK);
    ASSERT_EQ(pack.Reopen(other.c_str()), S_OK);
    EXPECT_EQ(ReadFrom(pack, L"only.bmp").data, kMemory);
    // Reopening under a different path discards the first pack's index entirely.
    EXPECT_EQ(ReadFrom(pack, L"std_bat-0_16_1.bmp").hr, S_FALSE);
    // A ZIP archive at a third path: the pack turns to ZIP mode.
    const std::wstring zip = folder_.Path(L"zip.tgl");
    WriteZip(zip, {ZipItem{"z.bmp", kLogo, true}});
    // The pack detects the format afresh for each new path.
    ASSERT_EQ(pack.Reopen(zip.c_str()), S_OK);
    EXPECT_EQ(ReadFrom(pack, L"z.bmp").data, kLogo);
}

}  // namespace
