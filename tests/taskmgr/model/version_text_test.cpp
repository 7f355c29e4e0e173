// The version text: the product's version file as it is, or the desktop suite's.
#include "core_fixture.h"

#include <cstring>

#include "file_bytes.h"
#include "machine_folder.h"

namespace {

constexpr wchar_t kInstallKey[] = L"Software\\MovarinTaskManager\\TaskManager";

class VersionTextTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"procboard-version";
        CreateDirectoryW(folder_.c_str(), nullptr);
        DeleteFileW((folder_ + L"\\MovarinTaskManagerVersion.bin").c_str());
        DeleteFileW((folder_ + L"\\MovarinDesktopVersion.bin").c_str());
        testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"InstallFolder", folder_);
    }
    void Write(const wchar_t* name, const char* text) {
        raii::UniqueHandle file(CreateFileW((folder_ + L"\\" + name).c_str(), GENERIC_WRITE, 0,
                                            nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        WriteFile(file.get(), text, static_cast<DWORD>(strlen(text)), &written, nullptr);
    }
    std::wstring folder_;
};

TEST_F(VersionTextTest, BlanksAndLineBreaksAreKept) {
    EXPECT_EQ(L"", core_.VersionText());  // no file yet: read again next time
    Write(L"MovarinTaskManagerVersion.bin", "2.4 beta\r\n");
    EXPECT_EQ(L"2.4 beta\r\n", core_.VersionText());
    Write(L"MovarinTaskManagerVersion.bin", "2.5");
    EXPECT_EQ(L"2.4 beta\r\n", core_.VersionText());  // kept once read
}

TEST_F(VersionTextTest, TheDesktopSuitesVersionWhenItIsInstalled) {
    Write(L"MovarinTaskManagerVersion.bin", "2.4");
    Write(L"MovarinDesktopVersion.bin", "Desktop 1.7");
    testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"ProductName", L"Movarin Desktop");
    EXPECT_EQ(L"Desktop 1.7", core_.VersionText());
}

// An install folder outside the device holds no version file of the device's, whatever lies
// there.
TEST_F(VersionTextTest, AnInstallFolderOutsideTheDeviceHoldsNone) {
    MachineFolder machine;
    ASSERT_TRUE(machine.Ready());
    ASSERT_TRUE(WriteFileText(machine.Path(L"MovarinTaskManagerVersion.bin"), "9.9"));
    for (std::wstring folder : machine.Spellings(L"")) {
        SCOPED_TRACE(testing::PrintToString(folder));
        folder.pop_back();  // the folder's name, without the separator after it
        testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"InstallFolder", folder);
        EXPECT_EQ(L"", core_.VersionText());
    }
}

}  // namespace
