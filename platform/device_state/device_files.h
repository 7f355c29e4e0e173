#pragma once
// Files of the phone are named from the root of its object store ("\Windows\...",
// "\Application Data\Home\..."). The phone has no current folder: a relative name ("aud.png",
// "Pictures\aud.png") names a place from that root too. The stand-in device keeps that store
// on drive C: of its prefix, so such a path is opened there and never relative to the current
// drive or folder of the program that opens it.
//
// The phone has no other namespace, but the desktop has: "\\?\", "\\.\" and "\??\" reach any
// device object, Wine's "\\?\unix\" among them (this machine's root), and "\\server\share" a
// network. A name in one of those never leads into the device, whatever it came from (a
// contact's picture, a launcher item, a folder typed by the user).
#include <string>

namespace device {

// True for a name that leads out of the device: one that starts with two separators ("\\?\",
// "\\.\", "//?/", "\\?/", a network name "\\server\share") or whose first folder is "??"
// ("\??\", "/??/"). Either slash counts as a separator, as on the desktop.
bool OutsideDevice(const std::wstring& name);

// What a name outside the device maps to: a name on the device's drive that no file can have
// (no file name holds "|"). Opening, listing, creating or starting it fails
// (ERROR_INVALID_NAME), also with more of a path after it, as for a file that is not there.
inline constexpr wchar_t kNoDeviceFile[] = L"C:\\|";

// "\Application Data\x" -> "C:\Application Data\x"; "/x" -> "C:/x"; "aud.png" -> "C:\aud.png".
// A name outside the device -> kNoDeviceFile. A path with a drive or of another scheme
// (anything holding ":") and the empty name are returned as they are.
std::wstring FilePath(const std::wstring& devicePath);

// The device's "My Documents": its "Personal" special folder, else "\My Documents".
std::wstring DocumentsFolder();

}  // namespace device
