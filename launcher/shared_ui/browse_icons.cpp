/*
 * Caches one small-icon image per file type in the caller's image list, keyed by lower-cased
 * extension or "\" for folders. Programs and shortcuts get each file's own icon instead. TypeIcon
 * fills the map on a type's first use and RowIcon picks an own or a type icon. Clear empties the
 * list and the map together, because the cached indexes point into that list.
 */
#include "browse_icons.h"

#include <shellapi.h>


#include "browse_folders.h"
#include "device_state/device_files.h"
#include "owners/raii.h"
#include "text/text_case.h"

namespace {

// The extension of the name in `path`, lower-cased, with its dot; empty without one.
std::wstring Extension(const std::wstring& path) {
    // A dot before the last slash belongs to a folder name: "\a.b\c" has no extension and gives an
    // empty key.
    const size_t slash = path.find_last_of(L"\\/");
    const size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return {};
    return LowerCase(path.substr(dot));
}

}  // namespace

void BrowseIcons::Clear() {
    // Removing the images and forgetting the types together leaves no cached index pointing into
    // the emptied list.
    if (images_) ImageList_RemoveAll(images_);
    byType_.clear();
}

int BrowseIcons::TypeIcon(const std::wstring& path, bool folder) {
    // Files without an extension share the empty key, so they all get one icon.
    const std::wstring type = folder ? L"\\" : Extension(path);
    const auto known = byType_.find(type);
    if (known != byType_.end()) return known->second;
    // Asked by attributes, so the file itself is not opened: any file of the type answers alike.
    SHFILEINFOW info = {};
    int image = -1;
    if (SHGetFileInfoW(device::FilePath(path).c_str(),
                       folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL, &info,
                       sizeof(info), SHGFI_USEFILEATTRIBUTES | SHGFI_ICON | SHGFI_SMALLICON)) {
        raii::UniqueIcon icon(info.hIcon);
        if (icon) image = ImageList_AddIcon(images_, icon.get());
    }
    // A -1 is cached too, so the shell is asked only once about a type it has no icon for.
    byType_.emplace(type, image);
    return image;
}

bool BrowseIcons::HasOwnIcon(const std::wstring& path) {
    const std::wstring extension = Extension(path);
    return extension == L".exe" || extension == L".lnk";
}

int BrowseIcons::RowIcon(const std::wstring& path) {
    if (HasOwnIcon(path)) {
        // Own icons are not cached here: each call adds a new image, so the caller keeps the index
        // per row.
        const int own = AddShellSmallIcon(images_, path);
        if (own >= 0) return own;
    }
    return TypeIcon(path, false);
}
