#include "image_picker.h"

#include "app.h"
#include "details_dialog_skeleton.h"
#include "dialer_dialog_ids.h"
#include "dialer_strings.h"
#include "dialog_controls.h"
#include "dialog_frame.h"
#include "platform_type.h"
#include "test_hooks/test_seams.h"
#include "text/text_case.h"
#include "translation.h"

namespace dialer {

namespace {

constexpr int kLists[] = {IDC_PICK_FOLDERS, IDC_PICK_FILES};

}  // namespace

bool IsPictureName(const std::wstring& name) {
    const std::wstring lower = LowerCase(name);
    for (const wchar_t* extension : {L".gif", L".jpg", L".bmp"})
        if (lower.find(extension) != std::wstring::npos) return true;
    return false;
}

BEGIN_MESSAGE_MAP(CMovarinBrowseDlg, CDialog)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
END_MESSAGE_MAP()

CMovarinBrowseDlg::CMovarinBrowseDlg(CWnd* parent)
    : CDialog(IDD_DIALER_IMAGE_PICKER, parent), key_(L"Dialer", L"Movarin") {}

BOOL CMovarinBrowseDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    HWND menuBar = InitFullScreenDialog(m_hWnd, IDR_DIALER_OK_BAR, FALSE);
    SetMenuBarButtonText(&key_, menuBar, IDOK, IDS_DLG_OK);

    if (listIconSize_ == 0) listIconSize_ = ListIconSize();
    folderImages_.reset(ImageList_Create(listIconSize_, listIconSize_, ILC_COLOR, 2, 0));
    fileImages_.reset(ImageList_Create(listIconSize_, listIconSize_, ILC_COLOR, 2, 0));
    folderIcons_.SetImages(folderImages_.get());
    fileIcons_.SetImages(fileImages_.get());
    for (int id : kLists)
        SetWindowSubclass(GetDlgItem(id), &CMovarinBrowseDlg::KeyProc, id,
                          reinterpret_cast<DWORD_PTR>(this));
    PrepareBrowseList(m_hWnd, GetDlgItem(IDC_PICK_FOLDERS), folderImages_.get());
    PrepareBrowseList(m_hWnd, GetDlgItem(IDC_PICK_FILES), fileImages_.get());
    ListFolder({kRootFolder, kRootFolder});
    return TRUE;
}

void CMovarinBrowseDlg::ListFolder(const FolderRow& folder) {
    SetDlgItemTextW(m_hWnd, IDC_PICK_PATH, folder.path.c_str());
    currentFolder_ = folder.path;
    HWND list = GetDlgItem(IDC_PICK_FOLDERS);
    folderIcons_.Clear();
    ListView_DeleteAllItems(list);
    folderRows_.clear();
    const ListRedrawPause pause(list);

    if (currentFolder_ != kRootFolder) {
        int image = -1;
        raii::UniqueIcon icon(static_cast<HICON>(
            LoadImageW(fw::ResourceInstance(), MAKEINTRESOURCEW(IDI_DIALER_PARENT_FOLDER),
                       IMAGE_ICON, listIconSize_, listIconSize_, 0)));
        if (icon) image = ImageList_AddIcon(folderImages_.get(), icon.get());
        folderRows_.push_back({kParentRowName, folder.listedIn});
        InsertBrowseRow(list, kParentRowName, image, 0, false);
    }
    for (const std::wstring& name : FolderEntryNames(currentFolder_, true)) {
        const int image = folderIcons_.TypeIcon(currentFolder_ + name, true);
        folderRows_.push_back({currentFolder_ + name + L"\\", currentFolder_});
        InsertBrowseRow(list, name, image, LPARAM(folderRows_.size() - 1), false);
    }
    FillFileList(currentFolder_);
}

void CMovarinBrowseDlg::FillFileList(const std::wstring& folder) {
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    HWND list = GetDlgItem(IDC_PICK_FILES);
    fileIcons_.Clear();
    ListView_DeleteAllItems(list);
    fileRows_.clear();
    if (folder != kParentRowName) {
        // The rows go in unseen and without icons: a row takes its icon when the list first
        // draws it (LVN_GETDISPINFOW), so the shell is asked for the rows on screen only.
        const std::vector<std::wstring> names = FolderEntryNames(folder, false);
        ListView_SetItemCount(list, int(names.size()));
        const ListRedrawPause pause(list);
        for (const std::wstring& name : names) {
            if (!IsPictureName(name)) continue;
            fileRows_.push_back(folder + name);
            InsertBrowseRow(list, name, kIconWhenDrawn, LPARAM(fileRows_.size() - 1),
                            fileRows_.size() == 1);
        }
    }
    SetCursor(previous ? previous : LoadCursorW(nullptr, IDC_ARROW));
}

void CMovarinBrowseDlg::OpenSelectedFolder() {
    HWND list = GetDlgItem(IDC_PICK_FOLDERS);
    const LPARAM index = ListRowData(list, SelectedListRow(list));
    FolderRow folder = {currentFolder_, ParentFolder(currentFolder_)};
    if (index >= 0 && size_t(index) < folderRows_.size()) folder = folderRows_[size_t(index)];
    if (IsParentRow(folder)) {
        const std::wstring parent = folder.listedIn;
        ListFolder({parent, ParentFolder(parent)});
        return;
    }
    ListFolder(folder);
}

void CMovarinBrowseDlg::OnOK() {
    HWND list = GetDlgItem(IDC_PICK_FILES);
    const LPARAM index = ListRowData(list, SelectedListRow(list));
    if (index >= 0 && size_t(index) < fileRows_.size() && !fileRows_[size_t(index)].empty()) {
        result_ = fileRows_[size_t(index)];
        EndDialog(IDOK);
        return;
    }
    const std::wstring text = LoadTranslatedString(IDS_DLG_SELECT_PICTURE, &key_);
    const std::wstring caption = LoadTranslatedString(kStrDialerCaption, &key_);
    seams::ShowMessageBox(m_hWnd, text.c_str(), caption.c_str(), MB_OK);
}

BOOL CMovarinBrowseDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == IDC_PICK_FILES && header->code == LVN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
        *result = 0;
        if (!(info->item.mask & LVIF_IMAGE)) return TRUE;
        const LPARAM index = ListRowData(header->hwndFrom, info->item.iItem);
        const int image = index >= 0 && size_t(index) < fileRows_.size()
                              ? fileIcons_.RowIcon(fileRows_[size_t(index)])
                              : -1;
        // Kept by the list: each row is asked once.
        info->item.iImage = image >= 0 ? image : I_IMAGENONE;
        info->item.mask |= LVIF_DI_SETITEM;
        return TRUE;
    }
    if (!header || header->idFrom != IDC_PICK_FOLDERS)
        return CDialog::OnNotify(wParam, lParam, result);
    *result = 0;
    switch (header->code) {
    case NM_CLICK:
        OpenSelectedFolder();
        break;
    case LVN_KEYDOWN:
        if (reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey == VK_RETURN)
            OpenSelectedFolder();
        break;
    case LVN_ITEMCHANGED: {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
        if (!(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED)) break;
        const LPARAM index = ListRowData(header->hwndFrom, change->iItem);
        if (index >= 0 && size_t(index) < folderRows_.size())
            FillFileList(folderRows_[size_t(index)].path);
        break;
    }
    default:
        break;
    }
    return TRUE;
}

LRESULT CALLBACK CMovarinBrowseDlg::KeyProc(HWND list, UINT message, WPARAM wParam,
                                            LPARAM lParam, UINT_PTR id, DWORD_PTR self) {
    auto* dialog = reinterpret_cast<CMovarinBrowseDlg*>(self);
    if (message == WM_GETDLGCODE) return DLGC_WANTARROWS;
    if (message == WM_KEYDOWN && (wParam == VK_LEFT || wParam == VK_RIGHT)) {
        const int other = id == IDC_PICK_FOLDERS ? IDC_PICK_FILES : IDC_PICK_FOLDERS;
        ::SetFocus(dialog->GetDlgItem(other));
        return 0;
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(list, &CMovarinBrowseDlg::KeyProc, id);
    return DefSubclassProc(list, message, wParam, lParam);
}

LRESULT CMovarinBrowseDlg::OnSizeMessage(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CDialog::DefWindowProc(WM_SIZE, wParam, lParam);
    RECT r = {};
    GetClientRect(m_hWnd, &r);
    InflateRect(&r, -2, -2);
    const int middle = (r.top + r.bottom) / 2;
    RECT path = {}, folders = {};
    if (SUCCEEDED(GetControlRect(IDC_PICK_PATH, &path, m_hWnd)))
        MoveControl(IDC_PICK_PATH, r.left, path.top, r.right, path.bottom, m_hWnd);
    if (SUCCEEDED(GetControlRect(IDC_PICK_FOLDERS, &folders, m_hWnd)))
        MoveControl(IDC_PICK_FOLDERS, r.left, folders.top, r.right, middle, m_hWnd);
    MoveControl(IDC_PICK_FILES, r.left, middle, r.right, r.bottom, m_hWnd);
    return result;
}

}  // namespace dialer
