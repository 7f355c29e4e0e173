#pragma once
// Files of the phone are named from the root of its object store ("\Windows\...",
// "\Application Data\Home\..."). The phone has no current folder: a relative name ("aud.png",
// "Pictures\aud.png") names a place from that root too. The stand-in device keeps that store
// on drive C: of its prefix, so such a path is opened there and never relative to the current
// drive or folder of the program that opens it.
#include <string>

namespace device {

// "\Application Data\x" -> "C:\Application Data\x"; "aud.png" -> "C:\aud.png". A path with a
// drive or of another scheme (anything holding ":"), a UNC path, a path from "/" and the empty
// name are returned as they are.
std::wstring FilePath(const std::wstring& devicePath);

// The device's "My Documents": its "Personal" special folder, else "\My Documents".
std::wstring DocumentsFolder();

}  // namespace device
