#include "settings_file_format.h"

#include <cwchar>

namespace settings_file {

const wchar_t kHeader[] = L"Movarin Software Registry 1.0";

namespace {

constexpr wchar_t kStringMarker[] = L"\"=\"";
constexpr wchar_t kTextMarker[] = L"\"=text:\"";
constexpr wchar_t kDwordMarker[] = L"\"=dword:";
constexpr size_t kDwordDigits = 8;

bool HasLineBreak(const std::wstring& s) { return s.find_first_of(L"\r\n") != std::wstring::npos; }

// A quote becomes \" and nothing else changes. The old reader turns every \" back into a
// quote, and in this output every \" is one that was added, so the text comes back whole.
std::wstring EscapeQuotes(const std::wstring& s) {
    std::wstring out;
    out.reserve(s.size());
    for (wchar_t c : s) {
        if (c == L'"') out += L'\\';
        out += c;
    }
    return out;
}

std::wstring UnescapeQuotes(const std::wstring& s) {
    std::wstring out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == L'\\' && i + 1 < s.size() && s[i + 1] == L'"') {
            out += L'"';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::wstring EscapeAll(const std::wstring& s) {
    std::wstring out;
    out.reserve(s.size() + 8);
    for (wchar_t c : s) {
        switch (c) {
        case L'\\': out += L"\\\\"; break;
        case L'"': out += L"\\\""; break;
        case L'\r': out += L"\\r"; break;
        case L'\n': out += L"\\n"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::wstring UnescapeAll(const std::wstring& s) {
    std::wstring out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != L'\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        switch (s[i + 1]) {
        case L'\\': out += L'\\'; ++i; break;
        case L'"': out += L'"'; ++i; break;
        case L'r': out += L'\r'; ++i; break;
        case L'n': out += L'\n'; ++i; break;
        default: out += s[i]; break;  // an unknown pair stays as it is
        }
    }
    return out;
}

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// The leading hexadecimal digits of the text; 0 when it has none.
DWORD LeadingHex(const std::wstring& digits) {
    DWORD value = 0;
    for (wchar_t c : digits) {
        const int d = HexDigit(c);
        if (d < 0) break;
        value = value * 16 + static_cast<DWORD>(d);
    }
    return value;
}

// True when the line ends with a quote after `textStart` that closes the text: in the escaped
// form one not escaped by a backslash. The plain form escapes no backslash, so there any last
// quote closes it.
bool ClosedAfter(const std::wstring& line, size_t textStart, bool escaped) {
    if (line.size() <= textStart || line.back() != L'"') return false;
    if (!escaped) return true;
    size_t backslashes = 0;
    for (size_t i = line.size() - 1; i > textStart && line[i - 1] == L'\\'; --i) ++backslashes;
    return backslashes % 2 == 0;
}

}  // namespace

std::wstring DwordLine(const std::wstring& name, DWORD value) {
    if (HasLineBreak(name)) return std::wstring();
    wchar_t digits[16];
    swprintf(digits, 16, L"%08lx", static_cast<unsigned long>(value));
    return L"\"" + EscapeQuotes(name) + kDwordMarker + digits;
}

std::wstring StringLine(const std::wstring& name, const std::wstring& text) {
    if (HasLineBreak(name) || HasLineBreak(text))
        return L"\"" + EscapeAll(name) + kTextMarker + EscapeAll(text) + L"\"";
    return L"\"" + EscapeQuotes(name) + kStringMarker + EscapeQuotes(text) + L"\"";
}

// The escaped parts of a value line never hold ="  (every quote in them follows a
// backslash), so the first "=" and the first "=text:" are the markers. A DWORD line's name may
// hold "=dword: after a backslash; its marker is the last one, followed by the digits.
ValueLine ParseValueLine(const std::wstring& line) {
    ValueLine result;
    if (line.empty() || line[0] != L'"') return result;

    const size_t stringAt = line.find(kStringMarker, 1);
    if (stringAt != std::wstring::npos) {
        const size_t textStart = stringAt + wcslen(kStringMarker);
        // The text runs to the quote that closes the line; a line without it was cut.
        if (!ClosedAfter(line, textStart, false)) return result;
        const size_t textEnd = line.size() - 1;
        result.kind = ValueLine::String;
        result.name = UnescapeQuotes(line.substr(1, stringAt - 1));
        result.text = UnescapeQuotes(line.substr(textStart, textEnd - textStart));
        return result;
    }
    const size_t textAt = line.find(kTextMarker, 1);
    if (textAt != std::wstring::npos) {
        const size_t textStart = textAt + wcslen(kTextMarker);
        if (!ClosedAfter(line, textStart, true)) return result;
        const size_t textEnd = line.size() - 1;
        result.kind = ValueLine::String;
        result.name = UnescapeAll(line.substr(1, textAt - 1));
        result.text = UnescapeAll(line.substr(textStart, textEnd - textStart));
        return result;
    }
    const size_t dwordAt = line.rfind(kDwordMarker);
    if (dwordAt == std::wstring::npos || dwordAt == 0) return result;
    const size_t digitsAt = dwordAt + wcslen(kDwordMarker);
    if (line.size() - digitsAt < kDwordDigits || dwordAt == 1) return result;
    result.kind = ValueLine::Dword;
    result.name = UnescapeQuotes(line.substr(1, dwordAt - 1));
    result.dword = LeadingHex(line.substr(digitsAt, kDwordDigits));
    return result;
}

bool IsWholeLine(const std::wstring& line) {
    if (line.empty()) return true;
    if (line[0] == L'[') return line.back() == L']';
    if (line[0] != L'"') return true;
    if (line.find(kStringMarker, 1) != std::wstring::npos ||
        line.find(kTextMarker, 1) != std::wstring::npos)
        return ParseValueLine(line).kind == ValueLine::String;
    const size_t dwordAt = line.rfind(kDwordMarker);
    if (dwordAt == std::wstring::npos || dwordAt == 0) return false;
    return line.size() - (dwordAt + wcslen(kDwordMarker)) >= kDwordDigits;
}

std::vector<std::wstring> SplitLines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of(L"\r\n", start);
        const size_t stop = end == std::wstring::npos ? text.size() : end;
        if (stop > start) lines.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return lines;
}

std::wstring NormalizeKeyPath(const std::wstring& path) {
    std::wstring out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(L'\\', start);
        if (end == std::wstring::npos) end = path.size();
        if (end > start) {
            if (!out.empty()) out += L'\\';
            out.append(path, start, end - start);
        }
        start = end + 1;
    }
    return out;
}

}  // namespace settings_file
