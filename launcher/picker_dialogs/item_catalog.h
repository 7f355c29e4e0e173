#pragma once
// The item picker's catalogue: every item the launcher can hold, in groups, with the ones
// the launcher already holds checked. Built into the picker's own store.
#include <string>
#include <utility>
#include <vector>

#include "launcher_item.h"

class ItemStore;

// Group headers start a group that runs up to the next header.
bool IsGroupHeader(int kind);

// Fills the store's list with the catalogue, in this order: custom files, web addresses,
// indicators and actions, programs, control-panel applets (Pocket PC only), documents. Then
// checks every candidate that matches a stored item (kind, launch path, parameters or
// indicator). A kind-4 candidate lends its file as icon to the folder header before it.
void BuildItemCatalog(ItemStore& store);

// The browser's typed addresses: "0", "1", ... of HKLM "Explorer\AddressHistory" up to the
// first missing or empty one, each with "http://" in front unless it has a scheme.
std::vector<std::wstring> AddressHistory();

// (address, title) of every "URL=" line among the first ten non-empty lines of the ".url"
// files under `folder` and its sub-folders (at most 100 entries per folder); the title is
// the file name without ".url".
std::vector<std::pair<std::wstring, std::wstring>> FavouriteAddresses(const std::wstring& folder);

// Adds a web-site item (file and title = `address`) to the web-address group of `list`,
// behind the group's last web-site or add row; at the end when the list has no such group.
// Null when the group already holds the address (exact comparison); else the new item, which
// `list` owns.
LauncherItem* AddWebAddress(ItemStore* store, ItemList& list, const std::wstring& address,
                            bool selected);

// Adds a checked custom-file item for `path` right behind the custom-files header (at the
// end when there is none); no check for duplicates. The new item, which `list` owns.
LauncherItem* AddCustomFile(ItemStore* store, ItemList& list, const std::wstring& path);
