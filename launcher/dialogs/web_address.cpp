/*
 * Reads and builds web address text around kHttpPrefix, comparing the prefix without regard to
 * letter case and checking for a leading scheme by its characters.
 */
#include "web_address.h"

#include <cwchar>
#include <cwctype>

namespace {

const size_t kPrefixLength = wcslen(kHttpPrefix);

bool StartsWithPrefix(const std::wstring& text) {
    return text.size() >= kPrefixLength && _wcsnicmp(text.c_str(), kHttpPrefix, kPrefixLength) == 0;
}

}  // namespace

bool HasUrlScheme(const std::wstring& address) {
    // scheme = letter *( letter / digit / "+" / "-" / "." ), then "://"
    if (address.empty() || !iswalpha(address[0])) return false;
    size_t i = 1;
    while (i < address.size() && (iswalnum(address[i]) || address[i] == L'+' ||
                                  address[i] == L'-' || address[i] == L'.'))
        ++i;
    return address.compare(i, 3, L"://") == 0;
}

std::wstring AddressFromField(const std::wstring& field) {
    if (field.empty()) return {};
    if (!StartsWithPrefix(field)) return field;
    const std::wstring rest = field.substr(kPrefixLength);
    if (rest.empty()) return {};
    return HasUrlScheme(rest) ? rest : field;
}

std::wstring WithHttpScheme(const std::wstring& address) {
    return HasUrlScheme(address) ? address : kHttpPrefix + address;
}
