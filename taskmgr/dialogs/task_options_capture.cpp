#include "task_options_capture.h"

#include "dialog_controls.h"
#include "screen/system_message.h"
#include "settings_key.h"
#include "task_dialog_ids.h"
#include "test_hooks/tick_source.h"
#include "translation.h"

namespace {

constexpr int kCaptureSeconds = 10;
// The hot keys of a capture: one per application button, on the dialog window.
constexpr int kCaptureHotKeyFirst = 0x10C1;
constexpr UINT kFirstAppButton = 193;  // VK_APP1
constexpr int kAppButtons = 6;

}  // namespace

AltTabCapture::AltTabCapture(HWND dialog, SettingsKey& key, Report report)
    : dialog_(dialog),
      key_(key),
      report_(std::move(report)),
      buttonText_(ControlText(dialog, IDC_TASK_CAPTURE)) {}

void AltTabCapture::Toggle() {
    if (Capturing())
        Stop();
    else
        Start();
    ShowText();
}

void AltTabCapture::Start() {
    // The panel stops switching while this stamp is fresh. Without it, or without a cleared
    // report, the capture would take the panel's switch or an old report for the button.
    LONG error = key_.SetDWORD(L"LastHotKey", 0);
    if (error == ERROR_SUCCESS) error = key_.SetDWORD(L"AltTabDisabled", seams::TickCount());
    if (error != ERROR_SUCCESS) {
        report_(L"The Alt+Tab button cannot be captured: the panel could not be told: " +
                SystemErrorText(static_cast<DWORD>(error)));
        return;
    }
    countdown_ = kCaptureSeconds;
    // A button that the panel holds as its Alt+Tab key cannot be registered here; the panel
    // reports its press through "LastHotKey" instead.
    for (int i = 0; i < kAppButtons; ++i)
        RegisterHotKey(dialog_, kCaptureHotKeyFirst + i, MOD_WIN, kFirstAppButton + i);
}

void AltTabCapture::Stop(bool report) {
    countdown_ = 0;
    for (int i = 0; i < kAppButtons; ++i) UnregisterHotKey(dialog_, kCaptureHotKeyFirst + i);
    const LONG error = key_.SetDWORD(L"AltTabDisabled", 0);
    if (error != ERROR_SUCCESS && report)
        report_(L"The panel could not be told that the capture ended (" +
                SystemErrorText(static_cast<DWORD>(error)) +
                L"); it switches again within 100 seconds.");
}

void AltTabCapture::Tick() {
    if (!Capturing()) return;
    --countdown_;
    // The panel saw its own Alt+Tab button pressed: that button is the answer.
    const DWORD seen = key_.GetDWORD(L"LastHotKey", 0);
    if (seen != 0) {
        countdown_ = 0;
        SelectKey(seen);
    }
    if (countdown_ == 0) Stop();
    ShowText();
}

bool AltTabCapture::Take(const MSG& msg) {
    if (!Capturing()) return false;
    DWORD key = 0;
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
        key = static_cast<DWORD>(msg.wParam);
        break;
    case WM_HOTKEY:
        key = HIWORD(msg.lParam);
        break;
    default:
        return false;
    }
    SelectKey(key);
    Stop();
    ShowText();
    return true;
}

void AltTabCapture::ShowText() {
    std::wstring text;
    if (Capturing()) {
        const std::wstring format = LoadTranslatedString(IDS_TASK_CAPTURING, &key_);
        wchar_t buffer[512] = {};
        _snwprintf(buffer, 511, format.c_str(), countdown_);
        text = buffer;
    } else {
        text = Translate(&key_, IDD_TASK_OPTIONS, IDC_TASK_CAPTURE, buttonText_.c_str());
    }
    SetDlgItemTextW(dialog_, IDC_TASK_CAPTURE, text.c_str());
}

void AltTabCapture::SelectKey(DWORD key) {
    HWND list = GetDlgItem(dialog_, IDC_TASK_ALT_TAB);
    const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (static_cast<DWORD>(::SendMessageW(list, LB_GETITEMDATA, i, 0)) == key) {
            ::SendMessageW(list, LB_SETCURSEL, i, 0);
            return;
        }
    }
}
