#pragma once
// The desktop's about page: its built-in HTML text.
#include <string>

// The page with every version placeholder replaced by `version`; an empty version removes it.
std::wstring DesktopAboutPage(const std::wstring& version);
