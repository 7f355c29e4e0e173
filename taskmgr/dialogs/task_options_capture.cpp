// The options dialog's capture of the Alt+Tab button: for ten seconds the dialog holds the
// application buttons as hot keys, tells the panel to stop switching ("AltTabDisabled"), and
// takes the first key, key release or hot key it sees as the button.
#include "task_options_dialog.h"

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

void TaskOptionsDialog::OnCapture() {
    if (!model_) return;
    if (Capturing())
        StopKeyCapture();
    else
        StartKeyCapture();
    ShowCaptureText();
}

void TaskOptionsDialog::StartKeyCapture() {
    // The panel stops switching while this stamp is fresh. Without it, or without a cleared
    // report, the capture would take the panel's switch or an old report for the button.
    LONG error = key_->SetDWORD(L"LastHotKey", 0);
    if (error == ERROR_SUCCESS) error = key_->SetDWORD(L"AltTabDisabled", seams::TickCount());
    if (error != ERROR_SUCCESS) {
        ReportFailure(L"The Alt+Tab button cannot be captured: the panel could not be told: " +
                      WriteErrorText(error));
        return;
    }
    countdown_ = kCaptureSeconds;
    // A button that the panel holds as its Alt+Tab key cannot be registered here; the panel
    // reports its press through "LastHotKey" instead.
    for (int i = 0; i < kAppButtons; ++i)
        RegisterHotKey(m_hWnd, kCaptureHotKeyFirst + i, MOD_WIN, kFirstAppButton + i);
}

void TaskOptionsDialog::StopKeyCapture(bool report) {
    countdown_ = 0;
    for (int i = 0; i < kAppButtons; ++i) UnregisterHotKey(m_hWnd, kCaptureHotKeyFirst + i);
    const LONG error = key_->SetDWORD(L"AltTabDisabled", 0);
    if (error != ERROR_SUCCESS && report)
        ReportFailure(L"The panel could not be told that the capture ended (" +
                      WriteErrorText(error) + L"); it switches again within 100 seconds.");
}

void TaskOptionsDialog::ShowCaptureText() {
    std::wstring text;
    if (Capturing()) {
        const std::wstring format = LoadTranslatedString(IDS_TASK_CAPTURING, key_);
        wchar_t buffer[512] = {};
        _snwprintf(buffer, 511, format.c_str(), countdown_);
        text = buffer;
    } else {
        text = Translate(key_, IDD_TASK_OPTIONS, IDC_TASK_CAPTURE, captureText_.c_str());
    }
    SetDlgItemTextW(m_hWnd, IDC_TASK_CAPTURE, text.c_str());
}

void TaskOptionsDialog::SelectAltTabKey(DWORD key) {
    HWND list = GetDlgItem(IDC_TASK_ALT_TAB);
    const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (static_cast<DWORD>(::SendMessageW(list, LB_GETITEMDATA, i, 0)) == key) {
            ::SendMessageW(list, LB_SETCURSEL, i, 0);
            return;
        }
    }
}

BOOL TaskOptionsDialog::PreTranslateMessage(MSG* msg) {
    if (Capturing()) {
        DWORD key = 0;
        bool taken = true;
        switch (msg->message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
            key = static_cast<DWORD>(msg->wParam);
            break;
        case WM_HOTKEY:
            key = HIWORD(msg->lParam);
            break;
        default:
            taken = false;
            break;
        }
        if (taken) {
            SelectAltTabKey(key);
            StopKeyCapture();
            ShowCaptureText();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}
