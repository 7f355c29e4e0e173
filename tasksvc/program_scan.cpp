/*
 * Walks a device folder tree and fills NameCacheMaps: each executable is keyed by its lower-case
 * file name, and each shortcut by the program it targets. Every folder the walk lists is recorded
 * with its last write time, so FoldersChanged can later tell whether a new scan could find
 * anything more. ScanForPrograms recurses into subfolders and passes the stop check down. For each
 * .lnk it calls AddShortcut, which keys the target through SplitShortcutTarget.
 */
#include "program_scan.h"

#include <windows.h>

#include "device_state/device_files.h"
#include "owners/raii.h"
#include "shortcut.h"
#include "text/text_case.h"

namespace namecache {

namespace {

constexpr int kTargetChars = 100;  // the target buffer, one character for the NUL

// Records one shortcut found at `depth`; `fileName` keeps its case for the title.
void AddShortcut(const std::wstring& fullPath, const std::wstring& fileName, int depth,
                 NameCacheMaps& maps) {
    wchar_t target[kTargetChars] = {};
    // A shortcut whose target cannot be read adds nothing.
    if (!SHGetShortcutTarget(fullPath.c_str(), target, kTargetChars)) return;
    const ShortcutTarget split = SplitShortcutTarget(target);
    // A shortcut directly in the program folder yields to one from a subfolder (the Start
    // menu's), whose name is the one the person sees.
    if (depth == 1 && maps.shortcuts.count(split.exeName)) return;
    maps.shortcuts[split.exeName] = fullPath;
    // Example: the target "\windows\pword.exe -n" gives the keys "pword.exe" and "pword.exe-n",
    // both naming this shortcut.
    if (!split.arguments.empty()) maps.shortcuts[split.exeName + split.arguments] = fullPath;
    std::wstring title = fileName;
    // Removes every ".lnk" in the name, not only the extension, so "Notes.lnk" becomes the title
    // "Notes".
    for (size_t at = title.find(L".lnk"); at != std::wstring::npos; at = title.find(L".lnk", at))
        title.erase(at, 4);
    maps.titles[split.exeName] = title;
    // Also keys by program plus lower-case title, the form of a title key: "pword.exe" and "Notes"
    // give "pword.exenotes".
    maps.shortcuts[split.exeName + LowerCase(title)] = fullPath;
}

}  // namespace

ShortcutTarget SplitShortcutTarget(const std::wstring& target) {
    ShortcutTarget split;
    split.exeName = target;
    const size_t exe = target.find(L".exe");
    // Requiring exe >= 1 keeps a target that starts with ".exe" whole. The first ".exe" splits the
    // target, so "a.exe b.exe" gives "a.exe" with the arguments "b.exe".
    if (exe != std::wstring::npos && exe >= 1) {
        split.exeName = target.substr(0, exe + 4);
        split.arguments = LowerCase(Trimmed(target.substr(exe + 4)));
    }
    // When ".exe" was found, only the part before the arguments is searched, so a backslash in the
    // arguments never cuts the name.
    const size_t slash = split.exeName.rfind(L'\\');
    if (slash != std::wstring::npos) split.exeName.erase(0, slash + 1);
    split.exeName = LowerCase(Trimmed(split.exeName));
    return split;
}

bool FoldersChanged(const std::vector<NameCacheMaps::Folder>& folders) {
    for (const NameCacheMaps::Folder& folder : folders) {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        // A folder that can no longer be read counts as changed, as does any write time that
        // differs from the listed one.
        if (!GetFileAttributesExW(device::FilePath(folder.devicePath).c_str(),
                                  GetFileExInfoStandard, &data) ||
            CompareFileTime(&data.ftLastWriteTime, &folder.written) != 0)
            return true;
    }
    return false;
}

void ScanForPrograms(const std::wstring& folder, int depth, NameCacheMaps& maps,
                     const std::function<bool()>& stopRequested) {
    // Depth is 1 at the starting folder; with kMaxScanDepth at 20, the twentieth level is still
    // listed.
    if (depth > kMaxScanDepth) return;
    WIN32_FILE_ATTRIBUTE_DATA folderData = {};
    // A folder whose attributes cannot be read is still walked, but it is not watched for change.
    if (GetFileAttributesExW(device::FilePath(folder).c_str(), GetFileExInfoStandard, &folderData))
        maps.folders.push_back({folder, folderData.ftLastWriteTime});
    WIN32_FIND_DATAW entry = {};
    raii::UniqueFind listing(
        FindFirstFileW(device::FilePath(folder + L"\\*.*").c_str(), &entry));
    if (!listing) return;
    do {
        // Checked before each entry, so a stop ends this listing at once. Each folder up the tree
        // stops at its next entry.
        if (stopRequested()) break;
        const std::wstring name = entry.cFileName;
        // The phone's listings hold no "." and ".." entries; the desktop's would loop.
        if (name == L"." || name == L"..") continue;
        Sleep(1);
        const std::wstring fullPath = LowerCase(folder + L"\\" + name);
        const std::wstring testName = LowerCase(name);
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ScanForPrograms(fullPath, depth + 1, maps, stopRequested);
        if (testName.find(L".exe") != std::wstring::npos) {
            // When two folders hold the same file name, the one listed last keeps the entry.
            maps.programs[testName] = fullPath;
        } else if (testName.find(L".lnk") != std::wstring::npos) {
            AddShortcut(fullPath, name, depth, maps);
        }
    } while (FindNextFileW(listing.get(), &entry));
}

}  // namespace namecache
