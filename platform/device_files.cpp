/*
 * Maps a device path that starts with one backslash onto drive C:, e.g. "\Windows" becomes
 * "C:\Windows"; relative, empty and "\\" names pass through.
 */
#include "device_files.h"

namespace device {

std::wstring FilePath(const std::wstring& devicePath) {
    const bool rooted = !devicePath.empty() && devicePath[0] == L'\\';
    const bool unc = devicePath.size() > 1 && devicePath[1] == L'\\';
    if (!rooted || unc) return devicePath;
    return L"C:" + devicePath;
}

}  // namespace device
