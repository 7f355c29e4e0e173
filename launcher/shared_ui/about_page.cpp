/*
 * Builds the about page's HTML by swapping the version placeholder in the fixed page text for the
 * caller's version through ReplaceVersion.
 */
#include "about_page.h"

#include "html_about_dialog.h"

namespace {

// The version text in this page must match kVersionPlaceholder exactly, or ReplaceVersion finds
// nothing to replace and the page keeps its built-in version.
constexpr wchar_t kPage[] =
    L"<html><head><title>Movarin Launcher about</title></head>"
    L"<body style=\"font-size: 10pt; color: blue; font-style: normal; font-family: Nina; "
    L"text-align: center; background-color: aqua; "
    L"background-image: url('Resource Files/MovarinWeatherAbout176_220.jpg');\">"
    L"<span style=\"color: black; vertical-align: middle; text-align: center;\">"
    L"Movarin Launcher 1.01<br>"
    L"&copy; Movarin. All rights reserved.<br>"
    L"<a href=\"http://www.movarin.example/\">www.movarin.example</a>"
    L"</span></body></html>";

}  // namespace

std::wstring LauncherAboutPage(const std::wstring& version) {
    return ReplaceVersion(kPage, kVersionPlaceholder, version);
}
