#pragma once
// The module (library or program) that the calling code is linked into. The common code is
// compiled into every deliverable, so this is the deliverable's own file and resources, never
// the host process that loaded it.
#include <windows.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;

inline HINSTANCE ThisModule() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }
