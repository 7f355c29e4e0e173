// The phone's text shortcuts: the target after "<count>#", read within the caller's buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "owners/raii.h"
#include "shortcut.h"

namespace {

// Writes `bytes` to C:\shortcuts\<name>; returns the file's device path.
std::wstring WriteShortcut(const std::wstring& name, const std::string& bytes) {
    // Fails harmlessly once the directory exists.
    CreateDirectoryW(L"C:\\shortcuts", nullptr);
    raii::UniqueHandle file(CreateFileW((L"C:\\shortcuts\\" + name).c_str(), GENERIC_WRITE, 0,
                                        nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // The returned path has no drive letter, which is the form SHGetShortcutTarget is called with.
    return L"\\shortcuts\\" + name;
}

std::string Utf16WithMark(const std::wstring& text) {
    // FF FE is the UTF-16 little-endian byte order mark; the text's wchar_t bytes follow it.
    std::string bytes = "\xFF\xFE";
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    return bytes;
}

TEST(ShortcutTarget, ReadsTheTargetAfterTheCount) {
    struct Row {
        const char* what;
        std::string bytes;
        BOOL result;
        std::wstring target;
    } rows[] = {
        {"program", "18#\\Windows\\pword.exe", TRUE, L"\\Windows\\pword.exe"},
        {"quoted with arguments", "25#\"\\Windows\\pword.exe\" -n x\r\n", TRUE,
         L"\"\\Windows\\pword.exe\" -n x"},
        {"UTF-16", Utf16WithMark(L"9#\\Windows\\notes.txt\r\n"), TRUE, L"\\Windows\\notes.txt"},
        {"no count", "#\\Windows\\pword.exe", FALSE, L""},
        {"no '#'", "18\\Windows\\pword.exe", FALSE, L""},
        {"nothing after the '#'", "0#\r\n", FALSE, L""},
        {"empty file", "", FALSE, L""},
    };
    // Each row overwrites the same x.lnk, because the file is opened with CREATE_ALWAYS.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::wstring path = WriteShortcut(L"x.lnk", r.bytes);
        wchar_t target[100];
        // The '#' fill makes an unwritten buffer visible: failing rows expect an empty string, so
        // even a failure must write a terminator.
        std::fill_n(target, 100, L'#');
        EXPECT_EQ(r.result, SHGetShortcutTarget(path.c_str(), target, 100));
        // The count does not bound the result: the UTF-16 row says 9, yet the whole path comes
        // back, without its CR LF.
        EXPECT_EQ(r.target, target);
    }
    wchar_t target[100] = L"#";
    EXPECT_FALSE(SHGetShortcutTarget(L"\\shortcuts\\missing.lnk", target, 100));
    EXPECT_FALSE(SHGetShortcutTarget(nullptr, target, 100));
    // A buffer size of 0 fails.
    EXPECT_FALSE(SHGetShortcutTarget(L"\\shortcuts\\x.lnk", target, 0));
}

TEST(ShortcutTarget, LongTargetIsCutToTheBuffer) {
    const std::wstring path = WriteShortcut(L"long.lnk", "18#\\Windows\\pword.exe");
    wchar_t target[12];
    std::fill_n(target, 12, L'#');
    // A size of 8 leaves room for 7 characters plus a terminator, and target[8] keeps its fill.
    EXPECT_TRUE(SHGetShortcutTarget(path.c_str(), target, 8));
    EXPECT_STREQ(L"\\Window", target);
    EXPECT_EQ(L'#', target[8]) << "nothing written past the buffer";
}

}  // namespace
