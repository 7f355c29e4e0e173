#pragma once
// The size of a picture stream from the contact store.
#include <windows.h>
#include <objidl.h>

// Seeks to the end for the size (its low 32 bits) and back to the start; answers the second
// seek's result, E_FAIL without a stream or an out pointer.
HRESULT GetStreamSize(IStream* stream, DWORD* size);
