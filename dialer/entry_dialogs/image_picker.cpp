/*
 * Runs a two-list picture chooser. OnInitDialog gives the shared browse listing a picture-name
 * rule and lists the root folder. Notifications from the folders list then open a folder or
 * preview its pictures, and OnOK hands back the selected file. KeyProc subclasses both lists so
 * Left and Right jump between them, and OnSizeMessage puts the folders above the files.
 */
#include "image_picker.h"

#include "dialer_dialog_ids.h"
#include "dialer_strings.h"
#include "dialog_controls.h"
#include "dialog_frame.h"
#include "test_hooks/test_seams.h"
#include "text/text_case.h"
#include "translation.h"

namespace {

// KeyProc picks the list to focus by choosing between exactly these two ids, so a third list here
// would never be a target.
constexpr int kLists[] = {IDC_PICK_FOLDERS, IDC_PICK_FILES};
constexpr BrowseListIds kListIds = {IDC_PICK_PATH, IDC_PICK_FOLDERS, IDC_PICK_FILES,
                                    IDI_DIALER_PARENT_FOLDER};

}  // namespace

// The extension may sit anywhere in the name: "a.jpg.txt" passes, because find locates ".jpg".
bool IsPictureName(const std::wstring& name) {
    const std::wstring lower = LowerCase(name);
    for (const wchar_t* extension : {L".gif", L".jpg", L".bmp"})
        if (lower.find(extension) != std::wstring::npos) return true;
    return false;
}

BEGIN_MESSAGE_MAP(CDialogPickImage, CDialog)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
END_MESSAGE_MAP()

CDialogPickImage::CDialogPickImage(CWnd* parent)
    : CDialog(IDD_DIALER_IMAGE_PICKER, parent),
      listing_(kListIds, BrowseListing::Order::AsFound),
      key_(L"Dialer", L"Movarin") {}

BOOL CDialogPickImage::OnInitDialog() {
    CDialog::OnInitDialog();
    // The two lists are list views, so that class is registered before the listing fills them.
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    HWND menuBar = InitFullScreenDialog(m_hWnd, IDR_DIALER_OK_BAR, FALSE);
    SetMenuBarButtonText(&key_, menuBar, IDOK, IDS_DLG_OK);

    listing_.Prepare(m_hWnd);
    listing_.SetFileRule({IsPictureName});
    // The subclass id is the list's own control id, which KeyProc reads back; the reference data
    // is this dialog, so KeyProc can reach the other list.
    for (int id : kLists)
        SetWindowSubclass(GetDlgItem(id), &CDialogPickImage::KeyProc, id,
                          reinterpret_cast<DWORD_PTR>(this));
    listing_.ListFolder({kRootFolder, kRootFolder});
    return TRUE;
}

void CDialogPickImage::OnOK() {
    std::wstring chosen = listing_.SelectedFile();
    // An empty selection keeps the dialog open and leaves result_ as it was.
    if (!chosen.empty()) {
        result_ = std::move(chosen);
        EndDialog(IDOK);
        return;
    }
    const std::wstring text = LoadTranslatedString(IDS_DLG_SELECT_PICTURE, &key_);
    const std::wstring caption = LoadTranslatedString(kStrDialerCaption, &key_);
    seams::ShowMessageBox(m_hWnd, text.c_str(), caption.c_str(), MB_OK);
}

BOOL CDialogPickImage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The listing sees every notification first; only the ones it declines reach the folder
    // handling below.
    if (listing_.OnNotify(header, result)) return TRUE;
    if (!header || header->idFrom != IDC_PICK_FOLDERS)
        return CDialog::OnNotify(wParam, lParam, result);
    *result = 0;
    switch (header->code) {
    case NM_CLICK:
        listing_.OpenSelectedFolder();
        break;
    case LVN_KEYDOWN:
        if (reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey == VK_RETURN)
            listing_.OpenSelectedFolder();
        break;
    case LVN_ITEMCHANGED: {
        // A folder row newly selected shows its pictures before it is opened.
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
        // Skips deselections and changes to a row that was already selected.
        if (!(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED)) break;
        // FolderAt may find no folder at that row; then the file list is left alone.
        if (const auto folder = listing_.FolderAt(change->iItem)) listing_.FillFiles(folder->path);
        break;
    }
    default:
        break;
    }
    // Every folders-list notification ends here with result 0, so the base class never handles
    // them.
    return TRUE;
}

LRESULT CALLBACK CDialogPickImage::KeyProc(HWND list, UINT message, WPARAM wParam,
                                           LPARAM lParam, UINT_PTR id, DWORD_PTR self) {
    auto* dialog = reinterpret_cast<CDialogPickImage*>(self);
    // Claiming the arrow keys keeps the dialog manager from taking Left and Right, so they arrive
    // here as WM_KEYDOWN.
    if (message == WM_GETDLGCODE) return DLGC_WANTARROWS;
    if (message == WM_KEYDOWN && (wParam == VK_LEFT || wParam == VK_RIGHT)) {
        const int other = id == IDC_PICK_FOLDERS ? IDC_PICK_FILES : IDC_PICK_FOLDERS;
        ::SetFocus(dialog->GetDlgItem(other));
        return 0;
    }
    // The subclass is removed as the list is destroyed, then the message still goes on to the
    // default handling.
    if (message == WM_NCDESTROY) RemoveWindowSubclass(list, &CDialogPickImage::KeyProc, id);
    return DefSubclassProc(list, message, wParam, lParam);
}

LRESULT CDialogPickImage::OnSizeMessage(WPARAM wParam, LPARAM lParam) {
    // Default sizing runs first, so the client rectangle read next is already the new one.
    const LRESULT result = CDialog::DefWindowProc(WM_SIZE, wParam, lParam);
    RECT r = {};
    GetClientRect(m_hWnd, &r);
    InflateRect(&r, -2, -2);
    // For a 240x320 client, the 2-pixel inset gives a top of 2 and a bottom of 318, so middle is
    // 160: folders end at 160 and files fill 160 to 318.
    const int middle = (r.top + r.bottom) / 2;
    RECT path = {}, folders = {};
    if (SUCCEEDED(GetControlRect(IDC_PICK_PATH, &path, m_hWnd)))
        MoveControl(IDC_PICK_PATH, r.left, path.top, r.right, path.bottom, m_hWnd);
    if (SUCCEEDED(GetControlRect(IDC_PICK_FOLDERS, &folders, m_hWnd)))
        MoveControl(IDC_PICK_FOLDERS, r.left, folders.top, r.right, middle, m_hWnd);
    MoveControl(IDC_PICK_FILES, r.left, middle, r.right, r.bottom, m_hWnd);
    return result;
}
