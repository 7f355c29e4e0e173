/*
 * Escapes character by character. "&" is escaped too, so text such as "&lt;" in a setting shows as
 * written instead of as "<".
 */
#include "html_escape.h"

std::wstring EscapeHtmlText(const std::wstring& text) {
    std::wstring escaped;
    escaped.reserve(text.size());
    for (wchar_t c : text) {
        switch (c) {
            case L'&': escaped += L"&amp;"; break;
            case L'<': escaped += L"&lt;"; break;
            case L'>': escaped += L"&gt;"; break;
            case L'"': escaped += L"&quot;"; break;
            default: escaped += c; break;
        }
    }
    return escaped;
}
