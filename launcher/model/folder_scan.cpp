// Turning a folder tree into launcher items, for the default list and the item picker.
#include <windows.h>

#include <algorithm>

#include "device_state/device_files.h"
#include "launcher_item.h"
#include "owners/raii.h"
#include "text/text_case.h"

namespace {

// The mode is also the kind of each item made, so shortcuts become programs (0) and files taken in
// mode 5 become documents.
constexpr int kShortcutMode = 0;
constexpr int kDocumentMode = 5;

const wchar_t* const kDocumentExtensions[] = {
    L".txt", L".bmp", L".wav", L".gif", L".xlt", L".xls", L".ppt", L".pps", L".doc",
    L".jpg", L".avi", L".3gp", L".pwi", L".mp3", L".pdf", L".rtf", L".htm"};

bool IsDirectory(const WIN32_FIND_DATAW& found) {
    return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsDotEntry(const wchar_t* name) {
    return wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0;
}

// In shortcut mode ".lnk" anywhere in the name is enough, as in "a.lnk.txt". In document mode only
// the lowercased last four characters count: "Report.DOC" gives ".doc" and is taken. Names of four
// characters or fewer are always taken. Any other mode takes every file.
bool Takes(const std::wstring& name, int mode) {
    if (mode == kShortcutMode) return name.find(L".lnk") != std::wstring::npos;
    if (mode != kDocumentMode) return true;
    if (name.size() <= 4) return true;
    const std::wstring tail = LowerCase(name.substr(name.size() - 4));
    return std::any_of(std::begin(kDocumentExtensions), std::end(kDocumentExtensions),
                       [&](const wchar_t* ext) { return tail == ext; });
}

class FolderScan {
public:
    FolderScan(ItemStore* store, const std::wstring& folder, const std::wstring& groupTitle,
               ItemList& list, int mode)
        : store_(store), folder_(folder), groupTitle_(groupTitle), list_(list), mode_(mode) {}

    // The items name the folder as given (a device folder such as "\windows" stays one); it is
    // read on the device's drive, not on the current one.
    void Run() {
        // Two passes over the same pattern: files first, then subfolders. Each folder's own files
        // therefore come before the rows of its subfolders.
        const std::wstring pattern = device::FilePath(folder_ + L"\\*.*");
        WIN32_FIND_DATAW found = {};
        {
            // Scoped so the first search handle is closed before the second search opens and
            // recursion begins.
            raii::UniqueFind find(FindFirstFileW(pattern.c_str(), &found));
            if (!find) return;
            bool firstFile = true;
            do {
                if (IsDirectory(found) || !Takes(found.cFileName, mode_)) continue;
                // The group row goes in before the folder's first taken file, so it heads that
                // folder's items.
                if (firstFile) AddGroupRowIfMissing();
                firstFile = false;
                list_.push_back(std::make_unique<LauncherItem>(
                    mode_, folder_ + L"\\" + found.cFileName, found.cFileName, L"", L"", store_));
            } while (FindNextFileW(find.get(), &found));
        }
        raii::UniqueFind find(FindFirstFileW(pattern.c_str(), &found));
        if (!find) return;
        do {
            if (!IsDirectory(found) || IsDotEntry(found.cFileName)) continue;
            // The parent's row is added even when the subfolder turns out to hold nothing taken.
            AddGroupRowIfMissing();
            // The subfolder's name becomes its group title, so it gets its own row once something
            // in it is taken.
            FolderScan(store_, folder_ + L"\\" + found.cFileName, found.cFileName, list_, mode_)
                .Run();
        } while (FindNextFileW(find.get(), &found));
    }

private:
    // At most one per folder; it never starts a list, and an untitled folder gets none.
    void AddGroupRowIfMissing() {
        // An empty list gets no row, so the first thing in a list is never a group row. The top
        // call with an empty title never adds one.
        if (groupAdded_ || list_.empty() || groupTitle_.empty()) return;
        groupAdded_ = true;
        list_.push_back(std::make_unique<LauncherItem>(kKindFolderGroup, folder_, groupTitle_,
                                                       L"", L"", store_));
    }

    ItemStore* store_;
    std::wstring folder_;
    std::wstring groupTitle_;
    ItemList& list_;
    int mode_;
    bool groupAdded_ = false;
};

}  // namespace

void ScanFolder(ItemStore* store, const std::wstring& folder, const std::wstring& groupTitle,
                ItemList& list, int mode) {
    FolderScan(store, folder, groupTitle, list, mode).Run();
}
