#pragma once
// Text of a file or a setting placed into an HTML page: its characters show as they are,
// never read as markup or entities.
#include <string>

// `text` with "&", "<", ">" and the double quotation mark written as entities.
std::wstring EscapeHtmlText(const std::wstring& text);
