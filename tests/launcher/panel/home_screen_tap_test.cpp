// A tap on the launcher panel of the home screen with the touch sounds on: the click goes to
// the device's sound call, as the dialer's does, with the file of the install folder. An action
// that reaches other programs' windows never waits for one that has stopped answering.
#include <atomic>
#include <string>
#include <vector>

#include "device_state/device_section.h"
#include "home_screen_fixture.h"
#include "item_kinds.h"
#include "window_elsewhere.h"

namespace {

using namespace homescreen;

constexpr wchar_t kInstallKey[] = L"Software\\MovarinLauncher\\Launcher";
constexpr wchar_t kInstallFolder[] = L"\\Program Files\\Movarin";

class HomeScreenTapTest : public HomeScreenTest {};

TEST_F(HomeScreenTapTest, AFirstTapClicksThroughTheDevicesSoundCall) {
    testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"InstallFolder", kInstallFolder);
    // With the tap-again rule on, a first tap gives its feedback and starts nothing.
    SetOption(L"DoubleClick", 1);
    SetOption(L"Lines", 1);
    WriteItems(20, Files::kDocuments);
    const std::wstring click = std::wstring(kInstallFolder) + L"\\Click.wav 22002";
    struct Case {
        DWORD sound;
        std::vector<std::wstring> played;
    };
    for (const Case& c : {Case{1, {click}}, Case{0, {}}}) {
        SCOPED_TRACE(testing::Message() << "Sound1 " << c.sound);
        SetOption(L"Sound1", c.sound);
        plugin_ = {};
        home_ = {};
        MakePanel();
        Start();
        device::Section sound(L"Sound");
        sound.Clear();
        // The middle of the first item of the row.
        Touch(kCell / 2, kCell / 2, kMouseDown, 0);
        Touch(kCell / 2, kCell / 2, kMouseUp, 50);
        EXPECT_EQ(c.played, sound.ReadLog(L"Played"));
    }
}

// The call log program's window, which also hears of setting changes.
std::atomic<int> gVolumeNewsHeard{0};
LRESULT CALLBACK CallLogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTINGCHANGE && wParam == 0x3002) ++gVolumeNewsHeard;
    return DefWindowProcW(window, message, wParam, lParam);
}

// The action on an item that reaches another program's window while that program has stopped
// answering: the volume's news goes to every window, the call log's window is shown. The home
// screen's thread does not wait for the program, which gets them once it answers again.
TEST_F(HomeScreenTapTest, AnActionNeverWaitsForAProgramThatStoppedAnswering) {
    WNDCLASSW callLog{};
    callLog.lpfnWndProc = CallLogProc;
    callLog.hInstance = GetModuleHandleW(nullptr);
    callLog.lpszClassName = L"MSClog";
    RegisterClassW(&callLog);
    // The phone library cannot show the missed calls: its program's window is.
    device::Section(L"Phone").WriteDword(L"ShowCallLogResult", DWORD(E_NOTIMPL));
    SetOption(L"Lines", 1);
    struct Case {
        const char* what;
        int kind;
        const wchar_t* file;
        bool (*answered)(HWND callLog);
    } cases[] = {
        {"Volume up", kKindVolumeUp, L"MovarinSoundLevelUp",
         [](HWND) { return gVolumeNewsHeard > 0; }},
        {"Missed calls", kKindMissedCalls, L"MovarinCalls",
         [](HWND window) { return IsWindowVisible(window) != FALSE; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring items = std::wstring(kSettingsPath) + L"\\default";
        testreg::WriteDword(HKEY_CURRENT_USER, (items + L"\\0").c_str(), L"type", DWORD(c.kind));
        testreg::WriteString(HKEY_CURRENT_USER, (items + L"\\0").c_str(), L"file", c.file);
        testreg::WriteDword(HKEY_CURRENT_USER, items.c_str(), L"cnt", 1);
        gVolumeNewsHeard = 0;
        WindowElsewhere log(L"MSClog", L"Phone", 0, true);
        plugin_ = {};
        home_ = {};
        MakePanel();
        Start();
        // Long enough for a wait on it to show, short of the 5 s after which it counts as hung.
        log.StopAnswering(3000);
        const DWORD start = GetTickCount();
        HomePluginEvent action = MakeHomePluginEvent(kHomeEventAction, PanelRect(), TRUE);
        plugin_->OnEvent(&action);
        const DWORD took = GetTickCount() - start;
        log.AnswerAgain();
        // Before: the news waited for every window up to 5 s, and the call log's window was
        // shown only once its program answered.
        EXPECT_LT(took, 500u);
        const DWORD answered = GetTickCount();
        while (!c.answered(log.get()) && GetTickCount() - answered < 5000) Sleep(20);
        EXPECT_TRUE(c.answered(log.get()));
    }
}

}  // namespace
