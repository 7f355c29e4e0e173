#pragma once
// PNG files written by tests and benchmarks: a picture of one colour, as big as a phone's
// camera makes them, for the imaging factory.
#include <windows.h>

#include <string>

// A 24-bit PNG of `width` x `height` in `colour`; false when it could not be written.
bool WriteSolidPng(const std::wstring& path, UINT width, UINT height, COLORREF colour);
