/*
 * Maps device names onto drive C: and turns names that lead out of the device into an unopenable
 * name; DocumentsFolder applies both checks.
 */
#include "device_state/device_files.h"

#include <windows.h>
#include <shlobj.h>

namespace device {

namespace {

bool Separator(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

bool OutsideDevice(const std::wstring& name) {
    if (name.size() < 2 || !Separator(name[0])) return false;
    if (Separator(name[1])) return true;
    return name.size() >= 4 && name[1] == L'?' && name[2] == L'?' && Separator(name[3]);
}

std::wstring FilePath(const std::wstring& devicePath) {
    if (devicePath.empty()) return devicePath;
    if (OutsideDevice(devicePath)) return kNoDeviceFile;
    // Runs after OutsideDevice, so "\\?\C:\x" maps to kNoDeviceFile instead of passing through
    // because of its colon.
    if (devicePath.find(L':') != std::wstring::npos) return devicePath;
    return Separator(devicePath[0]) ? L"C:" + devicePath : L"C:\\" + devicePath;
}

std::wstring DocumentsFolder() {
    wchar_t path[MAX_PATH] = {};
    // A folder the registry names outside the device is none of the device's.
    if (SHGetSpecialFolderPathW(nullptr, path, CSIDL_PERSONAL, FALSE) && path[0] &&
        !OutsideDevice(path))
        return path;
    // Goes through FilePath so the fallback lands on drive C:.
    return FilePath(L"\\My Documents");
}

}  // namespace device
