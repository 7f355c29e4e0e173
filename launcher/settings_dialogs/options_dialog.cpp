#include "options_dialog.h"

#include <commctrl.h>

#include <iterator>

#include "change_not_counted.h"
#include "dialog_controls.h"
#include "dialog_ids.h"
#include "dialog_frame.h"
#include "icon_row_settings.h"
#include "item_store.h"
#include "language_list.h"
#include "platform_type.h"
#include "row_settings_dialog.h"
#include "settings_dialogs_res.h"
#include "translation.h"

namespace {

constexpr UINT_PTR kRowButtonTimer = 100;
constexpr UINT kRowButtonPeriodMs = 300;
constexpr int kMaxRows = 19;
// What ListBoxSelectedData answers for a list without a selection, as a stored DWORD.
constexpr DWORD kNoChoice = static_cast<DWORD>(-1);

// Row buttons for rows 1 to 19, in row order.
constexpr int kRowButtons[kMaxRows] = {
    IDC_OPT_ROW1,  IDC_OPT_ROW2,  IDC_OPT_ROW3,  IDC_OPT_ROW4,  IDC_OPT_ROW5,
    IDC_OPT_ROW6,  IDC_OPT_ROW7,  IDC_OPT_ROW8,  IDC_OPT_ROW9,  IDC_OPT_ROW10,
    IDC_OPT_ROW11, IDC_OPT_ROW12, IDC_OPT_ROW13, IDC_OPT_ROW14, IDC_OPT_ROW15,
    IDC_OPT_ROW16, IDC_OPT_ROW17, IDC_OPT_ROW18, IDC_OPT_ROW19,
};

// Language names in the list's order (kListedLanguages).
constexpr UINT kLanguageNames[kListedLanguageCount] = {
    IDS_LANG_ENGLISH, IDS_LANG_RUSSIAN,    IDS_LANG_FRENCH,   IDS_LANG_CHINESE,
    IDS_LANG_GERMAN,  IDS_LANG_ITALIAN,    IDS_LANG_PORTUGUESE, IDS_LANG_JAPANESE,
    IDS_LANG_SPANISH, IDS_LANG_GREEK,      IDS_LANG_KOREAN,
};

constexpr UINT kTranslatedControls[] = {
    IDC_OPT_TOOLTIP,        IDC_OPT_ANIMATION,   IDC_OPT_DOUBLECLICK, IDC_OPT_LANGUAGE_LABEL,
    IDC_OPT_LINES_LABEL,    IDC_OPT_ROWS_LABEL,  IDC_OPT_SOUND1,      IDC_OPT_SOUND2,
    IDC_OPT_VIBRA1,         IDC_OPT_VIBRA2,
};

// Check boxes that stretch to the right edge.
constexpr int kRightColumn[] = {IDC_OPT_SOUND1, IDC_OPT_VIBRA1, IDC_OPT_SOUND2, IDC_OPT_VIBRA2};

UINT LinesStringId(int lines) {
    return lines < 4 ? IDS_LINES_AUTO + lines : IDS_LINES_4 + lines - 4;
}

int RowNumberOfButton(int id) {
    for (int i = 0; i < kMaxRows; ++i)
        if (kRowButtons[i] == id) return i + 1;
    return 0;
}

}  // namespace

const OptionCheckBox kOptionCheckBoxes[7] = {
    {IDC_OPT_DOUBLECLICK, L"DoubleClick", 0, 1},
    {IDC_OPT_ANIMATION, L"Animation", 1, 1},
    {IDC_OPT_TOOLTIP, L"ToolTip", 1, 1},
    {IDC_OPT_VIBRA1, L"Vibra1", 0, 1},
    {IDC_OPT_SOUND1, L"Sound1", 1, 0},
    {IDC_OPT_VIBRA2, L"Vibra2", 0, 1},
    {IDC_OPT_SOUND2, L"Sound2", 1, 1},
};

DWORD OptionDefault(const OptionCheckBox& box, int platformType) {
    return (platformType & kPocketPC) ? box.pocketPcDefault : box.smartphoneDefault;
}

BEGIN_MESSAGE_MAP(CMovarinLauncherProperties2Dlg, CDialog)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
    ON_MESSAGE(WM_TIMER, OnTimerMessage)
    ON_NOTIFY(UDN_DELTAPOS, IDC_OPT_LANGUAGE_SPIN, OnLanguageSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_OPT_LINES_SPIN, OnLinesSpin)
END_MESSAGE_MAP()

CMovarinLauncherProperties2Dlg::CMovarinLauncherProperties2Dlg(ItemStore* store, CWnd* parent)
    : CDialog(IDD_LAUNCHER_OPTIONS, parent), store_(store) {}

BOOL CMovarinLauncherProperties2Dlg::OnInitDialog() {
    CDialog::OnInitDialog();
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    if (!store_) return TRUE;

    if (GetPlatformType() & kPocketPC) {
        languageKeys_ = std::make_unique<CListBoxKeys>(IDC_OPT_VIBRA2, IDC_OPT_LINES);
        languageKeys_->SubclassWindow(GetDlgItem(IDC_OPT_LANGUAGE));
        linesKeys_ = std::make_unique<CListBoxKeys>(IDC_OPT_LANGUAGE, IDC_OPT_ROW1);
        linesKeys_->SubclassWindow(GetDlgItem(IDC_OPT_LINES));
    }
    SettingsKey* key = &store_->Settings();
    HWND menuBar = InitFullScreenDialog(m_hWnd, IDM_OK_CANCEL_BAR, FALSE);
    SetMenuBarButtonText(key, menuBar, IDOK, IDS_SOFTKEY_OK);
    SetMenuBarButtonText(key, menuBar, IDCANCEL, IDS_SOFTKEY_CANCEL);
    for (UINT id : kTranslatedControls) SetDlgItemTranslated(key, m_hWnd, IDT_LAUNCHER_OPTIONS, id);

    FillLanguages();
    FillLines();
    SetCheckBoxes();
    for (int spin : {IDC_OPT_LANGUAGE_SPIN, IDC_OPT_LINES_SPIN}) {
        // The spinners only signal a step; their own position never matters.
        SendDlgItemMessageW(m_hWnd, spin, UDM_SETRANGE32, 0, 100);
        SendDlgItemMessageW(m_hWnd, spin, UDM_SETPOS32, 0, 50);
    }
    Layout();
    shown_ = Choices();
    SetTimer(kRowButtonTimer, kRowButtonPeriodMs);
    return TRUE;
}

void CMovarinLauncherProperties2Dlg::FillLanguages() {
    // Each name is shown in its own language, so it is not translated.
    FillLanguageList(m_hWnd, IDC_OPT_LANGUAGE, kLanguageNames, LanguageId(&store_->Settings()),
                     nullptr);
}

void CMovarinLauncherProperties2Dlg::FillLines() {
    const int lines = static_cast<int>(store_->Settings().GetDWORD(L"Lines", 1));
    for (int k = 0; k <= kMaxRows; ++k)
        ListBoxAddTranslated(m_hWnd, IDC_OPT_LINES, LinesStringId(k), k, k == lines,
                             &store_->Settings());
}

void CMovarinLauncherProperties2Dlg::SetCheckBoxes() {
    const int platform = GetPlatformType();
    for (const OptionCheckBox& box : kOptionCheckBoxes) {
        const DWORD value = store_->Settings().GetDWORD(box.value, OptionDefault(box, platform));
        CheckDlgButton(m_hWnd, box.controlId, value ? BST_CHECKED : BST_UNCHECKED);
    }
}

CMovarinLauncherProperties2Dlg::ShownChoices CMovarinLauncherProperties2Dlg::Choices() const {
    ShownChoices choices;
    choices.lines = static_cast<DWORD>(ListBoxSelectedData(m_hWnd, IDC_OPT_LINES));
    choices.language = ListBoxSelectedData(m_hWnd, IDC_OPT_LANGUAGE);
    for (size_t i = 0; i < std::size(kOptionCheckBoxes); ++i)
        choices.checks[i] = IsDlgButtonChecked(m_hWnd, kOptionCheckBoxes[i].controlId) == BST_CHECKED;
    return choices;
}

void CMovarinLauncherProperties2Dlg::OnOK() {
    if (store_) {
        // Only what the user chose here is stored: another program may have stored the other
        // options since the dialog showed them.
        SettingsKey& key = store_->Settings();
        const ShownChoices now = Choices();
        bool wrote = false;
        const auto store = [&](const wchar_t* name, DWORD value) {
            bool one = false;
            key.SetDWORDIfChanged(name, value, &one);
            wrote |= one;
        };
        // Nothing chosen in a list (a stored value it does not offer) stores nothing.
        if (now.lines != kNoChoice && now.lines != shown_.lines) store(L"Lines", now.lines);
        if (now.language > 0 && now.language != shown_.language) {
            // Dialogs opened from now on speak the new language, without a restart.
            SetCachedLanguage(static_cast<DWORD>(now.language));
            store(L"LanguageID", static_cast<DWORD>(now.language));
        }
        for (size_t i = 0; i < std::size(kOptionCheckBoxes); ++i)
            if (now.checks[i] != shown_.checks[i]) store(kOptionCheckBoxes[i].value, now.checks[i]);
        // Running panels read the options again once "cfgid" moves; when it cannot be raised
        // the options are stored all the same, and the user is told.
        if (wrote || linesStored_) {
            store_->RaiseChangeCounter();
            TellChangeNotCounted(m_hWnd, LoadTranslatedString(IDS_LAUNCHER_TITLE, &key), &key,
                                 store_->TakeChangeNotCounted());
        }
    }
    CDialog::OnOK();
}

BOOL CMovarinLauncherProperties2Dlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int rowNumber = RowNumberOfButton(LOWORD(wParam));
    if (rowNumber && HIWORD(wParam) == BN_CLICKED) {
        RunRowSettings(rowNumber);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CMovarinLauncherProperties2Dlg::RunRowSettings(int rowNumber) {
    SettingsKey* key = store_ ? &store_->Settings() : nullptr;
    // The row count is stored at once, so that the row reads its settings as the chosen layout
    // will; Cancel does not take this back.
    // With no entry chosen (a stored count the list does not offer) there is nothing to store.
    const LRESULT chosen = ListBoxSelectedData(m_hWnd, IDC_OPT_LINES);
    if (key && chosen >= 0) {
        const DWORD lines = static_cast<DWORD>(chosen);
        bool wrote = false;
        key->SetDWORDIfChanged(L"Lines", lines, &wrote);
        linesStored_ |= wrote;
        // Stored now: OK has no more to store for it.
        shown_.lines = lines;
    }
    IconRowSettings row(key, rowNumber - 1);
    CDialogOptionsRows dialog(this, &row);
    dialog.DoModal();
}

void CMovarinLauncherProperties2Dlg::OnLanguageSpin(NMHDR* header, LRESULT* result) {
    SpinListFromUpDown(GetDlgItem(IDC_OPT_LANGUAGE), header, result);
}

void CMovarinLauncherProperties2Dlg::OnLinesSpin(NMHDR* header, LRESULT* result) {
    SpinListFromUpDown(GetDlgItem(IDC_OPT_LINES), header, result);
}

LRESULT CMovarinLauncherProperties2Dlg::OnSizeMessage(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CDialog::DefWindowProc(WM_SIZE, wParam, lParam);
    Layout();
    return result;
}

LRESULT CMovarinLauncherProperties2Dlg::OnTimerMessage(WPARAM wParam, LPARAM lParam) {
    if (wParam == kRowButtonTimer) {
        LayoutRowButtons();
        return 0;
    }
    return CDialog::DefWindowProc(WM_TIMER, wParam, lParam);
}

void CMovarinLauncherProperties2Dlg::Layout() {
    RECT r = {};
    if (!GetClientRect(m_hWnd, &r)) return;
    InflateRect(&r, -1, -1);
    RECT spin = {};
    if (FAILED(GetControlRect(IDC_OPT_LANGUAGE_SPIN, &spin, m_hWnd))) return;
    const int u = spin.right - spin.left;
    for (int id : kRightColumn) {
        RECT box = {};
        if (SUCCEEDED(GetControlRect(id, &box, m_hWnd)))
            MoveControl(id, box.left, box.top, r.right, box.bottom, m_hWnd);
    }
    const int lists[][2] = {{IDC_OPT_LANGUAGE, IDC_OPT_LANGUAGE_SPIN},
                            {IDC_OPT_LINES, IDC_OPT_LINES_SPIN}};
    for (const auto& pair : lists) {
        RECT list = {}, listSpin = {};
        if (FAILED(GetControlRect(pair[0], &list, m_hWnd)) ||
            FAILED(GetControlRect(pair[1], &listSpin, m_hWnd)))
            continue;
        MoveControl(pair[0], list.left, list.top, r.right - u, list.bottom, m_hWnd);
        MoveControl(pair[1], r.right - u, listSpin.top, r.right, listSpin.bottom, m_hWnd);
    }
    LayoutRowButtons();
}

void CMovarinLauncherProperties2Dlg::LayoutRowButtons() {
    rowButtons_.Apply(m_hWnd, kRowButtons, kMaxRows,
                      static_cast<int>(ListBoxSelectedData(m_hWnd, IDC_OPT_LINES)));
}
