#pragma once
// The one loader of a device's XML file through the XML DOM: the stand-in home screen reads
// its scheme with it, and the installer asks it first whether a scheme will load. COM must be
// started on the calling thread.
#include <windows.h>
#include <msxml.h>

#include <string>

#include "owners/raii.h"

// Loads the device file `devicePath` ("\Application Data\Home\x.xml") into a new `document`.
// False with the reason in `reason` when it cannot: a path that cannot be made whole or is too
// long for the DOM, no XML DOM, or the parser's reason with its line.
bool LoadDeviceXml(const std::wstring& devicePath, raii::ComPtr<IXMLDOMDocument>& document,
                   std::wstring* reason);
