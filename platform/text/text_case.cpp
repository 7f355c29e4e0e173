/*
 * Lower-cases a copy in place with CharLowerBuffW, and trims spaces, tabs and line breaks from
 * both ends.
 */
#include "text/text_case.h"

#include <windows.h>

std::wstring LowerCase(std::wstring text) {
    if (!text.empty()) CharLowerBuffW(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

std::wstring Trimmed(const std::wstring& text) {
    const wchar_t* space = L" \t\r\n\v\f";
    const size_t first = text.find_first_not_of(space);
    // Empty or all-white-space text gives an empty string.
    if (first == std::wstring::npos) return std::wstring();
    const size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}
