/*
 * Tests the round trip between a registry key tree and a UTF-16 little-endian file. The file holds
 * a byte-order mark and a header line, then bracketed key sections of "name"=value lines whose
 * values are dword: numbers or quoted text. ExportSettings and ImportSettings ask the file-dialog
 * hook for a path, which the fixture answers with file_; ExportSettingsFile and ImportSettingsFile
 * take the path directly. The cases cover escaping that brings any text back whole, refusing a
 * whole file at its first bad line before anything is written, one byte limit shared by both
 * directions, replacing the target whole or not at all, values kept out of the file, and parsing
 * key paths.
 */
#include "settings_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/file_dialog.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "settings_file_format.h"
#include "settings_key.h"
#include "test_hooks/test_seams.h"

namespace {

// kRoot is the launcher key's section text. kPath is the same key relative to HKEY_CURRENT_USER.
constexpr wchar_t kRoot[] = L"HKEY_CURRENT_USER\\Software\\Movarin\\Launcher";
constexpr wchar_t kPath[] = L"Software\\Movarin\\Launcher";
// kSub is the default subkey. kOther is another product's key, which an import of the launcher
// file must never create or change.
constexpr wchar_t kSub[] = L"Software\\Movarin\\Launcher\\default";
constexpr wchar_t kOther[] = L"Software\\Movarin\\Dialer";

// Builds a file image: FF FE, then two bytes for each character as stored in wchar_t, so L"ab"
// gives 6 bytes. The memcpy is skipped for empty text, because bytes[2] would index past the
// 2-byte vector.
std::vector<BYTE> Utf16File(const std::wstring& text) {
    std::vector<BYTE> bytes(2 + text.size() * sizeof(wchar_t));
    bytes[0] = 0xFF;
    bytes[1] = 0xFE;
    if (!text.empty()) memcpy(&bytes[2], text.data(), text.size() * sizeof(wchar_t));
    return bytes;
}

// CREATE_ALWAYS cuts any longer existing file down. The ASSERTs end only this helper, not the
// calling test.
void WriteBytes(const std::wstring& path, const std::vector<BYTE>& bytes) {
    raii::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    DWORD written = 0;
    WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ASSERT_EQ(bytes.size(), written);
}

// Returns an empty vector when the file cannot be opened, and shrinks to the count actually read.
std::vector<BYTE> ReadBytes(const std::wstring& path) {
    raii::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    std::vector<BYTE> bytes;
    if (!file) return bytes;
    bytes.resize(GetFileSize(file.get(), nullptr));
    DWORD got = 0;
    ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    bytes.resize(got);
    return bytes;
}

// Returns "<no mark>" when the mark is missing. An odd last byte is dropped by the division by 2.
std::wstring FileText(const std::wstring& path) {
    const std::vector<BYTE> bytes = ReadBytes(path);
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE) return L"<no mark>";
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
}

// Counts files but not folders. Tests expect 1 or 0 to show that no second file was left beside
// the target.
int FilesIn(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    raii::UniqueFind find(FindFirstFileW((folder + L"\\*").c_str(), &data));
    int count = 0;
    if (!find) return 0;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++count;
    } while (FindNextFileW(find.get(), &data));
    return count;
}

// A clean launcher key, a folder of its own for the files, and a file dialog that answers with
// `file_` (or cancels when it is empty) and keeps what it was asked.
class SettingsFileTest : public testing::Test {
protected:
    // Several tests call this again inside their row loops to get back to this state.
    void SetUp() override {
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"settings_file_test";
        CreateDirectoryW(folder_.c_str(), nullptr);
        file_ = folder_ + L"\\saved.tgl";
        // Clears a read-only attribute an earlier test may have left, so that DeleteFileW can
        // remove the file.
        SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(file_.c_str());
        seams::SetFileDialogHook([this](OPENFILENAMEW& record, bool save) -> BOOL {
            asked_.push_back(save);
            title_ = record.lpstrTitle ? record.lpstrTitle : L"";
            // Copies 40 characters whatever they are. The filter's parts are separated by NULs,
            // and a C-string copy would stop at the first one.
            filter_.assign(record.lpstrFilter, 40);
            defExt_ = record.lpstrDefExt ? record.lpstrDefExt : L"";
            flags_ = record.Flags;
            maxFile_ = record.nMaxFile;
            // An empty file_ makes the dialog report a cancel.
            if (file_.empty()) return FALSE;
            // Bounded by nMaxFile, the buffer size that the code under test supplied.
            wcsncpy(record.lpstrFile, file_.c_str(), record.nMaxFile);
            return TRUE;
        });
    }
    void TearDown() override { seams::SetFileDialogHook(nullptr); }

    // Each call opens its own SettingsKey and passes no owner window, the kRoot section, the tgl
    // extension and the dialog description.
    BOOL Export(std::wstring* error) {
        SettingsKey key(L"Launcher");
        return ExportSettings(key, nullptr, kRoot, L"tgl", L"Movarin Launcher", error);
    }
    BOOL Import(std::wstring* error) {
        SettingsKey key(L"Launcher");
        return ImportSettings(key, nullptr, kRoot, L"tgl", L"Movarin Launcher", error);
    }
    // The error pointer is optional; when absent the text goes to a local.
    BOOL ImportText(const std::wstring& text, std::wstring* error = nullptr) {
        WriteBytes(file_, Utf16File(text));
        std::wstring ignored;
        return Import(error ? error : &ignored);
    }

    std::wstring folder_, file_;
    std::vector<bool> asked_;
    std::wstring title_, filter_, defExt_;
    DWORD flags_ = 0, maxFile_ = 0;
};

TEST_F(SettingsFileTest, ExportWritesHeaderSectionsAndValueLines) {
    testreg::WriteDword(HKEY_CURRENT_USER, kPath, L"a", 42);
    testreg::WriteString(HKEY_CURRENT_USER, kPath, L"b", L"text");
    const BYTE blob[3] = {1, 2, 3};
    testreg::WriteRaw(HKEY_CURRENT_USER, kPath, L"bin", REG_BINARY, blob, 3);  // not written
    testreg::WriteDword(HKEY_CURRENT_USER, kPath, L"cfgid", 5);  // the root's counter stays home
    testreg::WriteDword(HKEY_CURRENT_USER, kSub, L"cfgid", 7);
    testreg::WriteString(HKEY_CURRENT_USER, kSub, L"n", L"x");

    std::wstring error = L"untouched";
    ASSERT_TRUE(Export(&error));
    EXPECT_EQ(L"untouched", error);
    // A DWORD is written as eight lower-case hex digits, so 42 is 0000002a. Lines end in CRLF and
    // each section ends with a blank line. The REG_BINARY value and the root's cfgid are left out,
    // while the subkey's cfgid is written.
    EXPECT_EQ(std::wstring(L"Movarin Software Registry 1.0\r\n"
                           L"[HKEY_CURRENT_USER\\Software\\Movarin\\Launcher]\r\n"
                           L"\"a\"=dword:0000002a\r\n"
                           L"\"b\"=\"text\"\r\n"
                           L"\r\n"
                           L"[HKEY_CURRENT_USER\\Software\\Movarin\\Launcher\\default]\r\n"
                           L"\"cfgid\"=dword:00000007\r\n"
                           L"\"n\"=\"x\"\r\n"
                           L"\r\n"),
              FileText(file_));

    // The save dialog as the person sees it.
    EXPECT_EQ(std::vector<bool>{true}, asked_);
    EXPECT_EQ(L"Save as", title_);
    // The 33 characters include the literal's own ending NUL, so three NULs must follow the *.tgl
    // pattern.
    EXPECT_EQ(std::wstring(L"Movarin Launcher (*.tgl)\0*.tgl\0\0", 33), filter_.substr(0, 33));
    EXPECT_EQ(L"tgl", defExt_);
    EXPECT_EQ(static_cast<DWORD>(OFN_EXPLORER), flags_);
    // 260 is MAX_PATH.
    EXPECT_EQ(260u, maxFile_);
}

TEST_F(SettingsFileTest, RoundTripKeepsEveryValueWhole) {
    struct Row {
        const char* what;
        const wchar_t* name;
        const wchar_t* text;
    };
    const Row rows[] = {
        {"plain", L"Title", L"Phone"},
        {"path", L"Path", L"\\Windows\\new folder\\run.exe"},
        {"quotes", L"Quoted", L"say \"hi\" twice \"\""},
        {"backslash before a quote", L"BackslashQuote", L"a\\\"b"},
        {"ends in a backslash", L"Folder", L"\\Storage Card\\"},
        {"looks like a dword line", L"Fake", L"x\"=dword:12345678"},
        {"looks like a string marker", L"Marker", L"\"=\"\"=\""},
        {"line breaks", L"Lines", L"one\r\ntwo\nthree\rfour"},
        {"a line that looks like a value", L"Inject", L"x\r\n\"Evil\"=\"1\"\r\n[HKEY_CURRENT_USER\\Software\\Movarin\\Dialer]"},
        {"escapes of the line-break form", L"Escapes", L"\\n is not\na line \\\\ break \\r\"\n"},
        {"unicode", L"\x0418\x043c\x044f", L"\x041f\x0440\x0438\x0432\x0435\x0442 \x4f60\x597d \xd83d\xde00"},
        {"empty", L"Empty", L""},
        {"default value", L"", L"the default"},
        {"quote in the name", L"na\"me", L"v"},
        {"name and text with breaks", L"two\nlines", L"a\"b\nc"},
        {"lines whose escaped form ends in a string marker", L"ContactName_0", L"Ann\r\nx\"="},
        {"a name holding markers", L"n\"=\"=text:\"", L"v\"=\""},
        {"a name that ends in a backslash", L"Folder\\", L"x"},
    };
    for (const Row& row : rows)
        testreg::WriteString(HKEY_CURRENT_USER, kPath, row.name, row.text);
    // The lowest and highest DWORD values.
    testreg::WriteDword(HKEY_CURRENT_USER, kPath, L"Zero", 0);
    testreg::WriteDword(HKEY_CURRENT_USER, kPath, L"All", 0xFFFFFFFFu);
    // DWORD names holding a quote, a string marker and a trailing backslash, each of which must
    // still read back as a name.
    const wchar_t* const dwordNames[] = {L"Count\"=", L"Count\"=\"", L"Back\\"};
    for (const wchar_t* name : dwordNames) testreg::WriteDword(HKEY_CURRENT_USER, kPath, name, 42);
    testreg::WriteDword(HKEY_CURRENT_USER, kPath, L"cfgid", 3);
    // Row 1's cfgid travels with the file; only the root's counter stays out.
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\Launcher\\default\\Row 1",
                        L"cfgid", 8);
    testreg::WriteString(HKEY_CURRENT_USER, L"Software\\Movarin\\Launcher\\default\\Row 1",
                         L"Item", L"Calendar");
    // The unnamed value of a key as a DWORD (the root's is a string above).
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\Launcher\\default\\Row 1", L"",
                        5);
    // A text stored with more than its one NUL is the same text.
    testreg::WriteRaw(HKEY_CURRENT_USER, kPath, L"ExtraNul", REG_SZ, L"ab\0\0", 8);
    std::wstring error;
    ASSERT_TRUE(Export(&error)) << error;

    testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
    // A root counter set before the import must still be 99 afterwards, because the import never
    // writes the root's cfgid.
    testreg::WriteDword(HKEY_CURRENT_USER, kPath, L"cfgid", 99);
    ASSERT_TRUE(Import(&error)) << error;

    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The "<missing>" default makes an absent value fail this comparison visibly.
        EXPECT_EQ(row.text, testreg::ReadString(HKEY_CURRENT_USER, kPath, row.name, L"<missing>"));
    }
    for (const wchar_t* name : dwordNames)
        EXPECT_EQ(42u, testreg::ReadDword(HKEY_CURRENT_USER, kPath, name, 0))
            << testing::PrintToString(std::wstring(name));
    EXPECT_EQ(0u, testreg::ReadDword(HKEY_CURRENT_USER, kPath, L"Zero", 1));
    EXPECT_EQ(0xFFFFFFFFu, testreg::ReadDword(HKEY_CURRENT_USER, kPath, L"All", 1));
    EXPECT_EQ(99u, testreg::ReadDword(HKEY_CURRENT_USER, kPath, L"cfgid", 0));
    EXPECT_EQ(8u, testreg::ReadDword(HKEY_CURRENT_USER, L"Software\\Movarin\\Launcher\\default\\Row 1",
                                     L"cfgid", 0));
    EXPECT_EQ(L"Calendar", testreg::ReadString(HKEY_CURRENT_USER,
                                               L"Software\\Movarin\\Launcher\\default\\Row 1",
                                               L"Item"));
    EXPECT_EQ(5u, testreg::ReadDword(HKEY_CURRENT_USER,
                                     L"Software\\Movarin\\Launcher\\default\\Row 1", L"", 0));
    EXPECT_EQ(L"ab", testreg::ReadString(HKEY_CURRENT_USER, kPath, L"ExtraNul", L"<missing>"));
    // The injected lines stayed inside the Inject value's text, so no Evil value and no Dialer key
    // appeared.
    EXPECT_EQ(L"<missing>", testreg::ReadString(HKEY_CURRENT_USER, kPath, L"Evil", L"<missing>"));
    EXPECT_FALSE(testreg::KeyExists(HKEY_CURRENT_USER, kOther));
    // One save dialog for the export, then one open dialog for the import.
    EXPECT_EQ(std::vector<bool>({true, false}), asked_);
}

// Files written before quotes and line breaks were escaped read as they always did.
TEST_F(SettingsFileTest, WrittenFilesOfTheOldFormReadAsBefore) {
    testreg::WriteDword(HKEY_CURRENT_USER, kOther, L"Kept", 1);
    testreg::WriteDword(HKEY_CURRENT_USER, kPath, L"cfgid", 50);
    std::wstring error;
    // Lines end in a bare \n and later in \r\n, quotes are escaped with a backslash, and blank
    // lines sit between sections.
    ASSERT_TRUE(ImportText(
        L"Movarin Software Registry 1.0\n"
        L"[HKEY_CURRENT_USER\\Software\\Movarin\\Launcher]\n"
        L"\"Path\"=\"\\Windows\\new.exe\"\n"
        L"\"Quote\"=\"say \\\"hi\\\"\"\n"
        L"\"Count\"=dword:0000000A\n"
        L"\"Nine\"=dword:123456789\n"
        L"\"\"=\"default text\"\n"
        L"\"cfgid\"=dword:00000001\n"
        L"\"CFGID\"=dword:00000002\n"
        L"\n\n"
        L"[HKEY_CURRENT_USER\\Software\\Movarin\\Launcher\\]\n"
        L"\"cfgid\"=dword:00000003\n"
        L"[HKEY_CURRENT_USER\\Software\\Movarin\\Launcher\\default]\r\n"
        L"\"cfgid\"=dword:00000004\r\n",
        &error)) << error;
    struct Row {
        const char* what;
        const wchar_t* path;
        const wchar_t* name;
        std::wstring expected;
    };
    // Shows a DWORD as text, so that numbers and strings compare as one kind of value.
    auto dword = [](DWORD v) { return L"dword " + std::to_wstring(v); };
    // The root counter stays 50, so neither cfgid, nor CFGID (the same registry name ignoring
    // case), nor the cfgid under the section ending in a backslash replaced it. The default
    // subkey's 4 was taken.
    const Row rows[] = {
        {"backslashes stay", kPath, L"Path", L"\\Windows\\new.exe"},
        {"escaped quotes", kPath, L"Quote", L"say \"hi\""},
        {"upper-case digits", kPath, L"Count", dword(10)},
        {"nine digits use the first eight", kPath, L"Nine", dword(0x12345678)},
        {"empty name is the default value", kPath, L"", L"default text"},
        {"root counter is not read", kPath, L"cfgid", dword(50)},
        {"subkey counter is read", kSub, L"cfgid", dword(4)},
        {"another product's key", kOther, L"Kept", dword(1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        DWORD type = 0;
        std::vector<BYTE> data;
        std::wstring got = L"<missing>";
        // The stored type decides how the value is shown; a missing value stays "<missing>".
        if (testreg::ReadRaw(HKEY_CURRENT_USER, row.path, row.name, &type, &data))
            got = type == REG_DWORD ? dword(*reinterpret_cast<DWORD*>(data.data()))
                                    : testreg::ReadString(HKEY_CURRENT_USER, row.path, row.name);
        EXPECT_EQ(row.expected, got);
    }
}

// A file is taken whole or not at all: a line the import cannot take refuses the file with
// that line and the reason, before anything is written, so an import never says done for a
// file it took only part of.
TEST_F(SettingsFileTest, ALineThatCannotBeTakenRefusesTheWholeFile) {
    const std::wstring head = L"Movarin Software Registry 1.0\r\n"
                              L"[HKEY_CURRENT_USER\\Software\\Movarin\\Launcher]\r\n"
                              L"\"First\"=dword:00000001\r\n";
    // 16384 characters, one more than the registry's 16383-character limit for a value name.
    const std::wstring longName(16384, L'n');
    struct Row {
        const char* what;
        std::wstring text;
        std::wstring line;    // as the report quotes it
        const wchar_t* reason;
    };
    // The quoted line ends at the first NUL, so the zero-filled tail quotes an empty line.
    // head.substr(31) drops the header line's 29 characters and its CRLF, leaving the section and
    // the First line after the early value.
    const Row rows[] = {
        {"a NUL in a line", head + L"\"Second\"=\"ab" + std::wstring(1, L'\0') + L"cd\"\r\n",
         L"\"Second\"=\"ab", L"a NUL character follows it in the same line"},
        {"a zero-filled tail", head + L"\"Second\"=dword:00000002\r\n" + std::wstring(40, L'\0'),
         L"", L"a NUL character follows it in the same line"},
        {"seven digits", head + L"\"Seven\"=dword:1234567\r\n", L"\"Seven\"=dword:1234567",
         L"no value of a known form"},
        {"a DWORD that is no number", head + L"\"Hex\"=dword:zzzzzzzz\r\n",
         L"\"Hex\"=dword:zzzzzzzz", L"no value of a known form"},
        {"a DWORD with a letter past f", head + L"\"Hex\"=dword:0000000g\r\n",
         L"\"Hex\"=dword:0000000g", L"no value of a known form"},
        {"no quote at the start", head + L"no quote at the start\r\n", L"no quote at the start",
         L"no value of a known form"},
        {"a text without its closing quote", head + L"\"Open\"=\"no closing quote\r\n\"x\"=\"y\"\r\n",
         L"\"Open\"=\"no closing quote", L"no value of a known form"},
        {"a value before any section",
         L"Movarin Software Registry 1.0\r\n\"Early\"=\"before any section\"\r\n" + head.substr(31),
         L"\"Early\"=\"before any section\"", L"a line before the first section"},
        {"another product's key", head + L"[HKEY_CURRENT_USER\\Software\\Movarin\\Dialer]\r\n",
         L"[HKEY_CURRENT_USER\\Software\\Movarin\\Dialer]",
         L"a key outside HKEY_CURRENT_USER\\Software\\Movarin\\Launcher"},
        {"a key that only begins as the root",
         head + L"[HKEY_CURRENT_USER\\Software\\Movarin\\LauncherX]\r\n\"New\"=\"no\"\r\n",
         L"[HKEY_CURRENT_USER\\Software\\Movarin\\LauncherX]",
         L"a key outside HKEY_CURRENT_USER\\Software\\Movarin\\Launcher"},
        {"a section without its bracket", head + L"[HKEY_CURRENT_USER\\Software\r\n\"x\"=\"y\"\r\n",
         L"[HKEY_CURRENT_USER\\Software", L"a section without its closing bracket"},
        {"a name longer than the registry allows",
         head + L"\"" + longName + L"\"=dword:00000001\r\n", L"\"" + longName + L"\"=dword:00000001",
         L"a value name longer than the registry allows"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
        // First is 7 here while the file's head sets it to 1, so reading 7 afterwards proves
        // nothing from the file was written.
        testreg::WriteDword(HKEY_CURRENT_USER, kPath, L"First", 7);
        std::wstring error;
        EXPECT_FALSE(ImportText(row.text, &error));
        EXPECT_EQ(L"File " + file_ + L" is refused at the line " + row.line + L": " + row.reason +
                      L".",
                  error);
        EXPECT_EQ(7u, testreg::ReadDword(HKEY_CURRENT_USER, kPath, L"First", 0));
        EXPECT_FALSE(testreg::KeyExists(HKEY_CURRENT_USER, kOther));
    }
}

// Registry names ignore case, and so does the import: a section that names the product's key
// in other letters is the product's key.
TEST_F(SettingsFileTest, SectionsNamingTheRootInOtherLettersAreTaken) {
    // CfgId in the file matches cfgid ignoring case and is skipped like it, so the stored 5 stays.
    testreg::WriteDword(HKEY_CURRENT_USER, kPath, L"cfgid", 5);
    std::wstring error;
    ASSERT_TRUE(ImportText(L"Movarin Software Registry 1.0\r\n"
                           L"[HKEY_CURRENT_USER\\SOFTWARE\\MOVARIN\\LAUNCHER]\r\n"
                           L"\"Lines\"=dword:00000003\r\n"
                           L"\"CfgId\"=dword:00000009\r\n"
                           L"[hkey_current_user\\software\\movarin\\launcher\\DEFAULT]\r\n"
                           L"\"Title\"=\"Phone\"\r\n",
                           &error))
        << error;
    EXPECT_EQ(3u, testreg::ReadDword(HKEY_CURRENT_USER, kPath, L"Lines", 0));
    EXPECT_EQ(5u, testreg::ReadDword(HKEY_CURRENT_USER, kPath, L"cfgid", 0));
    EXPECT_EQ(L"Phone", testreg::ReadString(HKEY_CURRENT_USER, kSub, L"Title", L"<missing>"));
}

TEST_F(SettingsFileTest, BadFilesAreRejectedBeforeAnythingIsWritten) {
    const std::wstring header = L"Movarin Software Registry 1.0\r\n";
    const std::wstring body = L"[HKEY_CURRENT_USER\\Software\\Movarin\\Launcher]\r\n\"x\"=dword:00000001\r\n";
    struct Row {
        const char* what;
        std::vector<BYTE> bytes;
        std::wstring message;  // after "File <name> "
    };
    // One byte more than kSettingsFileMaxBytes, with a valid mark, so only the length is wrong.
    std::vector<BYTE> tooLong(kSettingsFileMaxBytes + 1, 0x20);
    tooLong[0] = 0xFF;
    tooLong[1] = 0xFE;
    std::vector<BYTE> badMark = Utf16File(header + body);
    // The messages show each mark byte as read, as two lower-case hex digits.
    badMark[1] = 0x00;
    std::vector<BYTE> badFirst = Utf16File(header + body);
    badFirst[0] = 0x00;
    const Row rows[] = {
        {"3 bytes", {0xFF, 0xFE, 0x4D},
         L"has length 3 bytes. Length must be from 4 to 8000000 bytes"},
        {"one byte past the limit", tooLong,
         L"has length 8000001 bytes. Length must be from 4 to 8000000 bytes"},
        {"4 bytes of a partial header", {0xFF, 0xFE, 0x4D, 0x00},
         L"should begin with Movarin Software Registry 1.0 instead of M."},
        {"second byte of the mark", badMark,
         L"is wrong: First byte should be 0xff instead of ff, second byte should be 0xfe instead of 00."},
        {"first byte of the mark", badFirst,
         L"is wrong: First byte should be 0xff instead of 00, second byte should be 0xfe instead of fe."},
        {"another header", Utf16File(L"Movarin Software Registry 2.0\r\n" + body),
         L"should begin with Movarin Software Registry 1.0 instead of Movarin Software Registry 2.0."},
        {"only a mark and a NUL", {0xFF, 0xFE, 0x00, 0x00},
         L"should begin with Movarin Software Registry 1.0 instead of ."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        WriteBytes(file_, row.bytes);
        std::wstring error;
        EXPECT_FALSE(Import(&error));
        EXPECT_EQ(L"File " + file_ + L" " + row.message, error);
        // A refused file does not create even the launcher key.
        EXPECT_FALSE(testreg::KeyExists(HKEY_CURRENT_USER, kPath));
    }

    // An odd size is fine: the stray last byte is not read past.
    std::vector<BYTE> odd = Utf16File(header + body);
    // 0x41 makes the size odd.
    odd.push_back(0x41);
    WriteBytes(file_, odd);
    std::wstring error;
    EXPECT_TRUE(Import(&error)) << error;
    EXPECT_EQ(1u, testreg::ReadDword(HKEY_CURRENT_USER, kPath, L"x", 0));
}

TEST_F(SettingsFileTest, ExportReplacesAnExistingFileWholeOrNotAtAll) {
    testreg::WriteDword(HKEY_CURRENT_USER, kPath, L"a", 1);
    // 5000 bytes of 'z', longer than the new file, so any leftover tail of the old file would show
    // in the size check.
    WriteBytes(file_, std::vector<BYTE>(5000, 'z'));
    std::wstring error;
    ASSERT_TRUE(Export(&error)) << error;
    const std::wstring expected = L"Movarin Software Registry 1.0\r\n"
                                  L"[HKEY_CURRENT_USER\\Software\\Movarin\\Launcher]\r\n"
                                  L"\"a\"=dword:00000001\r\n\r\n";
    EXPECT_EQ(expected, FileText(file_));
    // 2 mark bytes plus 2 per character, so nothing of the old file remains.
    EXPECT_EQ(2 + expected.size() * 2, ReadBytes(file_).size());

    // A file that cannot be replaced keeps its content; nothing is left beside it.
    testreg::WriteDword(HKEY_CURRENT_USER, kPath, L"a", 2);
    // The target is made read-only: the export must fail, name the file and leave its content as
    // it was.
    ASSERT_TRUE(SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_READONLY));
    error.clear();
    EXPECT_FALSE(Export(&error));
    EXPECT_NE(std::wstring::npos, error.find(file_)) << testing::PrintToString(error);
    SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(expected, FileText(file_));
    // Still exactly one file, so no temporary file was left beside the target.
    EXPECT_EQ(1, FilesIn(folder_));

    // Nor can a file that another program holds open without sharing it for deletion.
    {
        // FILE_SHARE_READ alone, without delete sharing, is enough to make the replacement fail.
        raii::UniqueHandle held(CreateFileW(file_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        error.clear();
        EXPECT_FALSE(Export(&error));
        EXPECT_NE(std::wstring::npos, error.find(file_)) << testing::PrintToString(error);
    }
    EXPECT_EQ(expected, FileText(file_));
    EXPECT_EQ(1, FilesIn(folder_));
}

// The disk fills up halfway through the file's text: the file that was there stays whole,
// and nothing is left beside it.
TEST_F(SettingsFileTest, ExportFailingHalfwayLeavesTheOldFileWhole) {
    const std::vector<BYTE> old = Utf16File(L"Movarin Software Registry 1.0\r\nkept\r\n");
    WriteBytes(file_, old);
    testreg::WriteDword(HKEY_CURRENT_USER, kPath, L"a", 1);
    testreg::WriteString(HKEY_CURRENT_USER, kSub, L"title", std::wstring(3000, L'x'));
    int writes = 0;
    // Writes under 16 bytes go through. A larger write stores half its bytes and fails with
    // ERROR_DISK_FULL, so the export stops partway through the file.
    seams::SetFileWriteHook([&](HANDLE file, const void* data, DWORD bytes, DWORD* written) {
        ++writes;
        if (bytes < 16) return WriteFile(file, data, bytes, written, nullptr);
        WriteFile(file, data, bytes / 2, written, nullptr);
        SetLastError(ERROR_DISK_FULL);
        return FALSE;
    });
    std::wstring error;
    EXPECT_FALSE(Export(&error));
    seams::SetFileWriteHook(nullptr);
    // A nonzero count shows the export's writes went through this hook.
    EXPECT_LT(0, writes) << "the export wrote through the disk";
    EXPECT_NE(std::wstring::npos, error.find(file_)) << testing::PrintToString(error);
    // The old file is compared byte for byte, mark included.
    EXPECT_EQ(old, ReadBytes(file_));
    EXPECT_EQ(1, FilesIn(folder_));
}

TEST_F(SettingsFileTest, CancelledDialogsAndMissingFiles) {
    file_.clear();
    std::wstring error = L"untouched";
    // With file_ empty, both dialogs cancel: both calls return FALSE and leave error alone. title_
    // keeps the last dialog's title, the import's "Open".
    EXPECT_FALSE(Export(&error));
    EXPECT_FALSE(Import(&error));
    EXPECT_EQ(L"untouched", error);
    EXPECT_EQ(L"Open", title_);

    file_ = folder_ + L"\\absent.tgl";
    // Importing a file that is not there fails, and the error names the path.
    EXPECT_FALSE(Import(&error));
    EXPECT_NE(std::wstring::npos, error.find(file_)) << testing::PrintToString(error);
    file_ = folder_ + L"\\no such folder\\x.tgl";
    error.clear();
    // Exporting into a folder that does not exist fails, and the error names the path.
    EXPECT_FALSE(Export(&error));
    EXPECT_NE(std::wstring::npos, error.find(file_)) << testing::PrintToString(error);
}

// However many values and subkeys a key has, and however long their names, the file holds
// them all and reads back into the same tree.
TEST_F(SettingsFileTest, EveryValueAndSubkeyOfAKeyIsExported) {
    raii::UniqueHKey key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, kPath, 0, nullptr, 0,
                                             KEY_ALL_ACCESS, nullptr, key.put(), nullptr));
    // 1001 values in the key and 1001 subkeys with one value each.
    for (DWORD i = 0; i < 1001; ++i) {
        const std::wstring name = L"v" + std::to_wstring(i);
        RegSetValueExW(key.get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&i),
                       sizeof(i));
        raii::UniqueHKey sub;
        RegCreateKeyExW(key.get(), (L"k" + std::to_wstring(i)).c_str(), 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, sub.put(), nullptr);
        RegSetValueExW(sub.get(), L"v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&i),
                       sizeof(i));
    }
    // Value names of 600 and 700 characters, longer than many fixed name buffers.
    const std::wstring longName(600, L'n');
    testreg::WriteString(HKEY_CURRENT_USER, kPath, longName.c_str(), L"long");
    testreg::WriteString(HKEY_CURRENT_USER, kSub, std::wstring(700, L's').c_str(), L"sub");
    testreg::Tree before;
    testreg::CollectTree(HKEY_CURRENT_USER, kPath, &before);
    // The key and its values, 1001 subkeys of one value each, "default" and two long names.
    ASSERT_EQ(1u + 1001u + 2u * 1001u + 1u + 2u, before.size());

    // Counting the comment above gives 1 + 1001 + 2002 + 1 + 2 = 3007 entries, which the export,
    // delete and import must bring back identical.
    std::wstring error;
    ASSERT_TRUE(Export(&error)) << error;
    testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
    ASSERT_TRUE(Import(&error)) << error;
    testreg::Tree after;
    testreg::CollectTree(HKEY_CURRENT_USER, kPath, &after);
    EXPECT_EQ(before.size(), after.size());
    EXPECT_TRUE(before == after);
}

// The export and the import share one limit: a file of exactly the limit is written and read
// back; one character more and the export refuses it, saying why, as the import refuses a
// file past the limit (BadFilesAreRejectedBeforeAnythingIsWritten).
TEST_F(SettingsFileTest, AFileAtTheSharedLimitGoesBothWaysAndOnePastItNeither) {
    // What the file holds besides the text of "Last": header, section, the line's frame.
    const std::wstring frame = std::wstring(settings_file::kHeader) + L"\r\n[" + kRoot +
                               L"]\r\n\"Last\"=\"\"\r\n\r\n";
    // Worked: (8000000 - 2) / 2 is 3999999 characters in all, less the frame's characters. The
    // file is then 2 + 2 * 3999999 = 8000000 bytes, exactly the limit.
    const size_t textChars = (kSettingsFileMaxBytes - 2) / sizeof(wchar_t) - frame.size();
    testreg::WriteString(HKEY_CURRENT_USER, kPath, L"Last", std::wstring(textChars, L'x'));
    std::wstring error;
    ASSERT_TRUE(Export(&error)) << testing::PrintToString(error);
    EXPECT_EQ(kSettingsFileMaxBytes, static_cast<LONGLONG>(ReadBytes(file_).size()));
    testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
    ASSERT_TRUE(Import(&error)) << testing::PrintToString(error);
    EXPECT_EQ(textChars, testreg::ReadString(HKEY_CURRENT_USER, kPath, L"Last").size());

    // The file is deleted first, so a count of 0 below shows the refused export wrote nothing at
    // all.
    DeleteFileW(file_.c_str());
    // One character more makes 8000002 bytes, which the export reports instead of writing.
    testreg::WriteString(HKEY_CURRENT_USER, kPath, L"Last", std::wstring(textChars + 1, L'x'));
    EXPECT_FALSE(Export(&error));
    EXPECT_EQ(L"File " + file_ +
                  L" would have length 8000002 bytes. Length must be from 4 to 8000000 bytes",
              error);
    EXPECT_EQ(0, FilesIn(folder_));
}

// A value whose line would read back as something else is not written as that: the export
// names it and writes no file.
TEST_F(SettingsFileTest, AValueTheFileCannotHoldExactlyFailsTheExportByName) {
    struct Row {
        const char* what;
        const wchar_t* name;
        DWORD type;
        std::vector<BYTE> data;
        const wchar_t* why;
    };
    // 13 characters with the terminator, so 26 bytes with a NUL after "before".
    const wchar_t cut[] = L"before\0after";
    const Row rows[] = {
        {"a DWORD of 2 bytes", L"Odd", REG_DWORD, {5, 0},
         L"is a DWORD of 2 bytes, which the file cannot hold"},
        {"a DWORD of 8 bytes", L"Odd", REG_DWORD, {5, 0, 0, 0, 1, 0, 0, 0},
         L"is a DWORD of 8 bytes, which the file cannot hold"},
        {"a text with a NUL inside", L"Odd", REG_SZ,
         std::vector<BYTE>(reinterpret_cast<const BYTE*>(cut),
                           reinterpret_cast<const BYTE*>(cut) + sizeof(cut)),
         L"is a text that holds a NUL character, which the file cannot hold"},
        // A text of such a name has its escaped form; a DWORD has none.
        {"a DWORD whose name holds a line break", L"two\nlines", REG_DWORD, {5, 0, 0, 0},
         L"is a DWORD whose name holds a line break, which the file cannot hold"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Clears the registry and deletes file_ for each row.
        SetUp();
        // A valid value sits beside the bad one: a single value the file cannot hold fails the
        // whole export.
        testreg::WriteDword(HKEY_CURRENT_USER, kSub, L"Fine", 1);
        testreg::WriteRaw(HKEY_CURRENT_USER, kSub, row.name, row.type, row.data.data(),
                          static_cast<DWORD>(row.data.size()));
        std::wstring error;
        EXPECT_FALSE(Export(&error));
        EXPECT_EQ(std::wstring(L"Value ") + row.name + L" of key " + kRoot + L"\\default " +
                      row.why + L".",
                  error);
        EXPECT_EQ(0, FilesIn(folder_));
    }
}

// The re-open guards' values of the product's dialogs, under its root key, belong to the
// dialog open now: the export leaves them out and the import leaves them as they are, as the
// change counter. A subkey's values of the same names are carried.
TEST_F(SettingsFileTest, TheGuardValuesOfTheProductsDialogsStayAtHome) {
    struct Row {
        const wchar_t* product;
        std::vector<const wchar_t*> guards;
    };
    const Row rows[] = {
        {L"Launcher", {L"DialogDetailsLastHWnd", L"DialogDetailsLastTimer"}},
        {L"Dialer", {L"DialerOptionsLastHWnd", L"DialerOptionsLastTimer", L"DialerAboutLastHWnd",
                     L"DialerAboutLastTimer"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.product)));
        SetUp();
        const std::wstring path = std::wstring(L"Software\\Movarin\\") + row.product;
        const std::wstring root = L"HKEY_CURRENT_USER\\" + path;
        const std::wstring sub = path + L"\\default";
        for (const wchar_t* guard : row.guards) {
            // Root guards are 11 (0x0b) and subkey guards are 22 (0x16), which the hex searches
            // below tell apart.
            testreg::WriteDword(HKEY_CURRENT_USER, path.c_str(), guard, 11);
            testreg::WriteDword(HKEY_CURRENT_USER, sub.c_str(), guard, 22);
        }
        testreg::WriteDword(HKEY_CURRENT_USER, path.c_str(), L"Kept", 1);
        SettingsKey key(row.product);
        // Takes the path directly, with no dialog.
        ASSERT_TRUE(ExportSettingsFile(key, root.c_str(), file_.c_str()));
        const std::wstring text = FileText(file_);
        for (const wchar_t* guard : row.guards) {
            // The prefix stops two hex digits short, so the last two digits decide whether the
            // line is the root's 0b or the subkey's 16.
            const std::wstring line = L"\"" + std::wstring(guard) + L"\"=dword:000000";
            EXPECT_EQ(std::wstring::npos, text.find(line + L"0b")) << "the root's";
            EXPECT_NE(std::wstring::npos, text.find(line + L"16")) << "the subkey's";
        }

        // A file that holds them, as an earlier version wrote it, leaves the stored ones.
        std::wstring file = std::wstring(L"Movarin Software Registry 1.0\r\n[") + root + L"]\r\n";
        // The file holds every guard as 0x63 (99); the import must leave the stored 11.
        for (const wchar_t* guard : row.guards)
            file += L"\"" + std::wstring(guard) + L"\"=dword:00000063\r\n";
        // Kept changes from 1 to 2, which shows the rest of the file was imported.
        WriteBytes(file_, Utf16File(file + L"\"Kept\"=dword:00000002\r\n"));
        std::wstring error;
        ASSERT_TRUE(ImportSettingsFile(root.c_str(), file_.c_str(), &error)) << error;
        for (const wchar_t* guard : row.guards)
            EXPECT_EQ(11u, testreg::ReadDword(HKEY_CURRENT_USER, path.c_str(), guard, 0))
                << testing::PrintToString(std::wstring(guard));
        EXPECT_EQ(2u, testreg::ReadDword(HKEY_CURRENT_USER, path.c_str(), L"Kept", 0));
    }
}

// The longest lists the suite keeps, with ordinary values, go out and back whole: 5,000
// launcher items (a subkey each) and 3,000 dialer entries (sixteen values each in its key).
TEST_F(SettingsFileTest, TheLongestListsGoOutAndBackWhole) {
    const std::wstring items = std::wstring(kPath) + L"\\default";
    // Each item is its own subkey holding seven values.
    for (int i = 0; i < 5000; ++i) {
        const std::wstring item = items + L"\\" + std::to_wstring(i);
        const std::wstring program = L"\\Windows\\Start Menu\\Programs\\Accessories\\Program " +
                                     std::to_wstring(i) + L".lnk";
        testreg::WriteDword(HKEY_CURRENT_USER, item.c_str(), L"type", 1);
        testreg::WriteString(HKEY_CURRENT_USER, item.c_str(), L"file", program);
        testreg::WriteString(HKEY_CURRENT_USER, item.c_str(), L"title", L"Program " + std::to_wstring(i));
        testreg::WriteString(HKEY_CURRENT_USER, item.c_str(), L"icon", program + L",0");
        testreg::WriteString(HKEY_CURRENT_USER, item.c_str(), L"params", L"");
        testreg::WriteDword(HKEY_CURRENT_USER, item.c_str(), L"appid", 0);
        testreg::WriteDword(HKEY_CURRENT_USER, item.c_str(), L"appdata", 0);
    }
    const wchar_t* const numbers[] = {L"ContactPhoneHome", L"ContactPhoneHome2", L"ContactPhoneMobile",
                                      L"ContactSMSPhone", L"ContactPhoneWork", L"ContactPhoneWork2",
                                      L"ContactPhoneCar", L"ContactPhoneCompany"};
    // Each entry adds sixteen values to the one kOther key: four DWORDs, four texts and eight
    // numbers, 48000 values in all.
    for (int i = 0; i < 3000; ++i) {
        const std::wstring n = L"_" + std::to_wstring(i);
        const auto put = [&](const wchar_t* stem, const std::wstring& text) {
            testreg::WriteString(HKEY_CURRENT_USER, kOther, (stem + n).c_str(), text);
        };
        for (const wchar_t* stem : {L"ContactID", L"ContactFigure", L"ContactFillColor", L"ContactFillType"})
            testreg::WriteDword(HKEY_CURRENT_USER, kOther, (stem + n).c_str(), DWORD(i));
        put(L"ContactName", L"Firstname Lastname " + std::to_wstring(i));
        put(L"ContactPhone", L"+1 (555) 010-" + std::to_wstring(1000 + i));
        put(L"ContactTitle", L"Mobile");
        put(L"ContactImage", L"\\My Documents\\My Pictures\\Firstname Lastname " +
                                 std::to_wstring(i) + L".jpg");
        for (const wchar_t* stem : numbers) put(stem, L"+1 (555) 010-" + std::to_wstring(1000 + i));
    }
    struct Product {
        const wchar_t* root;
        const wchar_t* path;
    };
    for (const Product& product : {Product{kRoot, kPath},
                                   Product{L"HKEY_CURRENT_USER\\Software\\Movarin\\Dialer", kOther}}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(product.path)));
        testreg::Tree before, after;
        testreg::CollectTree(HKEY_CURRENT_USER, product.path, &before);
        // The product name is the text after the last backslash, Launcher or Dialer.
        SettingsKey key(wcsrchr(product.path, L'\\') + 1);
        std::wstring error;
        // The "x" arguments are the dialog's extension and description; the hook does not look at
        // them.
        ASSERT_TRUE(ExportSettings(key, nullptr, product.root, L"x", L"x", &error))
            << testing::PrintToString(error);
        testreg::DeleteTree(HKEY_CURRENT_USER, product.path);
        ASSERT_TRUE(ImportSettings(key, nullptr, product.root, L"x", L"x", &error))
            << testing::PrintToString(error);
        testreg::CollectTree(HKEY_CURRENT_USER, product.path, &after);
        EXPECT_TRUE(before == after);
        EXPECT_EQ(before.size(), after.size());
    }
}

// With nothing stored the export writes the empty section and makes no key for it.
TEST_F(SettingsFileTest, AnExportWithNothingStoredMakesNoKey) {
    testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
    std::wstring error;
    ASSERT_TRUE(Export(&error)) << testing::PrintToString(error);
    EXPECT_EQ(std::wstring(L"Movarin Software Registry 1.0\r\n"
                           L"[HKEY_CURRENT_USER\\Software\\Movarin\\Launcher]\r\n"
                           L"\r\n"),
              FileText(file_));
    // Reading the settings to export does not create their key.
    EXPECT_FALSE(testreg::KeyExists(HKEY_CURRENT_USER, L"Software\\Movarin"));
}

TEST(SettingsFileKeyPath, OpensOrCreatesByPath) {
    // Removes the local-machine keys from earlier runs, so the existence checks below mean
    // something.
    testreg::DeleteTree(HKEY_LOCAL_MACHINE, L"Software\\Movarin");
    struct Row {
        const char* what;
        const wchar_t* path;
        bool opens;
    };
    // Doubled and trailing backslashes are accepted. Only HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE
    // open. The root word must match whole, but letter case does not matter.
    const Row rows[] = {
        {"current user, new keys on the way", L"HKEY_CURRENT_USER\\Software\\Movarin\\A\\\\B\\", true},
        {"local machine", L"HKEY_LOCAL_MACHINE\\Software\\Movarin\\C", true},
        {"a root alone", L"HKEY_CURRENT_USER", true},
        {"another root", L"HKEY_CLASSES_ROOT\\Movarin", false},
        {"root word in other case", L"hkey_current_user\\Software\\Movarin\\D", true},
        {"root word run on", L"HKEY_CURRENT_USERS\\Software\\Movarin\\E", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::unique_ptr<SettingsKey> key = OpenKeyPath(row.path);
        // Open returns non-null for an accepted path and creates the missing keys along it, as the
        // checks after the loop show.
        EXPECT_EQ(row.opens, key->Open() != nullptr);
    }
    EXPECT_TRUE(testreg::KeyExists(HKEY_CURRENT_USER, L"Software\\Movarin\\A\\B"));
    EXPECT_TRUE(testreg::KeyExists(HKEY_LOCAL_MACHINE, L"Software\\Movarin\\C"));
    // A refused path creates no key at all.
    EXPECT_FALSE(testreg::KeyExists(HKEY_CURRENT_USER, L"Software\\Movarin\\E"));
    // The root handle a key object holds is its own: closing it leaves the root usable.
    OpenKeyPath(L"HKEY_CURRENT_USER").reset();
    // HKEY_CURRENT_USER still opens keys after the object has closed its own root handle.
    EXPECT_TRUE(testreg::KeyExists(HKEY_CURRENT_USER, L"Software\\Movarin\\A"));
    // Removes the local-machine keys this test created.
    testreg::DeleteTree(HKEY_LOCAL_MACHINE, L"Software\\Movarin");
}

}  // namespace
