#include "ce_calls/device_command_line.h"

#include <shellapi.h>

#include "text/text_case.h"

namespace {

std::wstring FileName(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// `path` without the extension of its file name ("C:\x\prog.exe" -> "C:\x\prog").
std::wstring WithoutExtension(const std::wstring& path) {
    const size_t dot = path.find_last_of(L'.');
    const size_t slash = path.find_last_of(L"\\/");
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

// A starter that searched for the program may have been given it with or without its
// extension; both forms name it.
bool SameProgramName(const std::wstring& word, const std::wstring& ownPath) {
    const std::wstring name = LowerCase(FileName(word));
    const std::wstring own = LowerCase(FileName(ownPath));
    return !own.empty() && (name == own || name == WithoutExtension(own));
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// The length of `ownPath` (or of its form without extension) at the start of `full`, followed
// by a blank or the end; 0 when `full` does not start with it.
size_t OwnPathPrefix(const std::wstring& full, const std::wstring& ownPath) {
    for (const std::wstring& form : {ownPath, WithoutExtension(ownPath)}) {
        const size_t length = form.size();
        if (length == 0 || full.size() < length) continue;
        if (LowerCase(full.substr(0, length)) != LowerCase(form)) continue;
        if (full.size() == length || IsBlank(full[length])) return length;
    }
    return 0;
}

}  // namespace

std::wstring DeviceCommandLine(const std::wstring& full, const std::wstring& ownPath) {
    size_t pos = 0;
    std::wstring first;
    if (!full.empty() && full[0] == L'"') {
        const size_t close = full.find(L'"', 1);
        if (close == std::wstring::npos) return full;
        first = full.substr(1, close - 1);
        pos = close + 1;
    } else if (const size_t prefix = OwnPathPrefix(full, ownPath)) {
        first = ownPath;
        pos = prefix;
    } else {
        pos = 0;
        while (pos < full.size() && !IsBlank(full[pos])) ++pos;
        first = full.substr(0, pos);
    }
    if (!SameProgramName(first, ownPath)) return full;
    if (pos < full.size() && IsBlank(full[pos])) ++pos;
    return full.substr(pos);
}

std::wstring OwnProgramPath() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return path;
}

std::wstring OwnProgramFileName() { return LowerCase(FileName(OwnProgramPath())); }

std::wstring OwnDeviceCommandLine() {
    return DeviceCommandLine(GetCommandLineW(), OwnProgramPath());
}

std::vector<std::wstring> SplitDeviceArguments(const std::wstring& line) {
    std::vector<std::wstring> arguments;
    if (line.empty()) return arguments;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(line.c_str(), &count);
    if (!argv) return arguments;
    for (int i = 0; i < count; ++i) arguments.emplace_back(argv[i]);
    LocalFree(argv);
    return arguments;
}
