#pragma once
// The about page's built-in HTML text.
#include <string>

// The place in the page that the version text takes.
constexpr wchar_t kVersionPlaceholder[] = L"1.01";

// The page with every placeholder replaced by `version`; an empty version removes it.
std::wstring LauncherAboutPage(const std::wstring& version);

// `page` with every `placeholder` replaced by `version`, for the about pages built on this one.
std::wstring ReplaceVersion(std::wstring page, const std::wstring& placeholder,
                            const std::wstring& version);
