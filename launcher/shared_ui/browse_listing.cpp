/*
 * Fills a browser's folder and file list views from one folder read and keeps their rows in
 * folderRows_ and fileRows_. The owner-data lists' requests for text, icons and searches are
 * answered from these rows. Prepare must run first to set the dialog and the image lists;
 * ListFolder then shows a folder and its files, and OpenSelectedFolder moves through the tree.
 * Icons come through BrowseIcons when a row is first drawn and are kept in that row.
 */
#include "browse_listing.h"

#include <algorithm>
#include <cwchar>

#include "app.h"
#include "list_view_rows.h"
#include "platform_type.h"

namespace {

// The row whose text matches the search, from `start` on (wrapping when asked); -1 when none.
template <typename Rows>
int FindRow(const Rows& rows, int start, const LVFINDINFOW& find) {
    // Only string searches are served; a search of any other kind finds nothing.
    if (!(find.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.psz) return -1;
    const int count = static_cast<int>(rows.size());
    const size_t length = wcslen(find.psz);
    // A start past the end is clamped to the count, so the first row tried is over the end: with
    // count 5 and start 7, row 5 returns -1 without LVFI_WRAP and becomes row 0 with it.
    start = std::clamp(start, 0, count);
    for (int n = 0; n < count; ++n) {
        int row = start + n;
        if (row >= count) {
            if (!(find.flags & LVFI_WRAP)) return -1;
            row -= count;
        }
        const wchar_t* text = rows[row].text.c_str();
        // A partial match compares only the search's length, ignoring case: "do" finds
        // "Documents".
        if ((find.flags & LVFI_PARTIAL) ? _wcsnicmp(text, find.psz, length) == 0
                                        : lstrcmpiW(text, find.psz) == 0)
            return row;
    }
    return -1;
}

}  // namespace

void BrowseListing::Prepare(HWND dialog) {
    dialog_ = dialog;
    // The icon size is measured once and reused by any later Prepare.
    if (listIconSize_ == 0) listIconSize_ = ListIconSize();
    folderImages_.reset(ImageList_Create(listIconSize_, listIconSize_, ILC_COLOR, 2, 0));
    fileImages_.reset(ImageList_Create(listIconSize_, listIconSize_, ILC_COLOR, 2, 0));
    folderIcons_.SetImages(folderImages_.get());
    fileIcons_.SetImages(fileImages_.get());
    PrepareBrowseList(dialog_, List(ids_.folders), folderImages_.get());
    PrepareBrowseList(dialog_, List(ids_.files), fileImages_.get());
}

void BrowseListing::ListFolder(const FolderRow& folder) {
    SetDlgItemTextW(dialog_, ids_.path, folder.path.c_str());
    currentFolder_ = folder.path;
    folderIcons_.Clear();
    std::vector<ShownRow> rows;
    // The root gets no parent row, so its folder list starts with its first sub-folder.
    if (currentFolder_ != kRootFolder) {
        int image = -1;
        raii::UniqueIcon icon(static_cast<HICON>(
            LoadImageW(fw::ResourceInstance(), MAKEINTRESOURCEW(ids_.parentIcon), IMAGE_ICON,
                       listIconSize_, listIconSize_, 0)));
        if (icon) image = ImageList_AddIcon(folderImages_.get(), icon.get());
        // The parent row's listedIn is taken from folder.listedIn, the folder it leads to, not
        // computed from currentFolder_.
        rows.push_back({kParentRowName, kParentRowName, folder.listedIn, image});
    }
    // One pass over the folder gives both lists their rows.
    const FolderEntries entries = ReadFolderEntries(currentFolder_);
    for (const std::wstring& name : entries.folders)
        rows.push_back({name, currentFolder_ + name + L"\\", currentFolder_, kImageDue});
    // With -1 no folder row is selected.
    Show(ids_.folders, folderRows_, std::move(rows), -1);
    FillFiles(currentFolder_, entries);
}

void BrowseListing::FillFiles(const std::wstring& folder) {
    // The parent row's name names no folder of its own.
    FillFiles(folder, folder == kParentRowName ? FolderEntries{} : ReadFolderEntries(folder));
}

void BrowseListing::FillFiles(const std::wstring& folder, const FolderEntries& entries) {
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    fileIcons_.Clear();
    // Recorded so that RowImage knows which rule the shown rows came from, even if SetFileRule
    // changes later.
    subFoldersShown_ = rule_.subFolders;
    std::vector<ShownRow> rows;
    for (const std::wstring& name : subFoldersShown_ ? entries.folders : entries.files) {
        // A rule without a passes function lets every name through.
        if (rule_.passes && !rule_.passes(name)) continue;
        rows.push_back({subFoldersShown_ ? L"\\" + name : name, folder + name, {}, kImageDue});
    }
    Show(ids_.files, fileRows_, std::move(rows), 0);
    RestoreArrowCursor();
}

// The list holds no rows of its own: it is emptied, `rows` become what it shows, it is told
// their count and asks for each row it draws. Row `selected` is selected and focused when
// there is such a row.
void BrowseListing::Show(int id, std::vector<ShownRow>& shown, std::vector<ShownRow> rows,
                         int selected) {
    // stable_sort keeps equal texts in the order the folder gave them; the parent row is sorted by
    // its ".." text like any other row.
    if (order_ == Order::ByText)
        std::stable_sort(rows.begin(), rows.end(), [](const ShownRow& a, const ShownRow& b) {
            return lstrcmpW(a.text.c_str(), b.text.c_str()) < 0;
        });
    HWND list = List(id);
    ListView_DeleteAllItems(list);
    shown = std::move(rows);
    const int count = static_cast<int>(shown.size());
    // Only the count is handed over; the list asks for each row's text and image through OnNotify.
    ListView_SetItemCountEx(list, count, 0);
    if (selected >= 0 && selected < count)
        ListView_SetItemState(list, selected, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
}

void BrowseListing::OpenSelectedFolder() {
    // With no folder row selected, the current folder is listed again and paired with its computed
    // parent.
    FolderRow folder = FolderAt(SelectedListViewRow(List(ids_.folders)))
                           .value_or(FolderRow{currentFolder_, ParentFolder(currentFolder_)});
    if (IsParentRow(folder)) {
        const std::wstring parent = folder.listedIn;
        // Going up, the target's own parent comes from ParentFolder: target "\a\" pairs with "\".
        folder = {parent, ParentFolder(parent)};
    }
    ListFolder(folder);
}

std::optional<FolderRow> BrowseListing::FolderAt(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= folderRows_.size()) return std::nullopt;
    return FolderRow{folderRows_[row].path, folderRows_[row].listedIn};
}

std::wstring BrowseListing::SelectedFile() const {
    const int row = SelectedListViewRow(List(ids_.files));
    if (row < 0 || static_cast<size_t>(row) >= fileRows_.size()) return {};
    return fileRows_[row].path;
}

int BrowseListing::RowImage(bool folderList, ShownRow& row) {
    // Each row's image is looked up once; later draws reuse the stored index, -1 included.
    if (row.image != kImageDue) return row.image;
    // The trailing "\" is dropped before asking the shell. The parent row never gets here, because
    // its image is set when it is listed.
    if (folderList)
        row.image = folderIcons_.TypeIcon(row.path.substr(0, row.path.size() - 1), true);
    else
        row.image = subFoldersShown_ ? fileIcons_.TypeIcon(row.path, true)
                                     : fileIcons_.RowIcon(row.path);
    return row.image;
}

bool BrowseListing::OnNotify(const NMHDR* header, LRESULT* result) {
    // Notifications from other controls, or from before Prepare set dialog_, are left to the
    // dialog.
    if (!header || !dialog_ || (static_cast<int>(header->idFrom) != ids_.folders &&
                                static_cast<int>(header->idFrom) != ids_.files))
        return false;
    const bool folderList = static_cast<int>(header->idFrom) == ids_.folders;
    std::vector<ShownRow>& rows = folderList ? folderRows_ : fileRows_;
    switch (header->code) {
    case LVN_GETDISPINFOW: {
        LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(header))->item;
        *result = 0;
        // A row out of range is answered as handled, with nothing filled in.
        if (item.iItem < 0 || static_cast<size_t>(item.iItem) >= rows.size()) return true;
        ShownRow& row = rows[item.iItem];
        if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0)
            lstrcpynW(item.pszText, row.text.c_str(), item.cchTextMax);
        if (item.mask & LVIF_IMAGE) {
            const int image = RowImage(folderList, row);
            // A -1 becomes I_IMAGENONE, so the row draws without an icon.
            item.iImage = image >= 0 ? image : I_IMAGENONE;
        }
        return true;
    }
    case LVN_ODFINDITEMW: {
        const auto* find = reinterpret_cast<const NMLVFINDITEMW*>(header);
        *result = FindRow(rows, find->iStart, find->lvfi);
        return true;
    }
    default:
        return false;
    }
}
