#pragma once
// Files of the phone are named from the root of its object store ("\Windows\...",
// "\Application Data\Home\..."). The stand-in device keeps that store on drive C: of its
// prefix, so such a path is opened there and never relative to the current drive.
#include <string>

namespace device {

// "\Application Data\x" -> "C:\Application Data\x"; a path with a drive, a UNC path or a
// relative path is returned as it is.
std::wstring FilePath(const std::wstring& devicePath);

// The device's "My Documents": its "Personal" special folder, else "\My Documents".
std::wstring DocumentsFolder();

}  // namespace device
