/*
 * Exercises a ZIP reader that opens an archive by path, lists its items, and inflates them into
 * caller buffers, either by walking the central directory or by jumping to a directory entry's
 * offset. Each test writes its archive with the fixture writer, sometimes patches bytes in the
 * written file, then opens it and checks result codes, names, attributes, times and contents. A
 * fixture builds a shared three-item archive, and a helper builds one-item archives for the name,
 * attribute and time tables. Result codes are compared as DWORDs. Code 1 passed to ZipResultText
 * reports the reader's last result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "archive_fixtures.h"
#include "zip_item_fields.h"
#include "zip_reader.h"

namespace {

// The archive of most tests: a stored item, a deflated one, and an empty one.
const Bytes kPlain = BytesOf("plain bytes, stored as they are");
// 3000 repeated bytes plus a tail gives a deflated item of 3023 bytes, larger than the first
// thirds taken by the partial-read test.
const Bytes kPacked = BytesOf(std::string(3000, 'z') + "tail of a deflated item");

// Joins the two halves of a FILETIME into one count of 100-ns ticks, so times compare as single
// numbers.
ULONGLONG Ticks(const FILETIME& ft) { return (ULONGLONG(ft.dwHighDateTime) << 32) | ft.dwLowDateTime; }

// Converts Unix seconds to FILETIME ticks: 10,000,000 ticks per second, plus the fixed tick count
// between the two epochs.
ULONGLONG UnixTicks(LONG seconds) { return ULONGLONG(LONGLONG(seconds) * 10000000LL + 116444736000000000LL); }

// The DOS date is the high word and the time the low word; the result is taken as local time and
// turned into UTC, so the expected ticks follow the test machine's time zone.
ULONGLONG DosTicks(DWORD dosDateTime) {
    FILETIME local, utc;
    DosDateTimeToFileTime(HIWORD(dosDateTime), LOWORD(dosDateTime), &local);
    LocalFileTimeToFileTime(&local, &utc);
    return Ticks(utc);
}

// Each test gets a fresh scratch folder; SetUp writes test.zip there with items 0 stored, 1
// deflated and 2 empty, in that order.
class ZipReaderTest : public testing::Test {
protected:
    // The third ZipItem field set to true is what makes the second item deflated.
    void SetUp() override {
        ZipItem plain{"plain.bmp", kPlain};
        ZipItem packed{"dir/packed.bmp", kPacked, true};
        ZipItem empty{"empty.bmp", {}};
        WriteZip(zipPath_, {plain, packed, empty});
    }

    // EXPECT rather than ASSERT because the helper returns a value; callers ASSERT on the handle
    // themselves.
    UniqueZipArchive OpenTestArchive(const std::wstring& path) {
        UniqueZipArchive archive(OpenArchive(path.c_str()));
        EXPECT_TRUE(archive) << "archive did not open";
        return archive;
    }

    // Overwrites one.zip on every call; if the archive fails to open, the zero-initialised info
    // comes back, so name checks fail visibly instead of crashing.
    ZipItemInfo InfoOf(const std::vector<ZipItem>& items, int index) {
        WriteZip(folder_.Path(L"one.zip"), items);
        UniqueZipArchive archive = OpenTestArchive(folder_.Path(L"one.zip"));
        ZipItemInfo info{};
        if (archive) {
            EXPECT_EQ(GetItemInfo(archive.get(), index, &info), DWORD(ZipOk));
        }
        return info;
    }

    ScratchFolder folder_;
    // Declared after folder_, so member initialisation order guarantees the folder exists when its
    // Path is asked for.
    std::wstring zipPath_ = folder_.Path(L"test.zip");
};

TEST_F(ZipReaderTest, ListsItemsAndUnzipsThemWhole) {
    UniqueZipArchive archive = OpenTestArchive(zipPath_);
    ASSERT_TRUE(archive);
    ZipItemInfo info;
    // Index -1 asks about the whole archive: index then holds the item count and name is empty.
    ASSERT_EQ(GetItemInfo(archive.get(), -1, &info), DWORD(ZipOk));
    EXPECT_EQ(info.index, 3);
    EXPECT_STREQ(info.name, L"");

    const struct {
        const wchar_t* name;
        const Bytes* data;
    } rows[] = {{L"plain.bmp", &kPlain}, {L"dir/packed.bmp", &kPacked}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        DWORD offset = 0;
        // Also returns the item's directory-entry offset, used below to read the item without
        // walking.
        ASSERT_EQ(GetItemInfoWithOffset(archive.get(), i, &info, &offset), DWORD(ZipOk));
        EXPECT_EQ(info.index, i);
        EXPECT_STREQ(info.name, rows[i].name);
        EXPECT_EQ(info.uncompressedSize, rows[i].data->size());
        // Through the walk and straight from the directory entry.
        for (LONGLONG at : {LONGLONG(-1), LONGLONG(offset)}) {
            // Filled with 0xCC so any byte the reader fails to write shows up as a mismatch.
            Bytes out(info.uncompressedSize, 0xCC);
            EXPECT_EQ(UnzipToMemory(archive.get(), i, out.data(), DWORD(out.size()), at),
                      DWORD(ZipOk));
            EXPECT_EQ(out, *rows[i].data);
        }
    }
    // An empty item is read whole at once.
    EXPECT_EQ(UnzipToMemory(archive.get(), 2, nullptr, 0, -1), DWORD(ZipOk));
}

TEST_F(ZipReaderTest, ASmallBufferTakesTheItemInParts) {
    UniqueZipArchive archive = OpenTestArchive(zipPath_);
    ASSERT_TRUE(archive);
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        const Bytes& whole = index == 0 ? kPlain : kPacked;
        // For the 31-byte stored item the first call takes 10 bytes and the second 21; for the
        // 3023-byte deflated one, 1007 then 2016.
        const DWORD first = DWORD(whole.size()) / 3;
        Bytes out(whole.size(), 0xCC);
        // ZipMoreData says the item is still open; the next call on the same index continues where
        // this one stopped.
        EXPECT_EQ(UnzipToMemory(archive.get(), index, out.data(), first, -1), DWORD(ZipMoreData));
        EXPECT_EQ(UnzipToMemory(archive.get(), index, out.data() + first,
                                DWORD(whole.size()) - first, -1),
                  DWORD(ZipOk));
        EXPECT_EQ(out, whole);
    }
}

TEST_F(ZipReaderTest, IndexesOutsideTheArchiveAreRefused) {
    UniqueZipArchive archive = OpenTestArchive(zipPath_);
    ASSERT_TRUE(archive);
    BYTE buffer[8];
    ZipItemInfo info;
    DWORD offset;
    // 3 equals the item count, so it is the first index past the end; -2 and the int extremes test
    // both signs.
    for (int index : {-2, 3, 4, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(GetItemInfo(archive.get(), index, &info), DWORD(ZipBadArguments));
        EXPECT_EQ(GetItemInfoWithOffset(archive.get(), index, &info, &offset),
                  DWORD(ZipBadArguments));
        EXPECT_EQ(UnzipToMemory(archive.get(), index, buffer, sizeof buffer, -1),
                  DWORD(ZipBadArguments));
        EXPECT_EQ(GetItemInfoAtOffset(archive.get(), index, 0, &info), DWORD(ZipBadArguments));
    }
    // -1 is accepted by GetItemInfo for the archive summary, but it names no item to unzip.
    EXPECT_EQ(UnzipToMemory(archive.get(), -1, buffer, sizeof buffer, -1), DWORD(ZipBadArguments));
    // A null handle, every entry point.
    EXPECT_EQ(GetItemInfo(nullptr, 0, &info), DWORD(ZipBadArguments));
    EXPECT_EQ(UnzipToMemory(nullptr, 0, buffer, sizeof buffer, -1), DWORD(ZipBadArguments));
    EXPECT_EQ(CloseArchive(nullptr), DWORD(ZipBadArguments));
}

TEST_F(ZipReaderTest, DamagedDataIsAnErrorNeverSuccess) {
    // The stored item's bytes changed in place: same size, wrong CRC.
    Bytes zip = ReadBytes(zipPath_);
    // Stored items appear verbatim in the file, so the plain text can be found and one bit flipped
    // inside it.
    auto at = std::search(zip.begin(), zip.end(), kPlain.begin(), kPlain.end());
    ASSERT_NE(at, zip.end());
    *(at + 5) ^= 0x01;
    WriteBytes(folder_.Path(L"crc.zip"), zip);

    UniqueZipArchive archive = OpenTestArchive(folder_.Path(L"crc.zip"));
    ASSERT_TRUE(archive);
    Bytes out(kPlain.size());
    EXPECT_EQ(UnzipToMemory(archive.get(), 0, out.data(), DWORD(out.size()), -1),
              DWORD(ZipCorrupt));
    // The item was closed: reading again starts over and fails the same way.
    EXPECT_EQ(UnzipToMemory(archive.get(), 0, out.data(), DWORD(out.size()), -1),
              DWORD(ZipCorrupt));
    // The intact item after it is still read.
    Bytes packed(kPacked.size());
    // The failure of item 0 must not leave the archive in a state that breaks reading another
    // item.
    EXPECT_EQ(UnzipToMemory(archive.get(), 1, packed.data(), DWORD(packed.size()), -1),
              DWORD(ZipOk));
    EXPECT_EQ(packed, kPacked);
}

TEST_F(ZipReaderTest, ItemsThatCannotBeInflatedHereAreRefused) {
    ZipItem encrypted{"secret.bmp", kPlain};
    encrypted.password = "pw";
    ZipItem bzip2{"bz.bmp", kPlain};
    WriteZip(folder_.Path(L"odd.zip"), {encrypted, bzip2});
    // The writer makes no bzip2 items: the second item's method becomes 12 in both its
    // headers. Its data would otherwise come out raw, as if stored.
    Bytes zip = ReadBytes(folder_.Path(L"odd.zip"));
    // Two method fields per item, local header and central directory; indices 1 and 3 are the
    // second item's in each.
    const std::vector<size_t> methodFields = MethodFieldOffsets(zip);
    ASSERT_EQ(methodFields.size(), 4u);
    zip[methodFields[1]] = 12;
    zip[methodFields[3]] = 12;
    WriteBytes(folder_.Path(L"odd.zip"), zip);

    UniqueZipArchive archive = OpenTestArchive(folder_.Path(L"odd.zip"));
    ASSERT_TRUE(archive);
    Bytes out(kPlain.size() + 12);
    EXPECT_EQ(UnzipToMemory(archive.get(), 0, out.data(), DWORD(out.size()), -1),
              DWORD(ZipPassword));
    EXPECT_EQ(UnzipToMemory(archive.get(), 1, out.data(), DWORD(out.size()), -1),
              DWORD(ZipFlateError));
}

TEST_F(ZipReaderTest, OffsetOfAnotherEntryIsCheckedByItsInfo) {
    UniqueZipArchive archive = OpenTestArchive(zipPath_);
    ASSERT_TRUE(archive);
    ZipItemInfo info;
    DWORD offsets[2];
    ASSERT_EQ(GetItemInfoWithOffset(archive.get(), 0, &info, &offsets[0]), DWORD(ZipOk));
    ASSERT_EQ(GetItemInfoWithOffset(archive.get(), 1, &info, &offsets[1]), DWORD(ZipOk));
    // The entry at the given offset is reported, item 1's name, even though index 0 was passed.
    ASSERT_EQ(GetItemInfoAtOffset(archive.get(), 0, offsets[1], &info), DWORD(ZipOk));
    EXPECT_STREQ(info.name, L"dir/packed.bmp");
    // An offset inside an entry is no entry at all.
    EXPECT_EQ(GetItemInfoAtOffset(archive.get(), 0, offsets[1] + 1, &info), DWORD(ZipCorrupt));
    Bytes out(kPlain.size());
    // The same check applies when unzipping: a misplaced offset is reported as corrupt, not read.
    EXPECT_EQ(UnzipToMemory(archive.get(), 0, out.data(), DWORD(out.size()), offsets[0] + 3),
              DWORD(ZipCorrupt));
    // Walking still works after jumps.
    ASSERT_EQ(GetItemInfo(archive.get(), 2, &info), DWORD(ZipOk));
    EXPECT_STREQ(info.name, L"empty.bmp");
}

TEST_F(ZipReaderTest, FilesThatAreNoArchiveDoNotOpen) {
    WriteBytes(folder_.Path(L"text.zip"), BytesOf(std::string(100, 'x')));
    WriteBytes(folder_.Path(L"empty.zip"), {});
    for (const wchar_t* name : {L"missing.zip", L"text.zip", L"empty.zip"}) {
        SCOPED_TRACE(name);
        // A missing file, a file of plain text and an empty file all fail the same way and set the
        // same last result.
        EXPECT_EQ(OpenArchive(folder_.Path(name).c_str()), nullptr);
        wchar_t text[64];
        // Code 1 asks for the text of the last result, here the failed open.
        ZipResultText(1, text, 64);
        EXPECT_STREQ(text, L"Couldn't create/open file");
    }
}

TEST_F(ZipReaderTest, NamesAreCleanedOfDrivesRootsAndParentSteps) {
    const struct {
        const char* stored;
        const wchar_t* listed;
    } rows[] = {
        {"C:\\img\\a.bmp", L"img\\a.bmp"},
        {"/x/y.bmp", L"x/y.bmp"},
        {"a/b/../c.bmp", L"c.bmp"},
        {"\\\\server\\share\\d.bmp", L"server\\share\\d.bmp"},
        {"x\\..\\..\\e.bmp", L"e.bmp"},
        {"C:/../f.bmp", L"f.bmp"},   // a leading parent step is dropped too
        {"../../g.bmp", L"g.bmp"},
        {"plain.bmp", L"plain.bmp"},
        {"\xc3\xa4pfel.bmp", L"\x00e4pfel.bmp"},  // UTF-8
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        // Each row gets its own single-item archive, so the stored name reaches the reader
        // unchanged.
        ZipItemInfo info = InfoOf({ZipItem{row.stored, kPlain}}, 0);
        EXPECT_STREQ(info.name, row.listed);
    }
    // A name longer than the field is cut, never overrun.
    ZipItemInfo info = InfoOf({ZipItem{std::string(400, 'n'), kPlain}}, 0);
    // A 400-character name is cut to kZipNameLength - 1 characters and the terminator, never
    // written past the field.
    EXPECT_EQ(wcslen(info.name), size_t(kZipNameLength - 1));
}

TEST_F(ZipReaderTest, AttributesFollowTheHost) {
    const struct {
        WORD madeBy;
        DWORD external;
        DWORD attributes;
    } rows[] = {
        {0x0014, 0x21, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY},           // DOS
        {0x0B14, 0x16, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
        {0x0314, 0x81A40000, FILE_ATTRIBUTE_ARCHIVE},                                // Unix 0644
        {0x0314, 0x81240000, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY},      // Unix 0444
        {0x0314, 0x41ED0010, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_DIRECTORY},     // Unix dir
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.external);
        ZipItem item{"a.bmp", kPlain};
        item.versionMadeBy = row.madeBy;
        item.externalAttributes = row.external;
        // The high byte of versionMadeBy decides how externalAttributes map to Windows attributes,
        // as the rows show.
        EXPECT_EQ(InfoOf({item}, 0).attributes, row.attributes);
    }
}

TEST_F(ZipReaderTest, ExtendedTimesAreReadWithinTheirBlock) {
    const LONG m = 1600000000, a = 1600000100, c = 1600000200;
    const DWORD dos = 0x52A36C20;
    const ULONGLONG dosTicks = DosTicks(dos);
    // Concatenates extra-field blocks in order, so a time block can be placed after others or
    // before stray bytes.
    auto join = [](std::initializer_list<Bytes> parts) {
        Bytes all;
        for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const struct {
        const char* what;
        Bytes extra;
        ULONGLONG modified, accessed, created;
    } rows[] = {
        {"no extra field", {}, dosTicks, dosTicks, dosTicks},
        {"modification only", UtBlock(1, {m}), UnixTicks(m), dosTicks, dosTicks},
        {"all three", UtBlock(7, {m, a, c}), UnixTicks(m), UnixTicks(a), UnixTicks(c)},
        {"access and creation", UtBlock(6, {a, c}), dosTicks, UnixTicks(a), UnixTicks(c)},
        {"after a 300-byte block", join({ExtraBlock(0x1234, 300, 0x55), UtBlock(1, {m})}),
         UnixTicks(m), dosTicks, dosTicks},
        // Flags claim three times but the block declares room for one: the bytes after it
        // belong to the next block and are not times.
        {"declared size shorter than its flags", join({UtBlock(7, {m}, 5), ExtraBlock(0x4444, 8, 0x7F)}),
         UnixTicks(m), dosTicks, dosTicks},
        // The declared size runs past the field's end: only what lies inside is read.
        {"declared size past the field", UtBlock(3, {m}, 200), UnixTicks(m), dosTicks, dosTicks},
        {"empty block", UtBlock(0, {}, 0), dosTicks, dosTicks, dosTicks},
        {"only a block header", ExtraBlock(0x5455, 0), dosTicks, dosTicks, dosTicks},
        {"a block longer than the field before it", join({ExtraBlock(0x1111, 4), Bytes{0x11, 0x11, 0xFF, 0x7F, 0, 0}}),
         dosTicks, dosTicks, dosTicks},
    };
    // Each time not given by the block falls back to the DOS date and time of the header.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ZipItem item{"t.bmp", kPlain};
        item.dosDateTime = dos;
        item.localExtra = row.extra;
        ZipItemInfo info = InfoOf({item}, 0);
        EXPECT_EQ(Ticks(info.modificationTime), row.modified);
        EXPECT_EQ(Ticks(info.accessTime), row.accessed);
        EXPECT_EQ(Ticks(info.creationTime), row.created);
    }
}

// Calls the field parser directly with a length one byte short, so the final byte of the time must
// not be read.
TEST(ZipItemFieldsTest, ExtendedTimesNeverReadPastTheLengthGiven) {
    // The field given is cut in the middle of the modification time: nothing is read.
    Bytes block = UtBlock(1, {1600000000});
    // Distinct sentinel values, so any field the parser writes shows as changed.
    FILETIME m{1, 1}, a{2, 2}, c{3, 3};
    // Cut inside the modification time: m keeps its sentinel.
    ApplyExtendedTimes(block.data(), block.size() - 1, &m, &a, &c);
    EXPECT_EQ(m.dwLowDateTime, 1u);
    ApplyExtendedTimes(block.data(), block.size(), &m, &a, &c);
    EXPECT_EQ(Ticks(m), UnixTicks(1600000000));
}

TEST(ZipResultTextTest, TextsOfCodes) {
    const struct {
        DWORD code;
        const wchar_t* text;
    } rows[] = {
        {ZipOk, L"Success"},
        {ZipDuplicateFailed, L"Culdn't duplicate handle"},
        {ZipMoreData, L"Still more data to unzip"},
        {ZipPassword, L"Correct password required"},
        {ZipBadArguments, L"Caller: faulty arguments"},
        {ZipFlateError, L"Zip-bug: an internal error during flation"},
        {0x12345, L"unknown zip result code"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        wchar_t text[80];
        // Filled with '#' so the check also proves the terminator is written.
        wmemset(text, L'#', 80);
        // The return value is the full text length, not counting the terminator.
        EXPECT_EQ(ZipResultText(row.code, text, 80), int(wcslen(row.text)));
        EXPECT_STREQ(text, row.text);
    }
    // Cut to the buffer, terminator included.
    wchar_t small[5];
    // Returns 7, the length of "Success", even though only four characters and the terminator fit
    // in 5.
    EXPECT_EQ(ZipResultText(ZipOk, small, 5), 7);
    EXPECT_STREQ(small, L"Succ");
    // Code 1 is the last result.
    ZipItemInfo info;
    // A null handle sets the last result to bad arguments, which code 1 then reports.
    GetItemInfo(nullptr, 0, &info);
    wchar_t text[80];
    ZipResultText(1, text, 80);
    EXPECT_STREQ(text, L"Caller: faulty arguments");
}

}  // namespace
