#pragma once
// The active home scheme: the XML file named by "Scheme" under the key ControlPanel\Home
// of HKEY_CURRENT_USER. Every <plugin clsid="{...}" .../> element is one plug-in, top to bottom
// in document order; the first <default> element carries the style every plug-in starts from.
#include <homeplugin/home_plugin.h>
#include <owners/raii.h>

#include <string>
#include <vector>

constexpr wchar_t kHomeKeyPath[] = L"ControlPanel\\Home";
constexpr wchar_t kDefaultSchemePath[] = L"\\Application Data\\Home\\full.home.xml";

struct SchemePlugin {
    CLSID clsid{};
    std::wstring clsidText;
    raii::ComPtr<IXMLDOMNode> node;  // the <plugin> element: Initialize's parameters
};

struct HomeScheme {
    raii::ComPtr<IXMLDOMDocument> document;
    raii::ComPtr<IXMLDOMNode> defaults;  // null when the scheme has no <default>
    std::vector<SchemePlugin> plugins;
    std::vector<std::wstring> skipped;   // elements without a readable clsid
};

// The "Scheme" value, or the platform's default path when it is missing or empty.
std::wstring ActiveSchemePath();

// Loads the scheme through the MSXML DOM; false with a reason when the file cannot be
// read or parsed.
bool LoadHomeScheme(const std::wstring& path, HomeScheme* scheme, std::wstring* error);
