#include "task_options_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>
#include <iterator>

#include "battery_tracker.h"
#include "change_not_counted.h"
#include "language_list.h"
#include "dialog_controls.h"
#include "dialog_frame.h"
#include "dialog_guard.h"
#include "exception.h"
#include "home_scheme_edit.h"
#include "platform_type.h"
#include "program_start.h"
#include "screen/system_message.h"
#include "settings_key.h"
#include "shell.h"
#include "task_dialog_ids.h"
#include "task_options_model.h"
#include "test_hooks/test_seams.h"
#include "test_hooks/tick_source.h"
#include "today_installer.h"
#include "translation.h"

namespace {

constexpr UINT_PTR kGuardTimer = 100;

struct ListEntry {
    UINT stringId;
    DWORD data;
};

constexpr ListEntry kLanguages[] = {
    {IDS_TASK_LANG_ENGLISH, 1033},    {IDS_TASK_LANG_RUSSIAN, 1049},
    {IDS_TASK_LANG_FRENCH, 1036},     {IDS_TASK_LANG_CHINESE, 1028},
    {IDS_TASK_LANG_GERMAN, 1031},     {IDS_TASK_LANG_ITALIAN, 1040},
    {IDS_TASK_LANG_PORTUGUESE, 1046}, {IDS_TASK_LANG_JAPANESE, 1041},
    {IDS_TASK_LANG_SPANISH, 1034},    {IDS_TASK_LANG_GREEK, 1032},
    {IDS_TASK_LANG_KOREAN, 1042},
};

constexpr ListEntry kAltTabKeys[] = {
    {IDS_TASK_KEY_NONE, 0},      {IDS_TASK_KEY_BUTTON1, 193}, {IDS_TASK_KEY_BUTTON2, 194},
    {IDS_TASK_KEY_BUTTON3, 195}, {IDS_TASK_KEY_BUTTON4, 196}, {IDS_TASK_KEY_BUTTON5, 197},
    {IDS_TASK_KEY_BUTTON6, 198},
};

constexpr UINT kTranslatedControls[] = {IDC_TASK_SMALL_ICONS,    IDC_TASK_LANGUAGE_LABEL,
                                        IDC_TASK_EXCLUDED_LABEL, IDC_TASK_AUTO_BATTERY,
                                        IDC_TASK_BATTERY_LABEL,  IDC_TASK_CAPTURE};

// The controls in template order; the Alt+Tab rows are hidden on a Smartphone, and everything
// from "Small icons" down then moves up into their place.
constexpr int kLayoutControls[] = {
    IDC_TASK_LANGUAGE_LABEL, IDC_TASK_LANGUAGE,     IDC_TASK_LANGUAGE_SPIN,
    IDC_TASK_ALT_TAB_LABEL,  IDC_TASK_ALT_TAB,      IDC_TASK_ALT_TAB_SPIN,
    IDC_TASK_CAPTURE,        IDC_TASK_SMALL_ICONS,  IDC_TASK_BATTERY_LABEL,
    IDC_TASK_BATTERY_MINUTES, IDC_TASK_BATTERY_SPIN, IDC_TASK_AUTO_BATTERY,
    IDC_TASK_EXCLUDED_LABEL, IDC_TASK_EXCLUDED};
constexpr size_t kFirstMovedControl = 7;  // IDC_TASK_SMALL_ICONS
constexpr int kAltTabControls[] = {IDC_TASK_ALT_TAB_LABEL, IDC_TASK_ALT_TAB,
                                   IDC_TASK_ALT_TAB_SPIN, IDC_TASK_CAPTURE};
// Lists and the up-down at their right end.
constexpr int kSpinPairs[][2] = {{IDC_TASK_LANGUAGE, IDC_TASK_LANGUAGE_SPIN},
                                 {IDC_TASK_ALT_TAB, IDC_TASK_ALT_TAB_SPIN},
                                 {IDC_TASK_BATTERY_MINUTES, IDC_TASK_BATTERY_SPIN}};

int SpinOf(int id) {
    for (const auto& pair : kSpinPairs)
        if (pair[0] == id) return pair[1];
    return 0;
}
bool IsSpin(int id) {
    for (const auto& pair : kSpinPairs)
        if (pair[1] == id) return true;
    return false;
}
bool IsAltTabControl(int id) {
    return std::find(std::begin(kAltTabControls), std::end(kAltTabControls), id) !=
           std::end(kAltTabControls);
}

// The install key of the task manager, which holds "InstallFolder" and "ProductName".
SettingsKey ProductKey() { return SettingsKey(L"TaskManager", L"MovarinTaskManager"); }

// What a failure says of itself, for the person.
std::wstring ReasonOf(const std::exception& e) {
    const std::string what = e.what();
    return std::wstring(what.begin(), what.end());
}

}  // namespace

BEGIN_MESSAGE_MAP(TaskOptionsDialog, CDialog)
    ON_MESSAGE(WM_TIMER, OnTimerMessage)
    ON_MESSAGE(ExcludedProgramList::kRowsChanged, OnRowsChangedMessage)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
    ON_MESSAGE(WM_DESTROY, OnDestroyMessage)
    ON_COMMAND(IDC_TASK_CAPTURE, OnCapture)
    ON_COMMAND(IDM_TASK_ABOUT, OnAbout)
    ON_COMMAND(IDM_TASK_DESKTOP, OnDesktopOptions)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TASK_LANGUAGE_SPIN, OnLanguageSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TASK_ALT_TAB_SPIN, OnAltTabSpin)
    ON_NOTIFY(LVN_GETDISPINFOW, IDC_TASK_EXCLUDED, OnExcludedDisplayInfo)
    ON_NOTIFY(NM_CLICK, IDC_TASK_EXCLUDED, OnExcludedClick)
    ON_NOTIFY(LVN_KEYDOWN, IDC_TASK_EXCLUDED, OnExcludedKeyDown)
END_MESSAGE_MAP()

TaskOptionsDialog::TaskOptionsDialog(TaskOptionsModel* model)
    : CDialog(IDD_TASK_OPTIONS, nullptr), model_(model) {}

BOOL TaskOptionsDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_UPDOWN_CLASS | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    for (size_t i = 0; i < std::size(kLayoutControls); ++i)
        GetControlRect(kLayoutControls[i], &templateRects_[i], m_hWnd);
    templateTaken_ = true;
    if (!model_) return TRUE;

    key_ = &model_->Settings();
    // Before the texts are translated: the capture keeps its button's own text.
    capture_ = std::make_unique<AltTabCapture>(
        m_hWnd, *key_, [this](const std::wstring& text) { ReportFailure(text); });
    programs_ = std::make_unique<ExcludedProgramList>(m_hWnd, *model_);
    HCURSOR cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    // A dialog that could not show what is stored must not store what it shows: the person is
    // told why, and it closes having written nothing.
    try {
        InitSettings();
        ready_ = true;
    } catch (const CException& e) {
        ReportFailure(L"The options could not be shown: " + e.Message());
        EndDialog(IDABORT);
    } catch (const std::exception& e) {
        ReportFailure(L"The options could not be shown: " + ReasonOf(e));
        EndDialog(IDABORT);
    }
    SetCursor(cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

void TaskOptionsDialog::InitSettings() {
    StampDialogGuard(*key_, GuardedDialog::TaskManagerOptions, m_hWnd);
    menuBar_ = InitFullScreenDialog(m_hWnd, IDR_MENUBAR_TASK_OPTIONS, FALSE);
    SetMenuBarButtonText(key_, menuBar_, IDOK, IDS_TASK_OK);
    Layout();

    HWND list = GetDlgItem(IDC_TASK_EXCLUDED);
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES);
    RECT client = {};
    ::GetClientRect(list, &client);
    std::wstring title = Translate(key_, 0, 0, L"Excluded tasks");
    LVCOLUMNW column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = LVCFMT_LEFT;
    column.cx = client.right;
    column.pszText = &title[0];
    ListView_InsertColumn(list, 0, &column);

    const int platform = GetPlatformType();
    if (platform & kPocketPC) {
        languageKeys_ =
            std::make_unique<CListBoxKeys>(IDC_TASK_SMALL_ICONS, IDC_TASK_EXCLUDED);
        languageKeys_->SubclassWindow(GetDlgItem(IDC_TASK_LANGUAGE));
        altTabKeys_ =
            std::make_unique<CListBoxKeys>(IDC_TASK_EXCLUDED, IDC_TASK_AUTO_BATTERY);
        altTabKeys_->SubclassWindow(GetDlgItem(IDC_TASK_ALT_TAB));
    }
    if (platform & kSmartphone) {
        HomeInstaller record(kTaskManagerInstaller);
        // Asked only where the install can put the panel: not under the sliding-panel home,
        // which the install keeps off, and not over a scheme that cannot be read.
        if (!IsCHomeActive(record) && ApplyHomeScheme(record, 1, 0, nullptr, 0) == 1) {
            const std::wstring question = LoadTranslatedString(IDS_TASK_NOT_ON_HOME, key_);
            SetCursor(LoadCursorW(nullptr, IDC_ARROW));
            SchemeFailure why;
            if (seams::ShowMessageBox(m_hWnd, question.c_str(), L"Movarin Manager",
                                      MB_YESNO | MB_ICONQUESTION) == IDYES &&
                FAILED(InstallOnHome(record, nullptr, &why))) {
                ReportFailure(L"Movarin Manager was not put on the home screen: " + why.text);
            }
        }
    }
    FillValues();
    FillLists();
    for (UINT id : kTranslatedControls)
        SetDlgItemTranslated(key_, m_hWnd, IDD_TASK_OPTIONS, id);
    // The dialog shows first; the programs are listed right after, whatever their number.
    SetTimer(kListTimer, 1);
    SetTimer(kGuardTimer, kGuardPeriodMs);
    PrepareMenu();
    shown_ = Shown();
}

void TaskOptionsDialog::FillValues() {
    SendDlgItemMessageW(m_hWnd, IDC_TASK_BATTERY_SPIN, UDM_SETRANGE32, 0, kMaxBatteryMinutes);
    CheckDlgButton(m_hWnd, IDC_TASK_SMALL_ICONS,
                   model_->IconIsSmall() ? BST_CHECKED : BST_UNCHECKED);
    const DWORD autoBattery = key_->GetDWORD(L"IsAutoBattery", model_->BatteryReportsDetails());
    CheckDlgButton(m_hWnd, IDC_TASK_AUTO_BATTERY, autoBattery ? BST_CHECKED : BST_UNCHECKED);
    const DWORD minutes = std::min(
        key_->GetDWORD(L"BatteryMinutes", model_->FullBatteryMinutes()), kMaxBatteryMinutes);
    SetDlgItemInt(m_hWnd, IDC_TASK_BATTERY_MINUTES, minutes, FALSE);
}

// The running programs and those hidden that do not run, listed once the dialog shows: reading
// a long exclusion list takes its time, which the dialog does not wait for.
void TaskOptionsDialog::ListPrograms() {
    // Rows fetch small icons for the list below, whatever the panel shows.
    model_->SetSmallIconsForced(true);
    // Without the hidden programs that do not run the rest of the dialog still serves; the
    // person is told what is missing.
    try {
        model_->AddExcludedPrograms();
    } catch (const CException& e) {
        ReportFailure(L"The hidden programs could not all be listed: " + e.Message());
    } catch (const std::exception& e) {
        ReportFailure(L"The hidden programs could not all be listed: " + ReasonOf(e));
    }
    programs_->Fill();
}

void TaskOptionsDialog::FillLists() {
    const DWORD language = LanguageId(key_);
    for (const ListEntry& entry : kLanguages)
        ListBoxAddResString(key_, m_hWnd, IDC_TASK_LANGUAGE, entry.stringId, entry.data,
                            entry.data == language);
    const DWORD hotKey = key_->GetDWORD(L"HotKey", 0);
    for (const ListEntry& entry : kAltTabKeys)
        ListBoxAddResString(key_, m_hWnd, IDC_TASK_ALT_TAB, entry.stringId, entry.data,
                            entry.data == hotKey);
    for (int spin : {IDC_TASK_LANGUAGE_SPIN, IDC_TASK_ALT_TAB_SPIN}) {
        // These up-downs only signal a step; the list holds the value.
        SendDlgItemMessageW(m_hWnd, spin, UDM_SETRANGE32, 0, 100);
        SendDlgItemMessageW(m_hWnd, spin, UDM_SETPOS32, 0, 50);
    }
}

void TaskOptionsDialog::PrepareMenu() {
    HMENU menu = menuBar_ ? reinterpret_cast<HMENU>(
                                ::SendMessageW(menuBar_, SHCMBM_GETSUBMENU, 0, IDM_TASK_MENU))
                          : nullptr;
    const std::wstring product = ProductKey().GetString(L"ProductName", L"");
    if (menu && product.empty())
        DeleteMenu(menu, IDM_TASK_DESKTOP, MF_BYCOMMAND);
    else if (menu)
        ModifyMenuW(menu, IDM_TASK_DESKTOP, MF_BYCOMMAND | MF_STRING, IDM_TASK_DESKTOP,
                    product.c_str());
    SetMenuBarButtonText(key_, menuBar_, IDM_TASK_MENU, IDS_TASK_MENU);
    for (UINT command : {IDM_TASK_DESKTOP, IDM_TASK_ABOUT})
        SetMenuItemTranslated(key_, menu, IDR_MENUBAR_TASK_OPTIONS, command);
}

void TaskOptionsDialog::Layout() {
    RECT client = {};
    if (!templateTaken_ || !::GetClientRect(m_hWnd, &client)) return;
    const int left = client.left + 2;
    const int right = client.right - 2;
    const bool smartphone = !(GetPlatformType() & kPocketPC);
    // On a Smartphone the Alt+Tab rows give up their height.
    const int shift =
        smartphone ? templateRects_[kFirstMovedControl].top - templateRects_[3].top : 0;
    for (size_t i = 0; i < std::size(kLayoutControls); ++i) {
        const int id = kLayoutControls[i];
        if (smartphone && IsAltTabControl(id)) {
            ShowControl(id, SW_HIDE, m_hWnd);
            continue;
        }
        if (IsSpin(id)) continue;  // placed with its list
        const RECT& t = templateRects_[i];
        const int top = t.top - (i >= kFirstMovedControl ? shift : 0);
        int bottom = id == IDC_TASK_EXCLUDED ? client.bottom : top + (t.bottom - t.top);
        if (id == IDC_TASK_LANGUAGE || id == IDC_TASK_ALT_TAB)
            bottom = top + WholeEntriesHeight(GetDlgItem(id), bottom - top);
        int listRight = right;
        if (const int spin = SpinOf(id)) {
            RECT spinRect = {};
            GetControlRect(spin, &spinRect, m_hWnd);
            const int spinWidth = spinRect.right - spinRect.left;
            listRight = right - spinWidth;
            MoveControl(spin, listRight, top, right, bottom, m_hWnd);
        }
        MoveControl(id, left, top, listRight, bottom, m_hWnd);
    }
    FitExcludedList(m_hWnd);
}

// The most whole entries of a list box that `height` holds with the list's frame, at least
// one: no sliver of a further entry shows under the last.
int TaskOptionsDialog::WholeEntriesHeight(HWND listBox, int height) {
    const int entry = static_cast<int>(::SendMessageW(listBox, LB_GETITEMHEIGHT, 0, 0));
    RECT window = {}, client = {};
    if (entry <= 0 || !::GetWindowRect(listBox, &window) || !::GetClientRect(listBox, &client))
        return height;
    const int frame = (window.bottom - window.top) - client.bottom;
    return frame + entry * std::max(1, (height - frame) / entry);
}

LRESULT TaskOptionsDialog::OnSizeMessage(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CDialog::DefWindowProc(WM_SIZE, wParam, lParam);
    Layout();
    return result;
}

void TaskOptionsDialog::OnLanguageSpin(NMHDR* header, LRESULT* result) {
    SpinListFromUpDown(GetDlgItem(IDC_TASK_LANGUAGE), header, result);
}

void TaskOptionsDialog::OnAltTabSpin(NMHDR* header, LRESULT* result) {
    SpinListFromUpDown(GetDlgItem(IDC_TASK_ALT_TAB), header, result);
}

LRESULT TaskOptionsDialog::OnTimerMessage(WPARAM wParam, LPARAM lParam) {
    if (wParam == kListTimer) {
        KillTimer(kListTimer);
        ListPrograms();
        return 0;
    }
    if (wParam == ExcludedProgramList::kFillTimer && programs_) {
        programs_->OnFillTimer();
        return 0;
    }
    if (wParam != kGuardTimer || !key_) return CDialog::DefWindowProc(WM_TIMER, wParam, lParam);
    StampDialogGuard(*key_, GuardedDialog::TaskManagerOptions, m_hWnd);
    capture_->Tick();
    return 0;
}

LRESULT TaskOptionsDialog::OnRowsChangedMessage(WPARAM, LPARAM) {
    if (programs_) programs_->OnRowsChanged();
    return 0;
}

void TaskOptionsDialog::OnExcludedDisplayInfo(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (programs_) programs_->OnDisplayInfo(header, result);
}

void TaskOptionsDialog::OnExcludedClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (programs_) programs_->OnClick(header, result);
}

void TaskOptionsDialog::OnExcludedKeyDown(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (programs_) programs_->OnKeyDown(header, result);
}

void TaskOptionsDialog::OnCapture() {
    if (capture_) capture_->Toggle();
}

BOOL TaskOptionsDialog::PreTranslateMessage(MSG* msg) {
    if (capture_ && msg && capture_->Take(*msg)) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

LRESULT TaskOptionsDialog::OnDestroyMessage(WPARAM wParam, LPARAM lParam) {
    if (programs_) programs_->EndFill();
    if (key_) {
        ClearDialogGuard(*key_, GuardedDialog::TaskManagerOptions);
        // Left capturing, the panel would not switch for 100 seconds. The window is going, so
        // a failure is told to nobody: the panel's wait then runs out by itself.
        if (capture_->Capturing()) capture_->Stop(false);
    }
    return CDialog::DefWindowProc(WM_DESTROY, wParam, lParam);
}

// ---- Saving --------------------------------------------------------------------------------

void TaskOptionsDialog::OnOK() {
    // A save that failed keeps the dialog open: the person was told why, and may try again or
    // leave with Back.
    if (!Save()) return;
    CDialog::OnOK();
}

// Cancel and the Back key save as OK does; a failure is told, and the dialog goes all the
// same, as the person asked.
void TaskOptionsDialog::OnCancel() {
    Save();
    CDialog::OnCancel();
}

bool TaskOptionsDialog::Save() {
    if (!model_) return true;
    if (capture_->Capturing()) capture_->Stop();
    return !ready_ || SaveSettings();
}

TaskOptionsDialog::ShownSettings TaskOptionsDialog::Shown() const {
    ShownSettings shown;
    shown.small = IsDlgButtonChecked(m_hWnd, IDC_TASK_SMALL_ICONS) == BST_CHECKED;
    shown.autoBattery = IsDlgButtonChecked(m_hWnd, IDC_TASK_AUTO_BATTERY) == BST_CHECKED;
    // The edit takes any number of digits; the up-down's range is what the tracker allows.
    shown.minutes = std::min<DWORD>(
        GetDlgItemInt(m_hWnd, IDC_TASK_BATTERY_MINUTES, nullptr, FALSE), kMaxBatteryMinutes);
    shown.language = ListBoxSelectedData(m_hWnd, IDC_TASK_LANGUAGE);
    // A stored key the list does not offer selects nothing: it stays as it is.
    shown.hotKey = ListBoxSelectedData(m_hWnd, IDC_TASK_ALT_TAB);
    return shown;
}

// Only what the person changed since the dialog showed it is stored, each value onto what is
// stored now (written only where it differs): another program may have stored the others
// meanwhile. A save that failed is tried again whole at the next one, with the change mark it
// owes.
bool TaskOptionsDialog::SaveSettings() {
    const ShownSettings now = Shown();
    std::wstring failures;
    bool wrote = false;
    auto note = [&](const std::wstring& what, LONG error) {
        if (error == ERROR_SUCCESS) return;
        failures += L"\n" + what + L": " + SystemErrorText(static_cast<DWORD>(error));
    };
    auto store = [&](const wchar_t* name, DWORD value) {
        bool one = false;
        const LONG error = key_->SetDWORDIfChanged(name, value, &one);
        note(L"\"" + std::wstring(name) + L"\"", error);
        wrote |= one;
    };
    if (now.small != shown_.small) store(L"IconIsSmall", now.small);
    if (now.autoBattery != shown_.autoBattery) store(L"IsAutoBattery", now.autoBattery);
    if (now.minutes != shown_.minutes) store(L"BatteryMinutes", now.minutes);
    // A row the person changed is read, and a write takes no row out: the rows keep their
    // places while they are stored.
    for (const auto& [row, hidden] : programs_->Changes()) {
        const LONG error = model_->SetTaskShown(row, hidden ? 0 : 1);
        note(L"\"" + model_->RowTitle(row) + L"\"", error);
        wrote |= error == ERROR_SUCCESS;
    }
    if (now.language > 0 && now.language != shown_.language) {
        const DWORD lcid = static_cast<DWORD>(now.language);
        // Dialogs opened from now on speak the new language.
        SetCachedLanguage(lcid);
        store(L"LanguageID", lcid);
        // With the desktop suite installed, one language serves every panel: each key whose
        // language differs takes it and moves its own change mark.
        if (!ProductKey().GetString(L"ProductName", L"").empty()) {
            const LanguageStore suite = StoreSuiteLanguage(lcid);
            if (!suite.ok()) failures += L"\n" + suite.FailureText();
        }
    }
    if (now.hotKey >= 0 && now.hotKey != shown_.hotKey)
        store(L"HotKey", static_cast<DWORD>(now.hotKey));
    // Running panels reload their settings and register the new hot key.
    markOwed_ |= wrote;
    if (markOwed_) {
        const LONG error = key_->SetDWORD(L"LastModifiedTime", seams::TickCount());
        if (error == ERROR_SUCCESS)
            markOwed_ = false;
        else
            failures += L"\n" + ChangeNotCountedText(key_, error);
    }
    if (!failures.empty()) {
        ReportFailure(L"The options could not all be saved:" + failures);
        return false;
    }
    // Saved: what the dialog shows is what is stored.
    shown_ = now;
    programs_->Stored();
    return true;
}

void TaskOptionsDialog::ReportFailure(const std::wstring& text) {
    seams::ShowMessageBox(m_hWnd, text.c_str(), L"Movarin Manager", MB_OK | MB_ICONHAND);
}

// ---- Menu commands -------------------------------------------------------------------------

void TaskOptionsDialog::OnAbout() { StartProcrun(L"about"); }

void TaskOptionsDialog::OnDesktopOptions() { StartProcrun(L"global"); }

// A program that cannot be started is reported to the person by RunInstalledProgramOrReport.
void TaskOptionsDialog::StartProcrun(const wchar_t* word) {
    SettingsKey product = ProductKey();
    StartedProgram started;
    RunInstalledProgramOrReport(product, L"procrun.exe", word, &started);
}
