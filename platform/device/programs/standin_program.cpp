// One stand-in for the device's own programs that items start (the control panel, messaging,
// file explorer, call log). It is built once per program name and does nothing but note how it
// was started: the command line the program would get on the device is added to the log named
// after its file ("tmail.exe", ...) in the device state group "Programs".
#include <windows.h>

#include <cwctype>
#include <string>

#include "device/device_section.h"

namespace {

std::wstring Lower(std::wstring s) {
    for (wchar_t& c : s) c = static_cast<wchar_t>(towlower(c));
    return s;
}

std::wstring FileName(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring OwnFileName() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return Lower(FileName(path));
}

// On the device a program gets only what its starter passed as command line. A desktop-style
// starter puts the program's own path first; that word is dropped so both read the same.
std::wstring DeviceCommandLine(const std::wstring& full, const std::wstring& ownName) {
    size_t pos = 0;
    std::wstring first;
    if (!full.empty() && full[0] == L'"') {
        const size_t close = full.find(L'"', 1);
        if (close == std::wstring::npos) return full;
        first = full.substr(1, close - 1);
        pos = close + 1;
    } else {
        pos = full.find(L' ');
        if (pos == std::wstring::npos) pos = full.size();
        first = full.substr(0, pos);
    }
    if (Lower(FileName(first)) != ownName) return full;
    if (pos < full.size() && full[pos] == L' ') ++pos;
    return full.substr(pos);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const std::wstring name = OwnFileName();
    device::Section(L"Programs").AppendLog(name.c_str(), DeviceCommandLine(GetCommandLineW(), name));
    return 0;
}
