#pragma once
// The phone names its files from the root of its object store ("\Windows\...",
// "\Application Data\Home\..."); the stand-in device keeps that store on drive C: of its
// prefix, whatever the screen program's current drive is. The mapping itself is the platform
// library's, shared with the installer that writes those files.
#include <string>

#include "device_files.h"

inline std::wstring DeviceFilePath(const std::wstring& path) { return device::FilePath(path); }
