/*
 * Turns Win32 error codes into the system's wording, with its trailing line breaks and spaces
 * removed.
 */
#include "screen/system_message.h"

#include <string>

std::wstring SystemMessage(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring result;
    if (length && text) result.assign(text, length);
    if (text) LocalFree(text);
    // The system's text ends in "\r\n", which is trimmed here.
    while (!result.empty() &&
           (result.back() == L'\n' || result.back() == L'\r' || result.back() == L' '))
        result.pop_back();
    return result;
}

std::wstring SystemErrorText(DWORD code) {
    const std::wstring words = SystemMessage(code);
    // For code 5 this gives "Access is denied. (error 5)"; with no wording it gives "(error 5)".
    return (words.empty() ? std::wstring() : words + L" ") + L"(error " + std::to_wstring(code) +
           L")";
}
