#include "task_options_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>

#include "battery_tracker.h"
#include "change_counter.h"
#include "dialog_controls.h"
#include "dialog_frame.h"
#include "dialog_guard.h"
#include "home_scheme_edit.h"
#include "platform_type.h"
#include "program_start.h"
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
// The excluded programs' list fills after the dialog shows, a slice per tick of this timer:
// paints and keys come between slices, which timer messages never hold back.
constexpr UINT_PTR kFillTimer = 101;
constexpr UINT kFillPeriodMs = 1;
constexpr DWORD kFillSliceMs = 20;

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

}  // namespace

BEGIN_MESSAGE_MAP(TaskOptionsDialog, CDialog)
    ON_MESSAGE(WM_TIMER, OnTimerMessage)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
    ON_MESSAGE(WM_DESTROY, OnDestroyMessage)
    ON_COMMAND(IDC_TASK_CAPTURE, OnCapture)
    ON_COMMAND(IDM_TASK_ABOUT, OnAbout)
    ON_COMMAND(IDM_TASK_DESKTOP, OnDesktopOptions)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TASK_LANGUAGE_SPIN, OnLanguageSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TASK_ALT_TAB_SPIN, OnAltTabSpin)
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
    wchar_t text[256] = {};
    GetDlgItemTextW(m_hWnd, IDC_TASK_CAPTURE, text, 256);
    captureText_ = text;
    if (!model_) return TRUE;

    key_ = &model_->Settings();
    HCURSOR cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    try {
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
                    const std::wstring text =
                        L"Movarin Manager was not put on the home screen: " + why.text;
                    seams::ShowMessageBox(m_hWnd, text.c_str(), L"Movarin Manager",
                                          MB_OK | MB_ICONHAND);
                }
            }
        }
        FillValues();
        FillLists();
        for (UINT id : kTranslatedControls)
            SetDlgItemTranslated(key_, m_hWnd, IDD_TASK_OPTIONS, id);
        FillExcludedPrograms();
        SetTimer(kGuardTimer, kGuardPeriodMs);
        PrepareMenu();
    } catch (...) {
    }
    SetCursor(cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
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

void TaskOptionsDialog::FillLists() {
    // Rows fetch small icons for the list below, whatever the panel shows.
    model_->SetSmallIconsForced(true);
    try {
        model_->AddExcludedPrograms();
    } catch (...) {
    }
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

// The list shows with the dialog and fills afterwards (FillExcludedSlice): what the dialog
// costs to show does not grow with the programs listed.
void TaskOptionsDialog::FillExcludedPrograms() {
    const int rows = model_->RowCount();
    if (rows == 0) {
        ShowControl(IDC_TASK_EXCLUDED, SW_HIDE, m_hWnd);
        ShowControl(IDC_TASK_EXCLUDED_LABEL, SW_HIDE, m_hWnd);
        model_->SetSmallIconsForced(false);
        return;
    }
    const int width = (ScreenDeviceCaps(LOGPIXELSX) + 3) * 16 / 96;
    const int height = (ScreenDeviceCaps(LOGPIXELSY) + 3) * 16 / 96;
    icons_.reset(ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, 16, 16));
    ListView_SetImageList(GetDlgItem(IDC_TASK_EXCLUDED), icons_.get(), LVSIL_SMALL);
    iconDue_.assign(rows, true);
    filling_ = true;
    SetTimer(kFillTimer, kFillPeriodMs);
}

// One slice of the fill: the rows with their titles and check boxes first, with drawing off,
// then their icons, those on screen first. The icons are asked for one at a time: a hidden
// program's row learns its task, title and icon from the services with it.
void TaskOptionsDialog::FillExcludedSlice() {
    HWND list = GetDlgItem(IDC_TASK_EXCLUDED);
    const DWORD start = GetTickCount();
    auto sliceOver = [start] { return GetTickCount() - start >= kFillSliceMs; };
    // The model's rows do not change while the dialog runs; a shorter list is taken as it is.
    const int rows = std::min<int>(model_->RowCount(), static_cast<int>(iconDue_.size()));
    int listed = ListView_GetItemCount(list);
    if (listed < rows) {
        ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        do {
            std::wstring title = model_->RowTitle(listed);
            LVITEMW item = {};
            item.mask = LVIF_TEXT | LVIF_IMAGE;
            item.iItem = listed;
            item.pszText = &title[0];
            item.iImage = I_IMAGENONE;
            const int index = ListView_InsertItem(list, &item);
            ListView_SetCheckState(list, index, model_->IsTaskShown(listed) == 0);
            ++listed;
        } while (listed < rows && !sliceOver());
        ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(list, nullptr, TRUE);
        FitExcludedList();
        return;
    }
    while (!sliceOver()) {
        const int row = NextIconRow(list, rows);
        if (row < 0) {
            EndExcludedFill();
            return;
        }
        iconDue_[row] = false;
        const HICON icon = model_->RowSmallIcon(row);
        std::wstring title = model_->RowTitle(row);
        LVITEMW item = {};
        item.iItem = row;
        if (icon) {
            // The list keeps a copy; the row keeps and destroys its own icon.
            item.mask |= LVIF_IMAGE;
            item.iImage = ImageList_AddIcon(icons_.get(), icon);
        }
        wchar_t shown[256] = {};
        ListView_GetItemText(list, row, 0, shown, 256);
        if (title != shown) {
            item.mask |= LVIF_TEXT;
            item.pszText = &title[0];
        }
        if (item.mask) ListView_SetItem(list, &item);
    }
}

// The first row on screen still without its icon, else the first of the rest; -1 when none.
int TaskOptionsDialog::NextIconRow(HWND list, int rows) {
    const int top = std::max(0, ListView_GetTopIndex(list));
    const int bottom = std::min(rows, top + ListView_GetCountPerPage(list) + 1);
    for (int row = top; row < bottom; ++row)
        if (iconDue_[row]) return row;
    for (int row = 0; row < rows; ++row)
        if (iconDue_[row]) return row;
    return -1;
}

void TaskOptionsDialog::EndExcludedFill() {
    if (!filling_) return;
    filling_ = false;
    KillTimer(kFillTimer);
    // The rows' icons are fetched; the panel goes back to the icon size it shows.
    model_->SetSmallIconsForced(false);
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
    FitExcludedList();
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

// The excluded programs' list keeps its heading and the whole rows that fit above the bottom
// of the dialog, and its column as wide as its client area, so that no horizontal scroll bar
// covers a row. Its rows' height is known once it holds one.
void TaskOptionsDialog::FitExcludedList() {
    HWND list = GetDlgItem(IDC_TASK_EXCLUDED);
    if (!list) return;
    auto fitColumn = [list] {
        RECT inside = {};
        ::GetClientRect(list, &inside);
        ListView_SetColumnWidth(list, 0, inside.right);
    };
    fitColumn();
    RECT row = {}, window = {}, client = {}, heading = {}, dialog = {};
    if (ListView_GetItemCount(list) == 0 || !ListView_GetItemRect(list, 0, &row, LVIR_BOUNDS) ||
        row.bottom <= row.top)
        return;
    ::GetWindowRect(list, &window);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&window), 2);
    ::GetClientRect(list, &client);
    ::GetWindowRect(ListView_GetHeader(list), &heading);
    ::GetClientRect(m_hWnd, &dialog);
    const int frame = (window.bottom - window.top) - client.bottom;
    const int top = frame + (heading.bottom - heading.top);
    const int rowHeight = row.bottom - row.top;
    const int rows = std::max<int>(1, (dialog.bottom - window.top - top) / rowHeight);
    MoveControl(IDC_TASK_EXCLUDED, window.left, window.top, window.right,
                window.top + top + rows * rowHeight, m_hWnd);
    // A vertical scroll bar may have come or gone with the new height.
    fitColumn();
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
    if (wParam == kFillTimer && filling_) {
        try {
            FillExcludedSlice();
        } catch (...) {
            EndExcludedFill();
        }
        return 0;
    }
    if (wParam != kGuardTimer || !key_) return CDialog::DefWindowProc(WM_TIMER, wParam, lParam);
    StampDialogGuard(*key_, GuardedDialog::TaskManagerOptions, m_hWnd);
    if (Capturing()) {
        --countdown_;
        // The panel saw its own Alt+Tab button pressed: that button is the answer.
        const DWORD seen = key_->GetDWORD(L"LastHotKey", 0);
        if (seen != 0) {
            countdown_ = 0;
            SelectAltTabKey(seen);
        }
        if (countdown_ == 0) StopKeyCapture();
        ShowCaptureText();
    }
    return 0;
}

LRESULT TaskOptionsDialog::OnDestroyMessage(WPARAM wParam, LPARAM lParam) {
    if (model_) EndExcludedFill();
    if (key_) {
        ClearDialogGuard(*key_, GuardedDialog::TaskManagerOptions);
        // Left capturing, the panel would not switch for 100 seconds.
        if (Capturing()) StopKeyCapture();
    }
    return CDialog::DefWindowProc(WM_DESTROY, wParam, lParam);
}

// ---- Saving --------------------------------------------------------------------------------

void TaskOptionsDialog::OnOK() {
    if (model_) {
        if (Capturing()) StopKeyCapture();
        // Running panels reload their settings and register the new hot key.
        if (SaveSettings()) key_->SetDWORD(L"LastModifiedTime", seams::TickCount());
    }
    CDialog::OnOK();
}

bool TaskOptionsDialog::SaveSettings() {
    bool changed = false;
    const DWORD small = IsDlgButtonChecked(m_hWnd, IDC_TASK_SMALL_ICONS) == BST_CHECKED;
    if (small != static_cast<DWORD>(model_->IconIsSmall() != 0)) {
        key_->SetDWORD(L"IconIsSmall", small);
        changed = true;
    }
    const DWORD autoBattery = IsDlgButtonChecked(m_hWnd, IDC_TASK_AUTO_BATTERY) == BST_CHECKED;
    if (autoBattery != (key_->GetDWORD(L"IsAutoBattery", model_->BatteryReportsDetails()) != 0)) {
        key_->SetDWORD(L"IsAutoBattery", autoBattery);
        changed = true;
    }
    // The edit takes any number of digits; the up-down's range is what the tracker allows.
    const DWORD minutes = std::min<DWORD>(
        GetDlgItemInt(m_hWnd, IDC_TASK_BATTERY_MINUTES, nullptr, FALSE), kMaxBatteryMinutes);
    if (minutes != key_->GetDWORD(L"BatteryMinutes", model_->FullBatteryMinutes())) {
        key_->SetDWORD(L"BatteryMinutes", minutes);
        changed = true;
    }
    HWND list = GetDlgItem(IDC_TASK_EXCLUDED);
    const int listed = ListView_GetItemCount(list);
    for (int row = 0; row < model_->RowCount() && row < listed; ++row) {
        const int shown = ListView_GetCheckState(list, row) ? 0 : 1;
        if (shown != model_->IsTaskShown(row)) {
            model_->SetTaskShown(row, shown);
            changed = true;
        }
    }
    const LRESULT language = ListBoxSelectedData(m_hWnd, IDC_TASK_LANGUAGE);
    if (language != static_cast<LRESULT>(LanguageId(key_))) {
        const DWORD lcid = static_cast<DWORD>(language);
        if (language > 0) {
            SetCachedLanguage(lcid);
            key_->SetDWORD(L"LanguageID", lcid);
        }
        // With the desktop suite installed, one language serves every panel.
        if (!ProductKey().GetString(L"ProductName", L"").empty()) {
            SettingsKey desktop(L"Desktop", L"Movarin");
            SettingsKey dialer(L"Dialer", L"Movarin");
            SettingsKey launcher(L"Launcher", L"Movarin");
            if (language > 0) {
                desktop.SetDWORD(L"LanguageID", lcid);
                launcher.SetDWORD(L"LanguageID", lcid);
            }
            RaiseChangeCounter(launcher);
            if (language > 0) dialer.SetDWORD(L"LanguageID", lcid);
            RaiseChangeCounter(dialer);
        }
        changed = true;
    }
    const LRESULT hotKey = ListBoxSelectedData(m_hWnd, IDC_TASK_ALT_TAB);
    // A stored key the list does not offer selects nothing: it stays as it is.
    if (hotKey >= 0 && static_cast<DWORD>(hotKey) != key_->GetDWORD(L"HotKey", 0)) {
        key_->SetDWORD(L"HotKey", static_cast<DWORD>(hotKey));
        changed = true;
    }
    return changed;
}

// ---- Menu commands -------------------------------------------------------------------------

void TaskOptionsDialog::OnAbout() { StartProcrun(L"about"); }

void TaskOptionsDialog::OnDesktopOptions() { StartProcrun(L"global"); }

void TaskOptionsDialog::StartProcrun(const wchar_t* word) {
    try {
        SettingsKey product = ProductKey();
        StartedProgram started;
        RunInstalledProgramOrReport(product, L"procrun.exe", word, &started);
    } catch (...) {
    }
}
