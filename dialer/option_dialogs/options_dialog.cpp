/*
 * Runs the dialer's options dialog. On init it hooks key handling onto the six spinner lists on
 * Pocket PC and translates the labels. It fills the lists and check boxes from the grid, records
 * what the controls show in shown_, lays out the controls and starts a timer that keeps the row
 * buttons laid out. The tables below bind each check box to a DialerSettings getter and setter,
 * and each list to its up-down and neighbours; their order fixes the indices in Choices. Save, run
 * by both OK and Cancel, stores only values that differ from shown_ and raises the change counter
 * when it stored anything.
 */
#include "options_dialog.h"

#include <iterator>
#include <string>

#include "change_not_counted.h"
#include "dialer_dialog_ids.h"
#include "dialog_controls.h"
#include "dialog_frame.h"
#include "language_list.h"
#include "platform_type.h"
#include "row_settings_look.h"
#include "speed_dial_grid.h"
#include "translation.h"

namespace {

// The same id arms the timer in OnInitDialog and picks out its tick in OnTimerMessage, which
// re-lays the row buttons every 300 ms.
constexpr UINT_PTR kRowButtonTimer = 100;
constexpr UINT kRowButtonPeriodMs = 300;
constexpr int kMaxRows = 9;
constexpr int kColourCount = 14;

// Row buttons for rows 1 to 9, in row order.
constexpr int kRowButtons[kMaxRows] = {
    IDC_OPTD_ROW1, IDC_OPTD_ROW2, IDC_OPTD_ROW3, IDC_OPTD_ROW4, IDC_OPTD_ROW5,
    IDC_OPTD_ROW6, IDC_OPTD_ROW7, IDC_OPTD_ROW8, IDC_OPTD_ROW9,
};

constexpr UINT kLanguageNames[kListedLanguageCount] = {
    IDS_DLG_ENGLISH, IDS_DLG_RUSSIAN,  IDS_DLG_FRENCH, IDS_DLG_CHINESE,
    IDS_DLG_GERMAN,  IDS_DLG_ITALIAN,  IDS_DLG_PORTUGUESE, IDS_DLG_JAPANESE,
    IDS_DLG_SPANISH, IDS_DLG_GREEK,    IDS_DLG_KOREAN,
};

// The six spinner lists with their up-downs, and where Up and Down lead from each; the
// indices name them in Choices.
struct SpinnerList {
    int list;
    int spin;
    int up;
    int down;
};
// The order here is the index into Choices::lists and listKeys_. Layout gives entries 0 and 1 a
// line each and splits one line between entries 2 and 3, and another between 4 and 5.
constexpr SpinnerList kLists[6] = {
    {IDC_OPTD_LANGUAGE, IDC_OPTD_LANGUAGE_SPIN, IDC_OPTD_VIBRO_CHOOSE, IDC_OPTD_LINES},
    {IDC_OPTD_LINES, IDC_OPTD_LINES_SPIN, IDC_OPTD_LANGUAGE, IDC_OPTD_ROW1},
    {IDC_OPTD_TEXT_SIZE, IDC_OPTD_TEXT_SIZE_SPIN, IDC_OPTD_ROW1, IDC_OPTD_TEXT_COLOR},
    {IDC_OPTD_TEXT_COLOR, IDC_OPTD_TEXT_COLOR_SPIN, IDC_OPTD_TEXT_SIZE, IDC_OPTD_FILL1},
    {IDC_OPTD_FILL1, IDC_OPTD_FILL1_SPIN, IDC_OPTD_TEXT_COLOR, IDC_OPTD_FILL2},
    {IDC_OPTD_FILL2, IDC_OPTD_FILL2_SPIN, IDC_OPTD_FILL1, IDC_OPTD_DOUBLECLICK},
};
constexpr size_t kLanguageList = 0, kLinesList = 1, kTextSizeList = 2, kTextColorList = 3,
                 kFill1List = 4, kFill2List = 5;

// A check box and the setting it shows (getters give the defaults of the platform).
struct OptionBox {
    int id;
    DWORD (DialerSettings::*get)();
    void (DialerSettings::*set)(DWORD);
};
// The two "choose" boxes hold checks[0] and checks[1] in Choices; kLaterBoxes follow from
// checks[2].
constexpr OptionBox kSoundChoose = {IDC_OPTD_SOUND_CHOOSE, &DialerSettings::SoundChoose,
                                    &DialerSettings::SetSoundChoose};
constexpr OptionBox kVibroChoose = {IDC_OPTD_VIBRO_CHOOSE, &DialerSettings::VibroChoose,
                                    &DialerSettings::SetVibroChoose};
// The others in the order of the save.
constexpr OptionBox kLaterBoxes[] = {
    {IDC_OPTD_SOUND_FIRST, &DialerSettings::SoundFirst, &DialerSettings::SetSoundFirst},
    {IDC_OPTD_SOUND_SECOND, &DialerSettings::SoundSecond, &DialerSettings::SetSoundSecond},
    {IDC_OPTD_VIBRO_FIRST, &DialerSettings::VibroFirst, &DialerSettings::SetVibroFirst},
    {IDC_OPTD_VIBRO_SECOND, &DialerSettings::VibroSecond, &DialerSettings::SetVibroSecond},
    {IDC_OPTD_DOUBLECLICK, &DialerSettings::DoubleClick, &DialerSettings::SetDoubleClick},
    {IDC_OPTD_ARROWS, &DialerSettings::Arrow, &DialerSettings::SetArrow},
    {IDC_OPTD_FILL_SELECTION, &DialerSettings::FillSelection, &DialerSettings::SetFillSelection},
    {IDC_OPTD_TOOLTIP, &DialerSettings::ToolTip, &DialerSettings::SetToolTip},
};

// Controls whose text is read under translation key IDT_DIALER_TEXTS_B.
constexpr UINT kTextsOfKeyB[] = {
    IDC_OPTD_SOUND_CHOOSE, IDC_OPTD_VIBRO_CHOOSE,  IDC_OPTD_SOUND_FIRST,    IDC_OPTD_VIBRO_FIRST,
    IDC_OPTD_SOUND_SECOND, IDC_OPTD_VIBRO_SECOND,  IDC_OPTD_TOOLTIP,        IDC_OPTD_FILL_SELECTION,
    IDC_OPTD_ARROWS,       IDC_OPTD_ROWS_LABEL,
};
// Controls whose text is read under translation key IDT_DIALER_TEXTS_A.
constexpr UINT kTextsOfKeyA[] = {IDC_OPTD_DOUBLECLICK, IDC_OPTD_LANGUAGE_LABEL,
                                 IDC_OPTD_LINES_LABEL, IDC_OPTD_FONT_LABEL, IDC_OPTD_FILL_LABEL};

// Check boxes that end at the middle and those that start there.
constexpr int kLeftColumn[] = {IDC_OPTD_DOUBLECLICK, IDC_OPTD_TOOLTIP, IDC_OPTD_FILL_SELECTION,
                               IDC_OPTD_ARROWS, IDC_OPTD_SOUND_CHOOSE};
// Layout stretches these from the middle to the right edge, and those of kLeftColumn from their
// left edge to the middle.
constexpr int kRightColumn[] = {IDC_OPTD_SOUND_FIRST, IDC_OPTD_VIBRO_CHOOSE,
                                IDC_OPTD_VIBRO_FIRST, IDC_OPTD_SOUND_SECOND,
                                IDC_OPTD_VIBRO_SECOND};

UINT LinesStringId(int lines) {
    // Counts 0 to 4 map onto consecutive ids from IDS_DLG_LINES_AUTO, and counts from 5 onto
    // consecutive ids from IDS_DLG_LINES_5; for example, 7 gives IDS_DLG_LINES_5 + 2.
    return lines <= 4 ? IDS_DLG_LINES_AUTO + lines : IDS_DLG_LINES_5 + lines - 5;
}

// Gives the 1-based row of a row button, so IDC_OPTD_ROW3 gives 3. Any other id gives 0, which
// OnCommand reads as "not a row button".
int RowNumberOfButton(int id) {
    for (int i = 0; i < kMaxRows; ++i)
        if (kRowButtons[i] == id) return i + 1;
    return 0;
}

DWORD Selected(HWND dialog, int list) { return DWORD(ListBoxSelectedData(dialog, list)); }

}  // namespace

BEGIN_MESSAGE_MAP(CDialogOptions, CDialog)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
    ON_MESSAGE(WM_TIMER, OnTimerMessage)
END_MESSAGE_MAP()

CDialogOptions::CDialogOptions(SpeedDialGrid* grid, CWnd* parent)
    : CDialog(IDD_DIALER_OPTIONS, parent), grid_(grid) {}

CDialogOptions::~CDialogOptions() = default;

BOOL CDialogOptions::OnInitDialog() {
    CDialog::OnInitDialog();
    // The up-down class must be registered before the spinners in the template can work.
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    SettingsKey language(L"Dialer", L"Movarin");

    // On Pocket PC only, each list gets a CListBoxKeys with the Up and Down targets from kLists;
    // listKeys_ keeps the objects for the dialog's life.
    if (GetPlatformType() & kPocketPC) {
        for (size_t i = 0; i < std::size(kLists); ++i) {
            listKeys_[i] = std::make_unique<CListBoxKeys>(kLists[i].up, kLists[i].down);
            listKeys_[i]->SubclassWindow(GetDlgItem(kLists[i].list));
        }
    }
    HWND menuBar = InitFullScreenDialog(m_hWnd, IDR_DIALER_SAVE_BAR, FALSE);
    // The cancel button shows the OK text; since OnCancel saves as OnOK does, both soft keys store
    // the choices.
    SetMenuBarButtonText(&language, menuBar, IDCANCEL, IDS_DLG_OK);
    for (UINT id : kTextsOfKeyB) SetDlgItemTranslated(&language, m_hWnd, IDT_DIALER_TEXTS_B, id);
    for (UINT id : kTextsOfKeyA) SetDlgItemTranslated(&language, m_hWnd, IDT_DIALER_TEXTS_A, id);

    for (const SpinnerList& list : kLists) {
        // The spinners only signal a step; their own position never matters.
        SendDlgItemMessageW(m_hWnd, list.spin, UDM_SETRANGE32, 0, 100);
        // A mid position in 0..100 leaves room to step either way; OnNotify turns each step into a
        // move in the list.
        SendDlgItemMessageW(m_hWnd, list.spin, UDM_SETPOS32, 0, 50);
    }
    // Without a grid the lists stay empty, so Shown records no selection for any of them.
    if (grid_) {
        FillLists();
        SetCheckBoxes();
    }
    // The snapshot must follow FillLists and SetCheckBoxes; otherwise Save would count the initial
    // values as the user's changes.
    shown_ = Shown();
    Layout();
    SetTimer(kRowButtonTimer, kRowButtonPeriodMs);
    return TRUE;
}

void CDialogOptions::FillLists() {
    SettingsKey& key = grid_->Settings();
    FillLanguageList(m_hWnd, IDC_OPTD_LANGUAGE, kLanguageNames, grid_->Language(), &key);

    const int lines = int(grid_->Lines());
    // Adds ten entries whose data is the count itself, 0 to 9; the one equal to the grid's Lines
    // is selected.
    for (int k = 0; k <= kMaxRows; ++k)
        ListBoxAddTranslated(m_hWnd, IDC_OPTD_LINES, LinesStringId(k), k, k == lines, &key);

    // "Default" (the system font) sits between 8 and 9 points.
    const int size = int(grid_->TextSize());
    // The entry data is the point size. The "Default" entry carries data 0, so the list reads
    // 3..8, Default, 9..20, and a stored size of 0 selects it.
    for (int points = 3; points <= 20; ++points) {
        if (points == 9)
            ListBoxAddTranslated(m_hWnd, IDC_OPTD_TEXT_SIZE, IDS_DLG_TEXT_SIZE_DEFAULT, 0,
                                 size == 0, &key);
        ListBoxAddWithData(m_hWnd, IDC_OPTD_TEXT_SIZE, std::to_wstring(points).c_str(), points,
                           points == size);
    }

    const struct {
        int list;
        int current;
    } colours[] = {{IDC_OPTD_TEXT_COLOR, int(grid_->TextColor())},
                   {IDC_OPTD_FILL1, int(grid_->FillColor1())},
                   {IDC_OPTD_FILL2, int(grid_->FillColor2())}};
    // Each colour list gets 14 entries whose data is the colour index 0..13; the grid's current
    // index is selected.
    for (const auto& colour : colours)
        for (int i = 0; i < kColourCount; ++i)
            ListBoxAddWithData(m_hWnd, colour.list, grid_->FillColourName(i).c_str(), i,
                               i == colour.current);
}

void CDialogOptions::SetCheckBoxes() {
    auto set = [this](const OptionBox& box) {
        CheckDlgButton(m_hWnd, box.id, (grid_->*box.get)() ? BST_CHECKED : BST_UNCHECKED);
    };
    set(kSoundChoose);
    set(kVibroChoose);
    for (const OptionBox& box : kLaterBoxes) set(box);
}

CDialogOptions::Choices CDialogOptions::Shown() const {
    // These asserts tie Choices to the tables: 2 + 8 check boxes give 10 checks, and 6 lists give
    // 6 list slots.
    static_assert(std::size(Choices{}.checks) == 2 + std::size(kLaterBoxes), "every check box");
    static_assert(std::size(Choices{}.lists) == std::size(kLists), "every list");
    Choices choices;
    choices.checks[0] = IsDlgButtonChecked(m_hWnd, kSoundChoose.id) == BST_CHECKED;
    choices.checks[1] = IsDlgButtonChecked(m_hWnd, kVibroChoose.id) == BST_CHECKED;
    for (size_t i = 0; i < std::size(kLaterBoxes); ++i)
        choices.checks[i + 2] = IsDlgButtonChecked(m_hWnd, kLaterBoxes[i].id) == BST_CHECKED;
    for (size_t i = 0; i < std::size(kLists); ++i)
        choices.lists[i] = ListBoxSelectedData(m_hWnd, kLists[i].list);
    return choices;
}

void CDialogOptions::Save() {
    // Without a grid nothing is stored and shown_ is left as it is.
    if (!grid_) return;
    // Only what the user chose here is stored: another program may have stored the other
    // options since the dialog showed them.
    const Choices now = Shown();
    bool changed = false;
    // Writes a box's setting only when its state differs from the snapshot; the setter receives 1
    // or 0.
    auto store = [&](size_t check, const OptionBox& box) {
        if (now.checks[check] == shown_.checks[check]) return;
        (grid_->*box.set)(now.checks[check] ? 1 : 0);
        changed = true;
    };
    store(0, kSoundChoose);
    store(1, kVibroChoose);
    // StoreLines updates shown_.lists[kLinesList] itself, so a count already stored by a row
    // button is not stored again here.
    StoreLines(now);
    const LRESULT lcid = now.lists[kLanguageList];
    // Language is stored only for a selected entry with positive data that differs from the one
    // shown.
    if (lcid > 0 && lcid != shown_.lists[kLanguageList]) {
        grid_->SetLanguage(DWORD(lcid));
        changed = true;
    }
    for (size_t i = 0; i < std::size(kLaterBoxes); ++i) store(i + 2, kLaterBoxes[i]);
    // A stored value that no entry offers selects nothing; it then stays as it is.
    const struct {
        size_t list;
        void (DialerSettings::*set)(DWORD);
    } lists[] = {{kTextSizeList, &DialerSettings::SetTextSize},
                 {kTextColorList, &DialerSettings::SetTextColor},
                 {kFill1List, &DialerSettings::SetFillColor1},
                 {kFill2List, &DialerSettings::SetFillColor2}};
    for (const auto& list : lists) {
        const LRESULT data = now.lists[list.list];
        // A negative value means no entry is selected.
        if (data < 0 || data == shown_.lists[list.list]) continue;
        (grid_->*list.set)(DWORD(data));
        changed = true;
    }
    // A count stored earlier by a row button still counts as a change, so the counter is raised
    // even when nothing else changed now.
    changed |= linesStored_;
    // Later saves compare against what was just stored.
    shown_ = now;
    linesStored_ = false;
    // Running panels read the options again once "cfgid" moves; when it cannot be raised the
    // options are stored all the same, and the user is told.
    if (changed && grid_->RaiseChangeCounter() != ERROR_SUCCESS)
        grid_->TellUser(ChangeNotCountedText(&grid_->Settings(), grid_->TakeChangeNotCounted()));
}

void CDialogOptions::OnOK() {
    Save();
    CDialog::OnOK();
}

void CDialogOptions::OnCancel() {
    Save();
    CDialog::OnCancel();
}

BOOL CDialogOptions::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word of wParam is the control id and the high word the notification; only clicks on
    // row buttons are taken here.
    const int rowNumber = RowNumberOfButton(LOWORD(wParam));
    if (rowNumber && HIWORD(wParam) == BN_CLICKED) {
        RunRowSettings(rowNumber);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CDialogOptions::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // UDN_DELTAPOS from one of the six up-downs moves its list's selection; every other
    // notification goes to the base class.
    if (header && header->code == UDN_DELTAPOS)
        for (const SpinnerList& list : kLists)
            if (int(header->idFrom) == list.spin) {
                SpinListFromUpDown(GetDlgItem(list.list), header, result);
                return TRUE;
            }
    return CDialog::OnNotify(wParam, lParam, result);
}

void CDialogOptions::RunRowSettings(int rowNumber) {
    if (!grid_) return;
    // The row count is stored at once, so that the row reads its settings as the chosen layout
    // will; leaving the dialog does not take this back.
    StoreLines(Shown());
    // Runs modally: this dialog takes no input until the row dialog closes.
    RunDialerRowSettings(*grid_, rowNumber, this);
}

void CDialogOptions::StoreLines(const Choices& now) {
    const LRESULT lines = now.lists[kLinesList];
    // Returns early when nothing is selected or the count equals the one last shown or stored.
    if (lines < 0 || lines == shown_.lists[kLinesList]) return;
    const DWORD before = grid_->Lines();
    grid_->ChangeRowCount(int(lines));
    // Set only when the grid's Lines really differs after ChangeRowCount. It stays set until Save,
    // even across several row buttons.
    linesStored_ |= grid_->Lines() != before;
    // Stored now: closing has no more to store for it.
    shown_.lists[kLinesList] = lines;
}

LRESULT CDialogOptions::OnSizeMessage(WPARAM wParam, LPARAM lParam) {
    // Default processing runs first, then the controls are placed against the new client size.
    const LRESULT result = CDialog::DefWindowProc(WM_SIZE, wParam, lParam);
    Layout();
    return result;
}

LRESULT CDialogOptions::OnTimerMessage(WPARAM wParam, LPARAM lParam) {
    // Only this dialog's own timer is handled; other ids go to default processing.
    if (wParam == kRowButtonTimer) {
        LayoutRowButtons();
        return 0;
    }
    return CDialog::DefWindowProc(WM_TIMER, wParam, lParam);
}

void CDialogOptions::Layout() {
    RECT r = {};
    // The layout works in the client rectangle shrunk by one pixel on each side. mid splits the
    // two check-box columns, and u, the width of the lines up-down, becomes the width of every
    // up-down.
    if (!GetClientRect(m_hWnd, &r)) return;
    InflateRect(&r, -1, -1);
    const int mid = (r.left + r.right) / 2;
    RECT spin = {};
    if (FAILED(GetControlRect(IDC_OPTD_LINES_SPIN, &spin, m_hWnd))) return;
    const int u = spin.right - spin.left;
    for (int id : kLeftColumn) {
        RECT box = {};
        if (SUCCEEDED(GetControlRect(id, &box, m_hWnd)))
            MoveControl(id, box.left, box.top, mid, box.bottom, m_hWnd);
    }
    for (int id : kRightColumn) {
        RECT box = {};
        if (SUCCEEDED(GetControlRect(id, &box, m_hWnd)))
            MoveControl(id, mid, box.top, r.right, box.bottom, m_hWnd);
    }
    // The language and lines lists reach the right edge less u, with their up-down filling that
    // last strip.
    for (int k = 0; k < 2; ++k) {
        RECT list = {};
        if (FAILED(GetControlRect(kLists[k].list, &list, m_hWnd))) continue;
        MoveControl(kLists[k].list, list.left, list.top, r.right - u, list.bottom, m_hWnd);
        MoveControl(kLists[k].spin, r.right - u, list.top, r.right, list.bottom, m_hWnd);
    }
    // The font line and the fill line: list, up-down, list, up-down, equally shared.
    for (int k = 2; k < 6; k += 2) {
        RECT first = {};
        if (FAILED(GetControlRect(kLists[k].list, &first, m_hWnd))) continue;
        const int left = first.left;
        // Example: with r.right 239, left 9 and u 16, p is (230 / 2) - 16 = 99. The controls then
        // run from 9 to 108, 108 to 124, 124 to 223 and 223 to 239.
        const int p = (r.right - left) / 2 - u;
        const int top = first.top, bottom = first.bottom;
        MoveControl(kLists[k].list, left, top, left + p, bottom, m_hWnd);
        MoveControl(kLists[k].spin, left + p, top, left + p + u, bottom, m_hWnd);
        MoveControl(kLists[k + 1].list, left + p + u, top, left + 2 * p + u, bottom, m_hWnd);
        MoveControl(kLists[k + 1].spin, left + 2 * p + u, top, left + 2 * p + 2 * u, bottom,
                    m_hWnd);
    }
    LayoutRowButtons();
}

void CDialogOptions::LayoutRowButtons() {
    // The number of visible row buttons is the lines list's selected data, so a new count shows up
    // within one timer period.
    rowButtons_.Apply(m_hWnd, kRowButtons, kMaxRows, int(Selected(m_hWnd, IDC_OPTD_LINES)));
}
