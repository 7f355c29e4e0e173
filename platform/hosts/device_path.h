#pragma once
// The phone names its files from the root of its object store ("\Windows\...",
// "\Application Data\Home\..."); the stand-in device keeps that store on drive C: of its
// prefix, whatever the screen program's current drive is.
#include <string>

// "\Application Data\x" -> "C:\Application Data\x"; a path with a drive, a UNC path or a
// relative path is returned as it is.
inline std::wstring DeviceFilePath(const std::wstring& path) {
    const bool rooted = !path.empty() && path[0] == L'\\';
    const bool unc = path.size() > 1 && path[1] == L'\\';
    return rooted && !unc ? L"C:" + path : path;
}
