/*
 * Builds the item picker's catalogue into the store's own list. The groups are custom files, web
 * addresses, the store's built-in and default items, control-panel applets on Pocket PC, and
 * documents, each started by a header item. Web addresses come from the store, the browser's
 * typed-address history and ".url" favourites; the custom-files group also picks up the soft key's
 * program. After the build, folder-icon shortcuts lend their path to a folder header. Every
 * candidate whose entry key matches a stored item is then checked, and the stored keys are handed
 * to the store.
 */
#include "item_catalog.h"

#include <algorithm>
#include <cwctype>
#include <unordered_set>

#include "applet_list.h"
#include "device_state/device_files.h"
#include "item_store.h"
#include "launcher_strings.h"
#include "platform_type.h"
#include "owners/raii.h"
#include "registry/registry_string.h"
#include "text_file.h"
#include "translation.h"
#include "web_address.h"

namespace {

constexpr wchar_t kHistoryKey[] = L"Explorer\\AddressHistory";
constexpr int kHistorySize = 100;
constexpr wchar_t kShellFoldersKey[] = L"System\\Explorer\\Shell Folders";
constexpr wchar_t kSoftKeyKey[] = L"Software\\Microsoft\\Today\\Keys\\112";
constexpr wchar_t kWebGroupFile[] = L"MovarinURLs";
constexpr wchar_t kWebGroupTitle[] = L"URLs";
// Counts files and sub-folders alike in one directory; "." and ".." are not counted.
constexpr int kFavouriteEntriesPerFolder = 100;
// Only non-empty lines count toward this limit.
constexpr int kFavouriteLinesRead = 10;

std::unique_ptr<LauncherItem> Make(ItemStore& store, int kind, const std::wstring& file,
                                   unsigned titleId) {
    return std::make_unique<LauncherItem>(kind, file, titleId, L"", L"", &store);
}

std::unique_ptr<LauncherItem> Make(ItemStore& store, int kind, const std::wstring& file,
                                   const std::wstring& title) {
    return std::make_unique<LauncherItem>(kind, file, title, L"", L"", &store);
}

bool EndsWith(const std::wstring& text, const std::wstring& tail) {
    // Case-sensitive: "Site.URL" does not match ".url".
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void ReadFavouriteFile(const std::wstring& folder, const std::wstring& name,
                       std::vector<std::pair<std::wstring, std::wstring>>& out) {
    const std::optional<std::wstring> text = ReadTextFile(folder.c_str(), name.c_str(), true);
    if (!text) return;
    // The caller passes only names ending in ".url", so dropping four characters leaves the title;
    // "News.url" gives "News".
    const std::wstring title = name.substr(0, name.size() - 4);
    int examined = 0;
    size_t start = 0;
    // start can equal size() after a final newline; the loop then reads one empty line, which is
    // skipped. Example: "a\n" yields "a" then an empty line.
    while (start <= text->size() && examined < kFavouriteLinesRead) {
        size_t end = text->find(L'\n', start);
        if (end == std::wstring::npos) end = text->size();
        std::wstring line = text->substr(start, end - start);
        start = end + 1;
        // Lines end in CR LF in files written on Windows; the CR is no part of an address.
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        if (line.empty()) continue;
        ++examined;
        // Needs text after "URL=": a bare "URL=" line counts toward the ten but adds nothing.
        if (line.compare(0, 4, L"URL=") == 0 && line.size() > 4)
            out.emplace_back(line.substr(4), title);
    }
}

void ScanFavourites(const std::wstring& folder,
                    std::vector<std::pair<std::wstring, std::wstring>>& out) {
    WIN32_FIND_DATAW found = {};
    raii::UniqueFind find(FindFirstFileW((folder + L"\\*").c_str(), &found));
    if (!find) return;
    std::vector<std::wstring> folders;
    int entries = 0;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        // Once more than 100 entries are counted, the scan of this folder stops, but sub-folders
        // already collected are still visited.
        if (++entries > kFavouriteEntriesPerFolder) break;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            folders.push_back(folder + L"\\" + name);
        else if (EndsWith(name, L".url"))
            ReadFavouriteFile(folder, name, out);
    } while (FindNextFileW(find.get(), &found));
    // Sub-folders are scanned after this folder's files, so their addresses follow in the output.
    for (const std::wstring& sub : folders) ScanFavourites(sub, out);
}

// list.size() means not found, so callers test the result with <.
size_t IndexOfKind(const ItemList& list, int kind) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->Kind() == kind) return i;
    return list.size();
}

void AddCustomFilesGroup(ItemStore& store, ItemList& list) {
    list.push_back(Make(store, kKindCustomFilesGroup, L"Custom Files", kStrCustomFiles));
    list.push_back(Make(store, kKindCustomFilesAdd, L"(Click to add)", kStrClickToAdd));
    store.LoadItemList(list, kKindCustomFile);
    // The program that the home screen's soft key starts.
    const std::wstring file = RegistryStringAt(HKEY_CURRENT_USER, kSoftKeyKey, L"Open");
    const std::wstring title = RegistryStringAt(HKEY_CURRENT_USER, kSoftKeyKey, nullptr);
    // Skipped when either the soft key's program or its default value is missing.
    if (file.empty() || title.empty()) return;
    auto softKey = Make(store, kKindCustomFile, file, title);
    // Added only when no custom file already has the same file and title, so a stored copy of the
    // soft key does not appear twice.
    const bool present = std::any_of(list.begin(), list.end(), [&](const auto& item) {
        return item && item->Kind() == kKindCustomFile && item->File() == softKey->File() &&
               item->Title() == softKey->Title();
    });
    if (!present) list.push_back(std::move(softKey));
}

void AddWebGroup(ItemStore& store, ItemList& list) {
    list.push_back(Make(store, kKindWebSitesGroup, kWebGroupFile, kWebGroupTitle));
    list.push_back(Make(store, kKindWebSitesAdd, L"(Click to add)", kStrClickToAdd));
    store.LoadItemList(list, kKindWebSite);
    // AddWebAddress refuses addresses already in the group, so history entries that repeat stored
    // ones are dropped.
    for (const std::wstring& address : AddressHistory())
        AddWebAddress(&store, list, address, false);
    const std::wstring favourites =
        RegistryStringAt(HKEY_LOCAL_MACHINE, kShellFoldersKey, L"Favorites");
    if (favourites.empty()) return;
    // The favourite's title is set only on newly added items; an address already present keeps its
    // title.
    for (const auto& [address, title] : FavouriteAddresses(device::FilePath(favourites)))
        if (LauncherItem* added = AddWebAddress(&store, list, address, false))
            added->SetTitle(title);
}

void AddDocumentsGroup(ItemStore& store, ItemList& list) {
    const std::wstring folder = device::DocumentsFolder();
    list.push_back(Make(store, kKindFolderGroup, folder, kStrMyDocuments));
    // The folder's own files belong to the header above; each sub-folder gets its own.
    ScanFolder(&store, folder, L"", list, kKindDocument);
}

// A folder's "icon.lnk" gets no row of its own: it gives its folder header the icon.
void LendFolderIcons(ItemList& list) {
    // Tracks the nearest folder header above; a shortcut above every header falls back to the
    // list's first folder header, which lies below it.
    LauncherItem* lastHeader = nullptr;
    for (const auto& item : list) {
        if (!item) continue;
        if (item->Kind() == kKindFolderGroup) lastHeader = item.get();
        if (item->Kind() != kKindFolderIconShortcut) continue;
        LauncherItem* header = lastHeader;
        if (!header) {
            const size_t first = IndexOfKind(list, kKindFolderGroup);
            if (first < list.size()) header = list[first].get();
        }
        // A later shortcut under the same header overwrites the icon set by an earlier one.
        if (header) header->SetIcon(item->LaunchPath());
    }
}

}  // namespace

bool IsGroupHeader(int kind) {
    switch (kind) {
    case kKindFolderGroup:
    case kKindCustomFilesGroup:
    case kKindWebSitesGroup:
    case kKindIndicatorsGroup:
    case kKindLauncherEntry:
    case kKindGroupRow:
        return true;
    default:
        return false;
    }
}

std::vector<std::wstring> AddressHistory() {
    std::vector<std::wstring> addresses;
    for (int i = 0; i < kHistorySize; ++i) {
        // At most kHistorySize reads. Example: values "0" and "1" set, "2" missing, "3" set: two
        // addresses come back.
        const std::wstring value =
            RegistryStringAt(HKEY_LOCAL_MACHINE, kHistoryKey, std::to_wstring(i).c_str());
        if (value.empty()) break;
        addresses.push_back(WithHttpScheme(value));
    }
    return addresses;
}

std::vector<std::pair<std::wstring, std::wstring>> FavouriteAddresses(const std::wstring& folder) {
    std::vector<std::pair<std::wstring, std::wstring>> found;
    // An empty folder name gives an empty list without touching the file system.
    if (!folder.empty()) ScanFavourites(folder, found);
    return found;
}

LauncherItem* AddWebAddress(ItemStore* store, ItemList& list, const std::wstring& address,
                            bool selected) {
    size_t insertAt = list.size();
    const size_t header = IndexOfKind(list, kKindWebSitesGroup);
    // Without a web header the item goes at the end and no duplicate check runs.
    if (header < list.size()) {
        size_t i = header + 1;
        // Walks the unbroken run of web-site and add rows after the header; a null or another kind
        // ends it. Example: header 3, web rows 4 to 6, other kind at 7: insert at 7.
        for (; i < list.size() && list[i] &&
               (list[i]->Kind() == kKindWebSite || list[i]->Kind() == kKindWebSitesAdd);
             ++i)
            if (list[i]->LaunchPath() == address) return nullptr;
        insertAt = i;
    }
    auto item = std::make_unique<LauncherItem>(kKindWebSite, address, address, L"", L"", store);
    item->SetSelected(selected);
    LauncherItem* added = item.get();
    list.insert(list.begin() + insertAt, std::move(item));
    return added;
}

LauncherItem* AddCustomFile(ItemStore* store, ItemList& list, const std::wstring& path) {
    const size_t header = IndexOfKind(list, kKindCustomFilesGroup);
    // Each new file goes directly under the header, so newer custom files come before older ones.
    const size_t insertAt = header < list.size() ? header + 1 : list.size();
    auto item = std::make_unique<LauncherItem>(kKindCustomFile, path, path, L"", L"", store);
    item->SetSelected(true);
    LauncherItem* added = item.get();
    list.insert(list.begin() + insertAt, std::move(item));
    return added;
}

void BuildItemCatalog(ItemStore& store) {
    ItemList& list = store.Items();
    // Any previous catalogue is discarded before the rebuild.
    list.clear();
    AddCustomFilesGroup(store, list);
    AddWebGroup(store, list);
    store.BuiltInItems(list);
    store.DefaultItems(list);
    if (GetPlatformType() & kPocketPC) {
        list.push_back(Make(store, kKindFolderGroup, L"Control Panel", kStrControlPanel));
        // Applets go into the catalogue under their own header, separate from the store's applet
        // list.
        ScanControlPanelApplets(&store, store.ParentWindow(), list);
    }
    AddDocumentsGroup(store, list);
    LendFolderIcons(list);

    ItemList stored;
    // Stored items are loaded into a separate list used only for their entry keys.
    store.LoadItemList(stored, -1);
    std::unordered_set<std::wstring> storedEntries;
    storedEntries.reserve(stored.size());
    for (const auto& item : stored)
        if (item) storedEntries.insert(item->EntryKey());
    // Matching uses EntryKey alone, so several candidates with the same key are all checked.
    for (const auto& candidate : list)
        if (candidate) candidate->SetSelected(storedEntries.count(candidate->EntryKey()) != 0);
    // The set is moved into the store, so storedEntries must not be read after this line.
    store.SetEntriesShown(std::move(storedEntries));
}
