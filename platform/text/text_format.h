#pragma once
// The one printf into a std::wstring: the text is as long as the format makes it, never cut.
// The format is a pointer: va_start on a reference parameter is undefined.
#include <cstdarg>
#include <string>

std::wstring FormatText(const wchar_t* format, ...);
std::wstring FormatTextV(const wchar_t* format, va_list args);
