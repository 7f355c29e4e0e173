#pragma once
// The home screen reads its scheme with the XML DOM; a scheme file the DOM cannot load would
// leave the phone without a home screen, so the installer asks the same DOM first.
#include <string>

// True when the XML DOM loads the device file `devicePath` ("\Application Data\Home\x.xml").
// Else false with the parser's reason (and line) in `reason`. Initialises COM on the calling
// thread for the call when it is not yet.
bool HomeSchemeParses(const std::wstring& devicePath, std::wstring* reason);
