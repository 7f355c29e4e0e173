/*
 * Builds the about page from a fixed HTML template by letting ReplaceVersion put the caller's
 * version in place of the version placeholder.
 */
#include "desktop_about_page.h"

#include "html_about_dialog.h"

namespace {

constexpr wchar_t kPage[] =
    L"<html><head><title>Movarin Desktop</title></head>"
    L"<body style=\"font-size: 10pt; color: blue; font-style: normal; font-family: Nina; "
    L"text-align: center; background-color: aqua;\">"
    L"<span style=\"color: black; vertical-align: middle; text-align: center;\">"
    L"Movarin Desktop 1.01<br>"
    L"</span></body></html>";

}  // namespace

std::wstring DesktopAboutPage(const std::wstring& version) {
    return ReplaceVersion(kPage, kVersionPlaceholder, version);
}
