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

// The value of a text that is hexadecimal digits only; false for any other character, which no
// export writes: the line was not written as a DWORD and says nothing about its value.
bool ReadHex(const std::wstring& digits, DWORD* value) {
    DWORD read = 0;
    for (wchar_t c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return false;
        read = read * 16 + static_cast<DWORD>(d);
    }
    *value = read;
    return true;
}

// The position of the first quote at or after `from` that no backslash escapes. In the escaped
// form a backslash always begins a pair, so the quote after an even run of backslashes is the
// one; the plain forms escape no backslash, so there any quote after no backslash is.
size_t UnescapedQuote(const std::wstring& line, size_t from, bool escaped) {
    for (size_t i = from; i < line.size(); ++i) {
        if (escaped && line[i] == L'\\') {
            ++i;
            continue;
        }
        if (line[i] == L'"' && (escaped || line[i - 1] != L'\\')) return i;
    }
    return std::wstring::npos;
}

bool At(const std::wstring& line, size_t at, const wchar_t* marker) {
    return at != std::wstring::npos && line.compare(at, wcslen(marker), marker) == 0;
}

// The three forms, each known by what follows the quote that closes its name.
bool ParseText(const std::wstring& line, ValueLine* out) {
    const size_t nameEnd = UnescapedQuote(line, 1, true);
    if (!At(line, nameEnd, kTextMarker)) return false;
    const size_t textStart = nameEnd + wcslen(kTextMarker);
    // The text runs to its one unescaped quote, the line's last character.
    if (UnescapedQuote(line, textStart, true) != line.size() - 1) return false;
    out->kind = ValueLine::String;
    out->name = UnescapeAll(line.substr(1, nameEnd - 1));
    out->text = UnescapeAll(line.substr(textStart, line.size() - 1 - textStart));
    return true;
}

bool ParsePlainString(const std::wstring& line, size_t nameEnd, ValueLine* out) {
    if (!At(line, nameEnd, kStringMarker)) return false;
    const size_t textStart = nameEnd + wcslen(kStringMarker);
    // The text runs to the quote that closes the line; a line without it was cut.
    if (line.size() <= textStart || line.back() != L'"') return false;
    out->kind = ValueLine::String;
    out->name = UnescapeQuotes(line.substr(1, nameEnd - 1));
    out->text = UnescapeQuotes(line.substr(textStart, line.size() - 1 - textStart));
    return true;
}

// An empty name is the key's default value, which the export writes as "".
bool ParseDword(const std::wstring& line, size_t dwordAt, ValueLine* out) {
    if (!At(line, dwordAt, kDwordMarker) || dwordAt < 1) return false;
    const size_t digitsAt = dwordAt + wcslen(kDwordMarker);
    if (line.size() - digitsAt < kDwordDigits) return false;
    if (!ReadHex(line.substr(digitsAt, kDwordDigits), &out->dword)) return false;
    out->kind = ValueLine::Dword;
    out->name = UnescapeQuotes(line.substr(1, dwordAt - 1));
    return true;
}

}  // namespace

std::wstring DwordLine(const std::wstring& name, DWORD value) {
    if (HasLineBreak(name)) return std::wstring();
    wchar_t digits[16];
    swprintf(digits, 16, L"%08lx", static_cast<unsigned long>(value));
    return L"\"" + EscapeQuotes(name) + kDwordMarker + digits;
}

std::wstring StringLine(const std::wstring& name, const std::wstring& text) {
    // A name that ends in a backslash would escape the quote that closes it in the plain form.
    const bool nameEndsInBackslash = !name.empty() && name.back() == L'\\';
    if (HasLineBreak(name) || HasLineBreak(text) || nameEndsInBackslash)
        return L"\"" + EscapeAll(name) + kTextMarker + EscapeAll(text) + L"\"";
    return L"\"" + EscapeQuotes(name) + kStringMarker + EscapeQuotes(text) + L"\"";
}

// A marker counts only after the quote that closes the name, so a name or text that holds
// "=", "=text: or "=dword: (escaped as \"=...) is read whole. A name that ends in a backslash
// leaves the plain forms no such quote: a DWORD line's marker is then its last one, followed by
// the digits, and a text's line is written in the escaped form.
ValueLine ParseValueLine(const std::wstring& line) {
    ValueLine result;
    if (line.empty() || line[0] != L'"') return result;
    if (ParseText(line, &result)) return result;
    const size_t nameEnd = UnescapedQuote(line, 1, false);
    if (ParsePlainString(line, nameEnd, &result)) return result;
    if (ParseDword(line, nameEnd, &result)) return result;
    result = ValueLine();
    if (ParseDword(line, line.rfind(kDwordMarker), &result)) return result;
    return ValueLine();
}

bool IsWholeLine(const std::wstring& line) {
    if (line.empty()) return true;
    if (line[0] == L'[') return line.back() == L']';
    if (line[0] != L'"') return true;
    return ParseValueLine(line).kind != ValueLine::None;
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
