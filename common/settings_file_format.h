#pragma once
// The lines of the settings file (RegistryTextFile): UTF-16 text after a byte order mark, the
// header line, then per registry key a section line "[path]", one line per value and an empty
// line. Values:
//     "name"=dword:0000002a        a DWORD, 8 lower-case hexadecimal digits
//     "name"="text"                a string
//     "name"=text:"line 1\r\nline 2"  a string that holds a line break
// In the first two forms a quote in the name or text is written as \" and nothing else is
// escaped, so files written before quotes were escaped read as they always did. The third form
// is written only for texts that hold a CR or LF; in it \\, \", \r and \n stand for a
// backslash, a quote, CR and LF. It is also written for a name that ends in a backslash, which
// would escape the quote after it in the plain form.
#include <windows.h>

#include <string>
#include <vector>

namespace settings_file {

extern const wchar_t kHeader[];  // "Movarin Software Registry 1.0"

// The line of a value without its CR LF; empty when the value cannot be written (a DWORD whose
// name holds a line break, which no form of the file holds).
std::wstring DwordLine(const std::wstring& name, DWORD value);
std::wstring StringLine(const std::wstring& name, const std::wstring& text);

struct ValueLine {
    enum Kind { None, Dword, String } kind = None;
    std::wstring name;
    DWORD dword = 0;
    std::wstring text;
};
// Reads a line that begins with a quote; kind None for a line of no known form (or a DWORD
// line with fewer than 8 digits or one that is not a hexadecimal digit, or a string line
// without the quote that closes its text), which refuses the file. An empty name ("") is the
// key's default value, in either form.
ValueLine ParseValueLine(const std::wstring& line);

// False for a section or value line that lacks its end, as the last line of a file cut short
// does: a section without its "]", a value line cut before its marker ended, a DWORD with
// fewer than 8 digits, a text without the quote that closes it. Every other line is whole.
bool IsWholeLine(const std::wstring& line);

// The lines of a text, split at every CR and LF; empty lines vanish.
std::vector<std::wstring> SplitLines(const std::wstring& text);

// A key path with its empty elements dropped ("A\\B\" -> "A\B"), so that one key has one name.
std::wstring NormalizeKeyPath(const std::wstring& path);

}  // namespace settings_file
