#include "machine_folder.h"

#include <windows.h>

#include "owners/raii.h"

namespace {

std::wstring Backslashed(std::wstring path) {
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

}  // namespace

MachineFolder::MachineFolder() {
    // The test's prefix is this machine's folder; its drive is the device's.
    wchar_t prefix[MAX_PATH] = {};
    const DWORD n = GetEnvironmentVariableW(L"MOVARIN_TEST_PREFIX", prefix, MAX_PATH);
    // Zero means unset and n at or above MAX_PATH means the value did not fit; only an absolute
    // path beginning with '/' is taken, and otherwise ready_ stays false.
    if (n == 0 || n >= MAX_PATH || prefix[0] != L'/') return;
    unixFolder_ = std::wstring(prefix) + L"/machine-" + std::to_wstring(GetCurrentProcessId());
    const std::wstring folder = L"\\\\?\\unix" + Backslashed(unixFolder_);
    // A folder that already exists under that name also counts as ready.
    ready_ = CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

MachineFolder::~MachineFolder() {
    if (!ready_) return;
    const std::wstring folder = L"\\\\?\\unix" + Backslashed(unixFolder_);
    WIN32_FIND_DATAW found = {};
    raii::UniqueFind find(FindFirstFileW((folder + L"\\*").c_str(), &found));
    if (find) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileW((folder + L"\\" + found.cFileName).c_str());
        } while (FindNextFileW(find.get(), &found));
    }
    RemoveDirectoryW(folder.c_str());
}

std::wstring MachineFolder::Path(const std::wstring& name) const {
    return L"\\\\?\\unix" + Backslashed(unixFolder_ + L"/" + name);
}

std::vector<std::wstring> MachineFolder::Spellings(const std::wstring& name) const {
    const std::wstring slashed = unixFolder_ + L"/" + name;
    const std::wstring back = Backslashed(slashed);
    return {L"\\\\?\\unix" + back, L"\\\\.\\unix" + back,   L"\\\\?\\UNIX" + back,
            L"//?/unix" + slashed, L"\\\\?/unix" + slashed, L"\\??\\unix" + back};
}
