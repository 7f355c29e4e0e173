// Homeframe.dll through its exports, as regsvr32 drives it: the class rows and the desktop
// marks at registration, and at unregistration the question whose answer decides whether the
// panels' settings go. The question is a real message box, answered from this thread while
// the entry point waits for it on another.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "error_info_text.h"
#include "screen/phone_screen.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "running_program.h"

namespace {

// The class and application ids registration must write; they are compared only as strings.
constexpr wchar_t kClsid[] = L"{C779EA74-4334-4FBF-836F-DA5A39CE4FDE}";
constexpr wchar_t kAppId[] = L"{23A112C5-5FBA-42CF-8B4D-CDBBFC2356DC}";

// The settings keys under HKCU\Software\Movarin that the answer No deletes.
constexpr const wchar_t* kDeletedOnNo[] = {
    L"Desktop",      L"Dialer", L"Launcher", L"TaskManager", L"TaskManagerExcludeList",
    L"MovarinTaskCacheIcon2", L"MovarinTaskCachePath2", L"MovarinTaskCacheTitle2"};
// Registration writes "ProductName" into these keys and unregistration keeps them.
constexpr const wchar_t* kInstallKeys[] = {L"Software\\MovarinDialer\\Dialer",
                                           L"Software\\MovarinLauncher\\Launcher",
                                           L"Software\\MovarinTaskManager\\TaskManager"};
// Registration marks each of these panel keys with "IsDesktop" set to 1.
constexpr const wchar_t* kPanelKeys[] = {L"Software\\Movarin\\Dialer",
                                         L"Software\\Movarin\\Launcher",
                                         L"Software\\Movarin\\TaskManager"};

// A message box inside the phone's screen, with room for all of its text.
testing::AssertionResult ShownWholeOnThePhonesScreen(HWND box) {
    // First check: the box's frame intersected with the screen equals the frame only when no part
    // of the frame sticks out. A frame spanning 0..250 on a screen spanning 0..240 intersects to
    // 0..240, which is not equal, so it fails.
    const RECT screen = PhoneScreenRect();
    RECT frame = {}, inside = {};
    GetWindowRect(box, &frame);
    if (!IntersectRect(&inside, &frame, &screen) || !EqualRect(&inside, &frame))
        return testing::AssertionFailure() << "the box spans " << frame.left << ".." << frame.right
                                           << " of a screen " << screen.left << ".." << screen.right;
    // The control holding the question text. Its rectangle is mapped into the box's client
    // coordinates.
    HWND text = GetDlgItem(box, 0xFFFF);
    RECT shown = {}, client = {};
    GetWindowRect(text, &shown);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&shown), 2);
    GetClientRect(box, &client);
    wchar_t content[256] = {};
    GetWindowTextW(text, content, 256);
    // The text is measured in the control's own font. DT_CALCRECT keeps the width of `shown` and
    // draws nothing; it only sets needed.bottom to the height the word-wrapped text takes.
    raii::WindowDC dc(text);
    raii::SelectObjectScope font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(text, WM_GETFONT, 0, 0)));
    RECT needed = {0, 0, shown.right - shown.left, 0};
    DrawTextW(dc.get(), content, -1, &needed, DT_WORDBREAK | DT_EXPANDTABS | DT_CALCRECT);
    // Fails when the control reaches past the client's right edge or the wrapped text needs more
    // height than the control has.
    if (shown.right > client.right || needed.bottom > shown.bottom - shown.top)
        return testing::AssertionFailure() << "the text needs " << needed.bottom << " pixels, has "
                                           << shown.bottom - shown.top;
    return testing::AssertionSuccess();
}

// Under(L"Desktop") gives "Software\\Movarin\\Desktop".
std::wstring Under(const wchar_t* key) { return std::wstring(L"Software\\Movarin\\") + key; }

class HomeframeLibrary : public testing::Test {
protected:
    // Loads the DLL that sits beside the test binary and owns its handle through library_. The
    // settings and install keys are deleted so that leftovers from earlier runs cannot make a
    // check pass.
    void SetUp() override {
        path_ = testprog::BesideTest(L"Homeframe.dll");
        library_.reset(LoadLibraryW(path_.c_str()));
        ASSERT_TRUE(library_);
        for (const wchar_t* key : kDeletedOnNo)
            testreg::DeleteTree(HKEY_CURRENT_USER, Under(key).c_str());
        for (const wchar_t* key : kInstallKeys) testreg::DeleteTree(HKEY_CURRENT_USER, key);
    }

    // The export is looked up by name on every call; a missing export returns E_NOTIMPL without
    // calling anything.
    HRESULT Call(const char* entry) {
        auto function = reinterpret_cast<HRESULT(WINAPI*)()>(GetProcAddress(library_.get(), entry));
        return function ? function() : E_NOTIMPL;
    }

    // Runs DllUnregisterServer and answers its question with `answer`; the question's text.
    std::wstring UnregisterAnswering(int answer, HRESULT* result) {
        HRESULT hr = E_UNEXPECTED;
        // The entry point runs on its own thread because its message box blocks that thread until
        // answered; this thread looks for the box and answers it.
        std::thread entry([&] { hr = Call("DllUnregisterServer"); });
        std::wstring question;
        HWND box = nullptr;
        const DWORD start = GetTickCount();
        // Polls every 20 ms for up to 10000 ms; the unsigned subtraction stays right even when
        // GetTickCount wraps. If no box appears, the question stays empty and join still waits for
        // the entry point to finish.
        while (!box && GetTickCount() - start < 10000) {
            // "#32770" is the window class of message boxes; the box is found by its caption.
            box = FindWindowW(L"#32770", L"Movarin Desktop");
            if (!box) Sleep(20);
        }
        if (box) {
            wchar_t text[256] = {};
            GetDlgItemTextW(box, 0xFFFF, text, 256);
            question = text;
            EXPECT_TRUE(ShownWholeOnThePhonesScreen(box));
            EXPECT_NE(nullptr, GetDlgItem(box, IDYES));
            EXPECT_NE(nullptr, GetDlgItem(box, IDNO));
            // Posting the answer as WM_COMMAND closes the box as if that button had been pressed.
            PostMessageW(box, WM_COMMAND, answer, 0);
        }
        // hr is written on the entry point's thread, so it is read only after join.
        entry.join();
        *result = hr;
        return question;
    }

    // Gives every key that No deletes a value, adds a sibling key under Software\Movarin that must
    // survive, and writes "ProductName" into each install key.
    void SeedSettings() {
        for (const wchar_t* key : kDeletedOnNo)
            testreg::WriteDword(HKEY_CURRENT_USER, Under(key).c_str(), L"seed", 1);
        testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\Other", L"seed", 1);
        for (const wchar_t* key : kInstallKeys)
            testreg::WriteString(HKEY_CURRENT_USER, key, L"ProductName", L"Movarin Desktop");
    }

    std::wstring path_;
    raii::UniqueModule library_;
};

TEST_F(HomeframeLibrary, RegistrationWritesTheClassRowsThenMarksThePanels) {
    // A value the launcher already holds; registration must leave it in place.
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\Launcher", L"cfgid", 7);
    ASSERT_EQ(S_OK, Call("DllRegisterServer"));

    const std::wstring clsidKey = std::wstring(L"CLSID\\") + kClsid;
    struct Row {
        std::wstring key, name, data;
    } rows[] = {
        {L"Homeframe.HomeframeHome.1", L"", L"HomeframeHome Class"},
        {L"Homeframe.HomeframeHome.1\\CLSID", L"", kClsid},
        {L"Homeframe.HomeframeHome", L"", L"HomeframeHome Class"},
        {L"Homeframe.HomeframeHome\\CLSID", L"", kClsid},
        {L"Homeframe.HomeframeHome\\CurVer", L"", L"Homeframe.HomeframeHome.1"},
        {clsidKey, L"", L"HomeframeHome Class"},
        {clsidKey, L"AppID", kAppId},
        {clsidKey + L"\\ProgID", L"", L"Homeframe.HomeframeHome.1"},
        {clsidKey + L"\\VersionIndependentProgID", L"", L"Homeframe.HomeframeHome"},
        {clsidKey + L"\\InprocServer32", L"", path_},
        {clsidKey + L"\\InprocServer32", L"ThreadingModel", L"Free"},
        {clsidKey + L"\\TypeLib", L"", L"{A61BE3C3-E025-46B1-B49E-80A430C6F4FD}"},
        {std::wstring(L"AppID\\") + kAppId, L"", L"Homeframe"},
        {L"AppID\\Homeframe.DLL", L"AppID", kAppId},
    };
    // Each row is read from HKEY_CLASSES_ROOT with "<absent>" as the fallback, so a missing value
    // shows clearly in the failure. The InprocServer32 default must be the path this test loaded.
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.key << " " << row.name);
        EXPECT_EQ(row.data, testreg::ReadString(HKEY_CLASSES_ROOT, row.key.c_str(),
                                                row.name.c_str(), L"<absent>"));
    }
    EXPECT_TRUE(testreg::KeyExists(HKEY_CLASSES_ROOT, (clsidKey + L"\\Programmable").c_str()));
    EXPECT_TRUE(testreg::KeyExists(
        HKEY_CLASSES_ROOT, L"TypeLib\\{A61BE3C3-E025-46B1-B49E-80A430C6F4FD}"));

    for (const wchar_t* key : kInstallKeys)
        EXPECT_EQ(L"Movarin Desktop", testreg::ReadString(HKEY_CURRENT_USER, key, L"ProductName"));
    for (const wchar_t* key : kPanelKeys)
        EXPECT_EQ(1u, testreg::ReadDword(HKEY_CURRENT_USER, key, L"IsDesktop", 0));
    // What the panels kept there stays.
    EXPECT_EQ(7u, testreg::ReadDword(HKEY_CURRENT_USER, L"Software\\Movarin\\Launcher", L"cfgid", 0));
}

// A mark that cannot be written (the user may not write the dialer's install key) fails the
// registration with the key and the reason, after every other mark was written; once the key
// can be written, registering succeeds.
TEST_F(HomeframeLibrary, RegistrationWhoseMarkCannotBeWrittenFailsWithTheReason) {
    // The dialer's install key is made read-only. SetErrorInfo with null clears any earlier error
    // info, so the text read below comes from this call.
    ASSERT_TRUE(testreg::SetKeyWritable(HKEY_CURRENT_USER, kInstallKeys[0], false));
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), Call("DllRegisterServer"));
    const std::wstring text = TakeErrorInfoText();
    // A find result of 0 means the text begins with this prefix; the reason that follows it is not
    // compared.
    EXPECT_EQ(0u, text.find(L"Movarin Desktop could not write \"ProductName\" into "
                            L"HKEY_CURRENT_USER\\Software\\MovarinDialer\\Dialer: "))
        << testing::PrintToString(text);
    // The blocked key has no value, while the next install key and all three panel marks were
    // written, so the failure did not stop the marks that followed it.
    EXPECT_EQ(L"<absent>",
              testreg::ReadString(HKEY_CURRENT_USER, kInstallKeys[0], L"ProductName", L"<absent>"));
    EXPECT_EQ(L"Movarin Desktop",
              testreg::ReadString(HKEY_CURRENT_USER, kInstallKeys[1], L"ProductName"));
    for (const wchar_t* key : kPanelKeys)
        EXPECT_EQ(1u, testreg::ReadDword(HKEY_CURRENT_USER, key, L"IsDesktop", 0));

    // With the key writable again, the same registration succeeds and writes the missing value.
    ASSERT_TRUE(testreg::SetKeyWritable(HKEY_CURRENT_USER, kInstallKeys[0], true));
    EXPECT_EQ(S_OK, Call("DllRegisterServer"));
    EXPECT_EQ(L"Movarin Desktop",
              testreg::ReadString(HKEY_CURRENT_USER, kInstallKeys[0], L"ProductName"));
}

TEST_F(HomeframeLibrary, UnregistrationAnsweredYesKeepsEverySetting) {
    // Registering first gives unregistration class rows to remove.
    ASSERT_EQ(S_OK, Call("DllRegisterServer"));
    SeedSettings();
    HRESULT result = E_UNEXPECTED;
    EXPECT_EQ(L"Do you want to keep options and contact list in memory?",
              UnregisterAnswering(IDYES, &result));
    EXPECT_EQ(S_OK, result);
    // The class rows are removed whatever the answer is.
    EXPECT_FALSE(testreg::KeyExists(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + kClsid).c_str()));
    EXPECT_FALSE(testreg::KeyExists(HKEY_CLASSES_ROOT, L"Homeframe.HomeframeHome"));
    for (const wchar_t* key : kDeletedOnNo) {
        SCOPED_TRACE(testing::Message() << key);
        EXPECT_TRUE(testreg::KeyExists(HKEY_CURRENT_USER, Under(key).c_str()));
    }
}

TEST_F(HomeframeLibrary, UnregistrationAnsweredNoDeletesThePanelsSettingsNotTheInstallKeys) {
    ASSERT_EQ(S_OK, Call("DllRegisterServer"));
    SeedSettings();
    HRESULT result = E_UNEXPECTED;
    // The question's text is not checked here; only the keys that remain are.
    UnregisterAnswering(IDNO, &result);
    EXPECT_EQ(S_OK, result);
    EXPECT_FALSE(testreg::KeyExists(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + kClsid).c_str()));
    for (const wchar_t* key : kDeletedOnNo) {
        SCOPED_TRACE(testing::Message() << key);
        EXPECT_FALSE(testreg::KeyExists(HKEY_CURRENT_USER, Under(key).c_str()));
    }
    // The company key, what else it holds and the install keys with "ProductName" stay.
    EXPECT_EQ(1u, testreg::ReadDword(HKEY_CURRENT_USER, L"Software\\Movarin\\Other", L"seed", 0));
    for (const wchar_t* key : kInstallKeys)
        EXPECT_EQ(L"Movarin Desktop", testreg::ReadString(HKEY_CURRENT_USER, key, L"ProductName"));
}

}  // namespace
