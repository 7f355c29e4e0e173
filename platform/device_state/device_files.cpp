#include "device_state/device_files.h"

#include <windows.h>
#include <shlobj.h>

namespace device {

std::wstring FilePath(const std::wstring& devicePath) {
    if (devicePath.empty() || devicePath[0] == L'/' ||
        devicePath.find(L':') != std::wstring::npos)
        return devicePath;
    if (devicePath[0] != L'\\') return L"C:\\" + devicePath;
    const bool unc = devicePath.size() > 1 && devicePath[1] == L'\\';
    return unc ? devicePath : L"C:" + devicePath;
}

std::wstring DocumentsFolder() {
    wchar_t path[MAX_PATH] = {};
    if (SHGetSpecialFolderPathW(nullptr, path, CSIDL_PERSONAL, FALSE) && path[0]) return path;
    return FilePath(L"\\My Documents");
}

}  // namespace device
