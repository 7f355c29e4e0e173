/*
 * Removes a program's own name from the front of a command line, leaving its arguments, and splits
 * those into words. DeviceCommandLine takes the first token as a quoted string, as the program's
 * full path (which may hold spaces), or as the text up to the first space. It removes that token
 * only when its file name matches the program's, ignoring case; otherwise the line is returned
 * whole. The Own* helpers supply the process's command line and module path.
 */
#include "device_command_line.h"

#include <shellapi.h>

#include <cwctype>

namespace {

std::wstring Lower(std::wstring s) {
    for (wchar_t& c : s) c = static_cast<wchar_t>(towlower(c));
    return s;
}

std::wstring FileName(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::wstring DeviceCommandLine(const std::wstring& full, const std::wstring& ownPath) {
    size_t pos = 0;
    std::wstring first;
    const size_t ownLength = ownPath.size();
    if (!full.empty() && full[0] == L'"') {
        const size_t close = full.find(L'"', 1);
        // An unclosed quote leaves the whole line untouched.
        if (close == std::wstring::npos) return full;
        first = full.substr(1, close - 1);
        pos = close + 1;
    } else if (ownLength > 0 && full.size() >= ownLength &&
               Lower(full.substr(0, ownLength)) == Lower(ownPath) &&
               (full.size() == ownLength || full[ownLength] == L' ')) {
        // Matching the full path first lets an unquoted path with spaces be removed: "C:\Program
        // Files\a.exe x" gives "x".
        first = ownPath;
        pos = ownLength;
    } else {
        pos = full.find(L' ');
        if (pos == std::wstring::npos) pos = full.size();
        first = full.substr(0, pos);
    }
    if (Lower(FileName(first)) != Lower(FileName(ownPath))) return full;
    // Only one space after the name is dropped; further spaces stay in the arguments.
    if (pos < full.size() && full[pos] == L' ') ++pos;
    return full.substr(pos);
}

std::wstring OwnProgramPath() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A path cut short at MAX_PATH is treated as unknown and answered as empty.
    if (length == 0 || length >= MAX_PATH) return {};
    return path;
}

std::wstring OwnProgramFileName() { return Lower(FileName(OwnProgramPath())); }

std::wstring OwnDeviceCommandLine() {
    return DeviceCommandLine(GetCommandLineW(), OwnProgramPath());
}

std::vector<std::wstring> SplitDeviceArguments(const std::wstring& line) {
    std::vector<std::wstring> arguments;
    // CommandLineToArgvW answers the program's own path for an empty string, so an empty line is
    // answered here with no arguments.
    if (line.empty()) return arguments;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(line.c_str(), &count);
    if (!argv) return arguments;
    for (int i = 0; i < count; ++i) arguments.emplace_back(argv[i]);
    LocalFree(argv);
    return arguments;
}
