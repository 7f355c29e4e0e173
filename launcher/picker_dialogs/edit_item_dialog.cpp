/*
 * Runs the item editor as a full-screen dialog over one slot of an ItemStore. On open, the item is
 * cloned twice. working_ feeds the path and icon fields and the owner-drawn preview, and browsing
 * or icon edits change only working_. shown_ records what was displayed. Apply compares each field
 * with shown_, writes the changed ones into the live item and saves them over the item's current
 * stored slot. It raises the store's change counter when SaveOver reports a write, then re-clones
 * shown_ from the item. OK and Try both go through Apply.
 */
#include "edit_item_dialog.h"

#include "browse_filter.h"
#include "change_not_counted.h"
#include "dialog_controls.h"
#include "dialog_frame.h"
#include "dialog_ids.h"
#include "file_browser_dialog.h"
#include "gdi_primitives.h"
#include "item_activation.h"
#include "item_icon.h"
#include "item_store.h"
#include "launcher_item.h"
#include "picker_dialog_ids.h"
#include "screen/system_message.h"
#include "test_hooks/test_seams.h"
#include "translation.h"

namespace {

const int kTranslatedTexts[] = {IDC_EDIT_NAME_LABEL, IDC_EDIT_PATH_LABEL, IDC_EDIT_PARAMS_LABEL,
                                IDC_EDIT_ICON_LABEL, IDC_EDIT_TYPE_LABEL, IDC_EDIT_TRY};
const int kFullWidthControls[] = {IDC_EDIT_TYPE, IDC_EDIT_NAME, IDC_EDIT_TRY};
// Each field with the browse button beside it.
const int kBrowsedFields[][2] = {{IDC_EDIT_PATH, IDC_EDIT_BROWSE_PATH},
                                 {IDC_EDIT_PARAMS, IDC_EDIT_BROWSE_PARAMS},
                                 {IDC_EDIT_ICON, IDC_EDIT_BROWSE_ICON}};

void SetField(HWND dialog, int id, const std::wstring& text) {
    SetDlgItemTextW(dialog, id, text.c_str());
}

}  // namespace

BEGIN_MESSAGE_MAP(CMovarinLauncherDlg, CDialog)
    ON_COMMAND(IDC_EDIT_TRY, OnTry)
    ON_COMMAND(IDC_EDIT_BROWSE_PATH, OnBrowsePath)
    ON_COMMAND(IDC_EDIT_BROWSE_PARAMS, OnBrowseParams)
    ON_COMMAND(IDC_EDIT_BROWSE_ICON, OnBrowseIcon)
    ON_CONTROL(EN_CHANGE, IDC_EDIT_ICON, OnIconFieldChange)
    ON_CONTROL(EN_KILLFOCUS, IDC_EDIT_ICON, OnIconFieldChange)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
    ON_MESSAGE(WM_DRAWITEM, OnDrawItemMessage)
END_MESSAGE_MAP()

CMovarinLauncherDlg::CMovarinLauncherDlg(CWnd* parent, ItemStore* store, int index)
    : CDialog(IDD_EDIT_ITEM, parent), store_(store), index_(index) {}

CMovarinLauncherDlg::~CMovarinLauncherDlg() = default;

LauncherItem* CMovarinLauncherDlg::Item() const {
    // The index is re-checked on every call, so a list that shrank while the dialog was open
    // yields null rather than an out-of-range element.
    if (!store_ || index_ < 0 || index_ >= int(store_->Items().size())) return nullptr;
    return store_->Items()[index_].get();
}

BOOL CMovarinLauncherDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Without a store there are no settings to translate with, so the dialog stays blank.
    if (!store_) return TRUE;
    SettingsKey* key = &store_->Settings();
    HWND menuBar = InitFullScreenDialog(m_hWnd, IDR_MENUBAR_OK_CANCEL, FALSE);
    SetMenuBarButtonText(key, menuBar, IDOK, IDS_OK);
    SetMenuBarButtonText(key, menuBar, IDCANCEL, IDS_CANCEL);
    for (int id : kTranslatedTexts) SetDlgItemTranslated(key, m_hWnd, IDD_EDIT_ITEM, id);

    LauncherItem* item = Item();
    if (!item) return TRUE;
    // Two separate clones: working_ follows browsing and icon edits, while shown_ stays the
    // baseline that Apply compares against.
    working_ = item->Clone();
    shown_ = item->Clone();
    // Type, name and parameters come straight from the item; path and icon come from working_
    // through ShowWorkingCopy.
    SetField(m_hWnd, IDC_EDIT_TYPE, item->TypeName());
    SetField(m_hWnd, IDC_EDIT_NAME, item->Title());
    SetField(m_hWnd, IDC_EDIT_PARAMS, item->ParamsOrIndicator());
    ShowWorkingCopy();
    // These two fields show where the item leads, not what it stores.
    pathsLocked_ = item->IsSetupItem() || item->IsStatusKind();
    // Besides making the edits read-only and disabling their browse buttons, pathsLocked_ makes
    // Apply and both browse-path handlers skip these fields.
    if (pathsLocked_) {
        SendDlgItemMessageW(m_hWnd, IDC_EDIT_PATH, EM_SETREADONLY, TRUE, 0);
        SendDlgItemMessageW(m_hWnd, IDC_EDIT_PARAMS, EM_SETREADONLY, TRUE, 0);
        EnableControl(IDC_EDIT_BROWSE_PATH, FALSE, m_hWnd);
        EnableControl(IDC_EDIT_BROWSE_PARAMS, FALSE, m_hWnd);
    }
    return TRUE;
}

// The path and icon fields from the working copy (the icon field's change handler then keeps
// the copy's icon as it is).
void CMovarinLauncherDlg::ShowWorkingCopy() {
    SetField(m_hWnd, IDC_EDIT_PATH, working_->LaunchPath());
    SetField(m_hWnd, IDC_EDIT_ICON, working_->Icon());
    RedrawPreview();
}

void CMovarinLauncherDlg::Apply() {
    LauncherItem* item = Item();
    if (!item || !shown_) return;
    // Only the fields the user changed from what the dialog showed go into the item and the
    // store: another program may have stored the others meanwhile.
    const std::wstring name = ControlText(m_hWnd, IDC_EDIT_NAME);
    if (name != shown_->Title()) item->SetTitleFromText(name);
    if (!pathsLocked_) {
        const std::wstring path = ControlText(m_hWnd, IDC_EDIT_PATH);
        if (path != shown_->LaunchPath()) item->SetFile(path);
        const std::wstring params = ControlText(m_hWnd, IDC_EDIT_PARAMS);
        if (params != shown_->ParamsOrIndicator()) item->SetParams(params);
    }
    const std::wstring icon = ControlText(m_hWnd, IDC_EDIT_ICON);
    // Written only when the field differs from both the shown icon and the item's current one.
    // Example: shown "a.ico", item now "b.ico" from elsewhere, field "b.ico": nothing is written
    // and the cached icons stay.
    if (icon != shown_->Icon() && icon != item->Icon()) {
        item->SetIcon(icon);
        // Cached handles belong to the previous icon and are dropped so the next draw reloads
        // them.
        ForgetItemIcons(*item);
    }
    // The item goes where it is stored now (another program may have moved it), and nowhere
    // once another program deleted it. A save that fails or finds nothing to save over leaves
    // the dialog as it is, and the user is told.
    SettingsKey* key = &store_->Settings();
    const std::wstring caption = LoadTranslatedString(IDS_LAUNCHER_TITLE, key);
    raii::UniqueHKey itemsKey = store_->OpenItemsKey();
    bool wrote = false;
    // shown_ and the original index let the store locate where this item sits in the key now; -1
    // when it cannot.
    const int slot = itemsKey ? store_->FindStoredSlot(itemsKey.get(), *shown_, index_) : -1;
    // Starts as S_FALSE when the key opened, so a missing slot reports the "gone" text, and as
    // E_FAIL when it did not, so the "not stored" text shows.
    HRESULT saved = itemsKey ? S_FALSE : E_FAIL;
    if (slot >= 0) saved = item->SaveOver(itemsKey.get(), slot, *shown_, &wrote);
    if (saved != S_OK) {
        std::wstring text = LoadTranslatedString(saved == S_FALSE ? IDS_EDIT_ITEM_GONE
                                                                  : IDS_ITEMS_NOT_STORED, key);
        // Only failure codes get a system message appended; S_FALSE has no error code to describe.
        if (FAILED(saved)) text += L"\n" + SystemMessage(HRESULT_CODE(saved));
        seams::ShowMessageBox(m_hWnd, text.c_str(), caption.c_str(), MB_OK | MB_ICONHAND);
    }
    // The counter rises only when SaveOver set wrote.
    if (wrote) {
        store_->RaiseChangeCounter();
        TellChangeNotCounted(m_hWnd, caption, key, store_->TakeChangeNotCounted());
    }
    // Refreshed even when the save failed, so the next Apply compares against the item as it now
    // is in memory.
    shown_ = item->Clone();
}

void CMovarinLauncherDlg::OnOK() {
    // Any message box from Apply appears before the dialog closes; EndDialog runs whatever the
    // save result.
    Apply();
    EndDialog(IDOK);
}

void CMovarinLauncherDlg::OnTry() {
    // Applies first so the launched item carries the edited fields; the dialog stays open, and
    // Item() is re-resolved after the save.
    Apply();
    if (LauncherItem* item = Item()) ActivateItem(item);
}

std::wstring CMovarinLauncherDlg::Browse(int filter) {
    CMovarinBrowseDlg browser(this);
    browser.SetFilter(filter);
    // Any result other than IDOK counts as no choice; every caller returns early on the empty
    // string.
    if (browser.DoModal() != IDOK) return L"";
    return browser.Result();
}

void CMovarinLauncherDlg::OnBrowsePath() {
    if (!working_ || pathsLocked_) return;
    const std::wstring path = Browse(kFilterPrograms);
    if (path.empty()) return;
    working_->SetFile(path);
    // The title follows the new path and the icon is cleared, so choosing a program replaces the
    // name and picture as well.
    working_->SetTitleFromText(path);
    working_->SetIcon(L"");  // the chosen program's own icon shows
    ForgetItemIcons(*working_);
    // Set here because ShowWorkingCopy fills only the path and icon fields.
    SetField(m_hWnd, IDC_EDIT_NAME, working_->Title());
    ShowWorkingCopy();
}

void CMovarinLauncherDlg::OnBrowseParams() {
    if (!working_ || pathsLocked_) return;
    const std::wstring path = Browse(kFilterAll);
    // Only the field text changes; working_ keeps its parameters, so the preview is unaffected.
    if (!path.empty()) SetField(m_hWnd, IDC_EDIT_PARAMS, path);
}

void CMovarinLauncherDlg::OnBrowseIcon() {
    if (!working_) return;
    const std::wstring path = Browse(kFilterImages);
    if (path.empty()) return;
    working_->SetIcon(path);
    ForgetItemIcons(*working_);
    ShowWorkingCopy();
}

void CMovarinLauncherDlg::OnIconFieldChange() {
    if (!working_) return;
    const std::wstring icon = ControlText(m_hWnd, IDC_EDIT_ICON);
    // Returns when the text already matches working_, as after ShowWorkingCopy or a focus loss
    // with no edit, so cached icons survive.
    if (icon == working_->Icon()) return;
    working_->SetIcon(icon);
    ForgetItemIcons(*working_);
    RedrawPreview();
}

void CMovarinLauncherDlg::RedrawPreview() {
    if (HWND preview = GetDlgItem(IDC_EDIT_PREVIEW)) InvalidateRect(preview, nullptr, TRUE);
}

LRESULT CMovarinLauncherDlg::OnDrawItemMessage(WPARAM wParam, LPARAM lParam) {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // Other owner-drawn controls and a null struct go to default processing.
    if (wParam != IDC_EDIT_PREVIEW || !draw) return DefWindowProc(WM_DRAWITEM, wParam, lParam);
    const RECT& rect = draw->rcItem;
    // Cleared first so a smaller or missing icon leaves nothing of the previous picture.
    DrawRect(draw->hDC, GetSysColor(COLOR_WINDOW), rect.left, rect.top, rect.right, rect.bottom);
    // What the item is rather than its live state: its default picture, without the overlay.
    if (working_) DrawItem(*working_, draw->hDC, rect, 0, OverlayFont(), true, true, &preview_);
    return TRUE;
}

LRESULT CMovarinLauncherDlg::OnSizeMessage(WPARAM, LPARAM) {
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    // One pixel of margin on every side.
    InflateRect(&client, -1, -1);
    RECT button = {};
    // The path browse button's width is the unit u for every button column; without it nothing is
    // laid out.
    if (FAILED(GetControlRect(IDC_EDIT_BROWSE_PATH, &button, m_hWnd))) return 0;
    // Example: client right 241 after the inset and u 24: fields end at 217 and browse buttons
    // span 217 to 241.
    const int u = button.right - button.left;
    // Each full-width control keeps its left, top and bottom and stretches to the client's right
    // edge.
    for (int id : kFullWidthControls) {
        RECT rect = {};
        if (SUCCEEDED(GetControlRect(id, &rect, m_hWnd)))
            MoveControl(id, rect.left, rect.top, client.right, rect.bottom, m_hWnd);
    }
    for (const auto& pair : kBrowsedFields) {
        RECT field = {}, browse = {};
        if (SUCCEEDED(GetControlRect(pair[0], &field, m_hWnd)))
            MoveControl(pair[0], field.left, field.top, client.right - u, field.bottom, m_hWnd);
        if (SUCCEEDED(GetControlRect(pair[1], &browse, m_hWnd)))
            MoveControl(pair[1], client.right - u, browse.top, client.right, browse.bottom, m_hWnd);
    }
    return 0;
}
