/*
 * Turns a comma-separated script into ScriptStep records. SplitCommas cuts the text at each comma
 * and drops whitespace, then ParseScript matches each part against the arrow and action words or
 * the key:, wait: and tap: prefixes. ParseNumber accepts plain digits only. A tap takes two parts:
 * its X from the tap: part and its Y from the part after it.
 */
#include "host_script.h"

#include <cwchar>
#include <cwctype>

namespace {

// Whitespace is removed anywhere in a part, not only at its ends. The text after the last comma
// always makes a part, so "up," gives "up" and an empty part.
std::vector<std::wstring> SplitCommas(const std::wstring& text) {
    std::vector<std::wstring> parts;
    std::wstring current;
    for (wchar_t c : text) {
        if (c == L',') {
            parts.push_back(current);
            current.clear();
        } else if (!std::iswspace(c)) {
            current.push_back(c);
        }
    }
    parts.push_back(current);
    return parts;
}

// A whole non-negative decimal number of at most 9 digits.
bool ParseNumber(const std::wstring& text, long* value) {
    // At most nine digits keeps the value below 1,000,000,000, which fits a 32-bit long, so wcstol
    // cannot overflow. A sign, a space or empty text fails.
    if (text.empty() || text.size() > 9) return false;
    for (wchar_t c : text)
        if (c < L'0' || c > L'9') return false;
    *value = std::wcstol(text.c_str(), nullptr, 10);
    return true;
}

// On a match `rest` gets what follows the prefix: "wait:50" leaves "50".
bool StartsWith(const std::wstring& text, const wchar_t* prefix, std::wstring* rest) {
    size_t n = std::wcslen(prefix);
    if (text.compare(0, n, prefix) != 0) return false;
    *rest = text.substr(n);
    return true;
}

}  // namespace

bool ParseScript(const std::wstring& text, std::vector<ScriptStep>* steps, std::wstring* error) {
    steps->clear();
    const std::vector<std::wstring> parts = SplitCommas(text);
    static const struct { const wchar_t* word; UINT key; } kKeys[] = {
        {L"up", VK_UP}, {L"down", VK_DOWN}, {L"left", VK_LEFT}, {L"right", VK_RIGHT},
        {L"action", VK_RETURN},
    };
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::wstring& part = parts[i];
        // Empty parts, from doubled or trailing commas or an empty script, are skipped rather than
        // failing.
        if (part.empty()) continue;
        ScriptStep step;
        std::wstring rest;
        long a = 0, b = 0;
        bool known = false;
        for (const auto& k : kKeys) {
            if (part == k.word) {
                step.key = k.key;
                known = true;
            }
        }
        if (known) {
        } else if (StartsWith(part, L"key:", &rest) && ParseNumber(rest, &a) && a > 0 && a < 256) {
            step.key = static_cast<UINT>(a);
        } else if (StartsWith(part, L"wait:", &rest) && ParseNumber(rest, &a)) {
            step.kind = ScriptStep::Kind::Wait;
            step.ms = static_cast<DWORD>(a);
        } else if (StartsWith(part, L"tap:", &rest) && ParseNumber(rest, &a) &&
                   i + 1 < parts.size() && ParseNumber(parts[i + 1], &b) && a < 32768 && b < 32768) {
            // The tap's second number is the next comma-separated part.
            step.kind = ScriptStep::Kind::Tap;
            // For "tap:10,20" the parts are "tap:10" and "20", so a is 10 and b is 20. The
            // increment below keeps "20" from being read as a step of its own.
            step.point = POINT{a, b};
            ++i;
        } else {
            *error = part;
            // `error` gets the whole failing part, and the steps parsed before it stay in `steps`.
            return false;
        }
        steps->push_back(step);
    }
    return true;
}
