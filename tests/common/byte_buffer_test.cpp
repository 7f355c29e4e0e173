/*
 * Table-driven tests pin down the byte-buffer helpers: BufferFind and BufferFindBack search a char
 * range for a text, BufferCut moves a tail down over a gap, and WriteBuffer writes a range to a
 * file handle. Every find row runs through ExpectFinds, which passes the buffer's strlen as its
 * length, so a row carries no length of its own. The write test writes a temporary file, reopens
 * it to read back what landed, and TearDown deletes it.
 */
#include "byte_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "owners/raii.h"

namespace {

// strlen means every row's buffer must be NUL-terminated, and that terminator lies outside the
// searched length.
int Length(const char* s) { return static_cast<int>(strlen(s)); }

// A search for `text` in `buffer` starting at `from`, and where it finds it (-1: nowhere).
struct FindRow {
    const char* what;
    const char* buffer;
    int from;
    const char* text;
    int expected;
};

// Runs one find function over all rows; SCOPED_TRACE names the row that failed.
template <size_t N>
void ExpectFinds(int (*find)(const char*, int, int, const char*), const FindRow (&rows)[N]) {
    for (const FindRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.expected, find(row.buffer, Length(row.buffer), row.from, row.text));
    }
}

TEST(ByteBuffer, FindTable) {
    // "ab ab ab!" holds "ab" at 0, 3 and 6, so from 1 skips 0 and lands on 3. "xx/>" has "/>" at 2
    // ending exactly at length 4, so it is -1, while "xx/>\n" gives 2.
    const FindRow rows[] = {
        {"at the start", "<plugin/>x", 0, "<plugin", 0},
        {"from skips earlier ones", "ab ab ab!", 1, "ab", 3},
        {"from at the match", "ab ab ab!", 3, "ab", 3},
        // A match needs one byte after it.
        {"match ending the buffer", "xx/>", 0, "/>", -1},
        {"match one before the end", "xx/>\n", 0, "/>", 2},
        {"absent", "abcdef", 0, "zz", -1},
        {"from at length", "abc", 3, "a", -1},
        {"from past length", "abc", 9, "a", -1},
        {"negative from", "abc", -1, "a", -1},
        {"empty text", "abc", 0, "", -1},
        {"null text", "abc", 0, nullptr, -1},
    };
    ExpectFinds(BufferFind, rows);
    // A null buffer is refused even with a positive length.
    EXPECT_EQ(-1, BufferFind(nullptr, 5, 0, "a"));
}

TEST(ByteBuffer, FindBackTable) {
    // In "<p a <p b" (length 9), from 5 finds the match at 5 and from 4 looks back to 0. In "ab
    // <p" (length 5), from 3 plus length 2 reaches 5, which is not below it, so -1.
    const FindRow rows[] = {
        {"starts at from", "<p a <p b", 5, "<p", 5},
        {"nearest before from", "<p a <p b", 4, "<p", 0},
        {"down to position 0", "<p abcdef", 6, "<p", 0},
        {"none before", "ab <p", 1, "<p", -1},
        // from + the text's length must stay below the length.
        {"text would reach the end", "ab <p", 3, "<p", -1},
        {"text ends one before the end", "ab <p.", 3, "<p", 3},
        {"empty text", "abc", 0, "", -1},
        {"null text", "abc", 0, nullptr, -1},
    };
    ExpectFinds(BufferFindBack, rows);
}

TEST(ByteBuffer, CutMovesTheTailAndZeroesWhatIsFreed) {
    // The literal holds 11 bytes, so the memcmp over 11 also checks that the terminator survives.
    char buffer[] = "0123456789";  // a sentinel after the tenth byte
    // to 2 and from 6 cut "2345" out of ten bytes: "6789" slides down to index 2, and bytes 6 to 9
    // must read zero afterwards.
    EXPECT_EQ(4, BufferCut(buffer, 10, 2, 6));
    EXPECT_EQ(0, memcmp(buffer, "016789\0\0\0\0", 11));

    struct Row {
        const char* what;
        bool null;
        int end, to, from;
    };
    // Each refused cut must return -1 and leave the bytes alone: no buffer, from at or past end,
    // or to not below from.
    const Row refused[] = {
        {"null buffer", true, 10, 2, 6},
        {"from at end", false, 10, 2, 10},
        {"from past end", false, 10, 2, 11},
        {"to equals from", false, 10, 6, 6},
        {"to after from", false, 10, 7, 6},
    };
    for (const Row& row : refused) {
        SCOPED_TRACE(row.what);
        // A fresh copy per row keeps one row's damage from hiding in the next.
        char untouched[] = "0123456789";
        EXPECT_EQ(-1, BufferCut(row.null ? nullptr : untouched, row.end, row.to, row.from));
        EXPECT_STREQ("0123456789", untouched);
    }
}

class WriteBufferTest : public testing::Test {
protected:
    void SetUp() override {
        wchar_t folder[MAX_PATH];
        // GetTempPathW ends its path with a backslash, so the file name is appended directly.
        GetTempPathW(MAX_PATH, folder);
        path_ = std::wstring(folder) + L"write_buffer_test.bin";
    }
    void TearDown() override { DeleteFileW(path_.c_str()); }
    raii::UniqueHandle Open(DWORD access) {
        return raii::UniqueHandle(CreateFileW(path_.c_str(), access, FILE_SHARE_READ, nullptr,
                                              OPEN_ALWAYS, 0, nullptr));
    }
    std::wstring path_;
};

TEST_F(WriteBufferTest, WritesTheRangeAndReportsFailures) {
    {
        raii::UniqueHandle file = Open(GENERIC_WRITE);
        ASSERT_TRUE(file);
        // The range from 1 to 4 of "abcdef" is "bcd", the three bytes read back below.
        EXPECT_EQ(1, WriteBuffer("abcdef", 1, 4, file.get()));
        EXPECT_EQ(0, WriteBuffer("abcdef", 4, 4, file.get())) << "empty range";
        EXPECT_EQ(0, WriteBuffer("abcdef", 5, 4, file.get())) << "start after end";
    }
    raii::UniqueHandle file = Open(GENERIC_READ);
    // Zeroed, so the three bytes read stay terminated for EXPECT_STREQ.
    char got[8] = {};
    DWORD n = 0;
    ReadFile(file.get(), got, sizeof(got), &n, nullptr);
    EXPECT_EQ(3u, n);
    EXPECT_STREQ("bcd", got);
    // A handle that cannot write: the failure is reported, not taken for success.
    EXPECT_EQ(0, WriteBuffer("abcdef", 0, 6, file.get()));
}

}  // namespace
