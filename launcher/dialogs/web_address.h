#pragma once
// Web addresses as the launcher's item picker takes them: with the "http://" prefix that the
// address field starts with, but never a second scheme in front of one already given.
#include <string>

constexpr wchar_t kHttpPrefix[] = L"http://";

// True when `address` begins with a scheme and "//" ("https://", "ftp://", "HTTP://").
bool HasUrlScheme(const std::wstring& address);

// What the add-URL dialog takes from its field: empty for an empty field or the bare prefix
// (letter case ignored); the prefix dropped when the user typed a full address after it
// ("http://https://a" gives "https://a"); otherwise the text as typed, without a prefix added.
std::wstring AddressFromField(const std::wstring& field);

// `address` with "http://" in front unless it already has a scheme.
std::wstring WithHttpScheme(const std::wstring& address);
