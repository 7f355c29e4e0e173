/*
 * Measures the formatted length first, then writes into a string of exactly that length.
 */
#include "text/text_format.h"

#include <cstdio>
#include <cwchar>

std::wstring FormatText(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring text = FormatTextV(format, args);
    va_end(args);
    return text;
}

std::wstring FormatTextV(const wchar_t* format, va_list args) {
    if (!format) return {};
    va_list measure;
    // _vscwprintf consumes only the copy, so args is still unread for the second pass.
    va_copy(measure, args);
    const int length = _vscwprintf(format, measure);
    va_end(measure);
    if (length <= 0) return {};
    // One extra character for the terminator that _vsnwprintf writes; the resize then drops it.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    _vsnwprintf(&text[0], text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    return text;
}
