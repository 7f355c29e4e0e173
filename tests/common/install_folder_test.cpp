/*
 * Tests the helpers that place and read files of the install folder: InstallPath joins the
 * registry's "InstallFolder" value with a file name, ReadVersionFile strips a text file down to
 * its version string, and ReadTextFile reads a file as UTF-16 or eight-bit text into an optional
 * wide string. The fixture wipes the launcher's registry tree before each test, so a test sees no
 * folder until it calls SetFolder. The ReadTextFile tests build their files byte by byte in a
 * shared temporary folder and overwrite them row by row.
 */
#include "install_folder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "registry_sandbox.h"
#include "text_file.h"

namespace {

constexpr wchar_t kInstallKey[] = L"Software\\MovarinLauncher\\Launcher";

std::wstring TempFolder() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder = std::wstring(temp) + L"movarin text files";
    // A failure here, such as when the folder is left over from an earlier run, is ignored; later
    // writes into the folder show any real problem.
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

void WriteBytes(const std::wstring& path, const std::vector<BYTE>& bytes) {
    // CREATE_ALWAYS truncates, so an empty vector leaves a file of zero bytes rather than the
    // previous row's content.
    raii::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    DWORD written = 0;
    if (!bytes.empty()) {
        ASSERT_TRUE(WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                              nullptr));
    }
}

class InstallFolderTest : public testing::Test {
protected:
    void SetUp() override { testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\MovarinLauncher"); }
    void SetFolder(const std::wstring& folder) {
        testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"InstallFolder", folder);
    }
    SettingsKey key_{L"Launcher", L"MovarinLauncher"};
};

TEST_F(InstallFolderTest, PathJoinsFolderAndNameWithOneBackslash) {
    SetFolder(L"\\Program Files\\Tilegrid");
    EXPECT_EQ(L"\\Program Files\\Tilegrid\\Click.wav", InstallPath(key_, L"Click.wav"));
    SetFolder(L"\\Program Files\\Tilegrid\\");
    EXPECT_EQ(L"\\Program Files\\Tilegrid\\\\Click.wav", InstallPath(key_, L"Click.wav"))
        << "a trailing backslash is kept and another added";
}

TEST_F(InstallFolderTest, WithoutFolderThePathIsBesideThisModule) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring expected = self;
    // Keeps everything up to and including the last backslash, so "C:\t\run.exe" gives
    // "C:\t\Click.wav".
    expected = expected.substr(0, expected.rfind(L'\\') + 1) + L"Click.wav";
    EXPECT_EQ(expected, InstallPath(key_, L"Click.wav"));
    // An empty value counts the same as no value at all.
    SetFolder(L"");
    EXPECT_EQ(expected, InstallPath(key_, L"Click.wav"));
}

TEST_F(InstallFolderTest, VersionFileLosesSpacesAndLineBreaks) {
    const std::wstring folder = TempFolder();
    // Spaces, CR and LF are all removed, wherever they sit: " 2.4 build\r\n 117\n" gives
    // "2.4build117".
    const std::string content = " 2.4 build\r\n 117\n";
    WriteBytes(folder + L"\\version.txt", std::vector<BYTE>(content.begin(), content.end()));
    SetFolder(folder);
    EXPECT_EQ(L"2.4build117", ReadVersionFile(key_, L"version.txt"));
    // A missing file gives an empty string, not an error.
    EXPECT_EQ(L"", ReadVersionFile(key_, L"absent.txt"));
}

TEST(ReadTextFile, SizesMarksAndModes) {
    const std::wstring folder = TempFolder();
    // "read" separates no value from an empty value: a two-byte UTF-16 file or an empty eight-bit
    // file yields none, while three UTF-16 bytes yield an empty string.
    struct Row {
        const char* what;
        std::vector<BYTE> bytes;
        bool eightBit;
        bool read;
        std::wstring expected;
    } rows[] = {
        {"UTF-16 with mark", {0xFF, 0xFE, 'A', 0, 'b', 0, 0x16, 0x04}, false, true, L"Ab\x0416"},
        {"UTF-16 mark only", {0xFF, 0xFE}, false, false, L""},
        {"UTF-16 of 3 bytes: half a character", {0xFF, 0xFE, 'A'}, false, true, L""},
        // The last byte of an odd size is half a character: dropped, never joined with
        // whatever lies past the data.
        {"UTF-16 of odd size", {0xFF, 0xFE, 'A', 0, 'B'}, false, true, L"A"},
        {"UTF-16 first two bytes skipped unchecked", {'x', 'y', 'A', 0}, false, true, L"A"},
        {"UTF-16 text ends at NUL", {0xFF, 0xFE, 'A', 0, 0, 0, 'B', 0}, false, true, L"A"},
        {"eight-bit of one byte", {'7'}, true, true, L"7"},
        {"eight-bit empty", {}, true, false, L""},
        {"eight-bit ends at NUL", {'1', 0, '2'}, true, true, L"1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        WriteBytes(folder + L"\\probe.txt", r.bytes);
        const auto text = ReadTextFile(folder.c_str(), L"probe.txt", r.eightBit);
        ASSERT_EQ(r.read, text.has_value());
        if (r.read) {
            EXPECT_EQ(r.expected, *text);
        }
    }
}

TEST(ReadTextFile, LimitsAndArguments) {
    const std::wstring folder = TempFolder();
    // One million bytes is the largest size accepted; one byte more is refused in both modes.
    std::vector<BYTE> big(1000000, 'a');
    WriteBytes(folder + L"\\big.txt", big);
    const auto atLimit = ReadTextFile(folder.c_str(), L"big.txt", true);
    ASSERT_TRUE(atLimit.has_value());
    EXPECT_EQ(1000000u, atLimit->size());
    big.push_back('a');
    WriteBytes(folder + L"\\big.txt", big);
    EXPECT_FALSE(ReadTextFile(folder.c_str(), L"big.txt", true).has_value());
    EXPECT_FALSE(ReadTextFile(folder.c_str(), L"big.txt", false).has_value());

    EXPECT_FALSE(ReadTextFile(folder.c_str(), L"absent.txt", true).has_value());
    // Without a folder the name is the whole path.
    WriteBytes(folder + L"\\probe.txt", {'o', 'k'});
    // value_or makes a failed read show up as "-" in the failure message.
    EXPECT_EQ(L"ok", ReadTextFile(nullptr, (folder + L"\\probe.txt").c_str(), true).value_or(L"-"));
    EXPECT_THROW(ReadTextFile(folder.c_str(), nullptr, true), std::invalid_argument);
}

}  // namespace
