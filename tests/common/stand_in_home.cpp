#include "stand_in_home.h"

#include "device_state/device_files.h"
#include "device_state/device_state.h"
#include "platform_type.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "child_process.h"

namespace standin {

namespace {

// The executable's folder, up to and including its last backslash, plus device_home\; for example
// C:\t\tests.exe gives C:\t\device_home\.
std::wstring DataFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + L"device_home\\";
}

// Copies the tree below `from` into `to`, creating folders.
void CopyTree(const std::wstring& from, const std::wstring& to) {
    // Both paths must end in a backslash, because names are appended directly. A folder that
    // already exists makes the create fail, which is ignored.
    CreateDirectoryW(to.c_str(), nullptr);
    WIN32_FIND_DATAW data;
    raii::UniqueFind find(FindFirstFileW((from + L"*").c_str(), &data));
    if (!find) return;
    do {
        const std::wstring name = data.cFileName;
        // Skipping the dot entries keeps the recursion from revisiting the folder or climbing to
        // its parent.
        if (name == L"." || name == L"..") continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            CopyTree(from + name + L"\\", to + name + L"\\");
        } else {
            CopyFileW((from + name).c_str(), (to + name).c_str(), FALSE);
        }
    } while (FindNextFileW(find.get(), &data));
}

// Deletes everything below folder but keeps the folder itself.
void EmptyFolder(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    raii::UniqueFind find(FindFirstFileW((folder + L"*").c_str(), &data));
    if (!find) return;
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Children are removed first, because RemoveDirectoryW only removes an empty folder.
            EmptyFolder(folder + name + L"\\");
            RemoveDirectoryW((folder + name).c_str());
        } else {
            DeleteFileW((folder + name).c_str());
        }
    } while (FindNextFileW(find.get(), &data));
}

}  // namespace

// Wiping happens before the import, so no value left from an earlier test survives alongside the
// installed home.
void InstallHome() {
    testreg::DeleteTree(HKEY_CURRENT_USER, L"ControlPanel\\Home");
    testreg::DeleteTree(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Today");
    testreg::DeleteTree(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\CHome");
    testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
    EmptyFolder(device::FilePath(L"\\Application Data\\Home\\"));
    RunCommandLine(L"reg.exe import \"" + DataFolder() + L"home.reg\"");
    CopyTree(DataFolder() + L"drive_c\\", L"C:\\");
}

void SetPlatform(const wchar_t* type) {
    device::WriteString(L"PlatformType", type);
    // The cache is reset after the write, so the next platform query reads the new type.
    platform_type_internal::ResetCaches();
}

std::string ReadFile(const std::wstring& devicePath) {
    raii::UniqueHandle file(CreateFileW(device::FilePath(devicePath).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return std::string();
    std::string bytes(GetFileSize(file.get(), nullptr), '\0');
    DWORD got = 0;
    if (!bytes.empty()) ::ReadFile(file.get(), &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr);
    // Shrinks to the bytes actually read, so a short or failed read leaves no trailing zeros.
    bytes.resize(got);
    return bytes;
}

void WriteFile(const std::wstring& devicePath, const std::string& bytes) {
    raii::UniqueHandle file(CreateFileW(device::FilePath(devicePath).c_str(), GENERIC_WRITE, 0,
                                        nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    if (file && !bytes.empty())
        ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

bool FileExists(const std::wstring& devicePath) {
    return GetFileAttributesW(device::FilePath(devicePath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring ActiveScheme() {
    // The Scheme value holds a device path; ActiveSchemeText reads that file.
    return testreg::ReadString(HKEY_CURRENT_USER, kSchemeKey, L"Scheme");
}

std::string ActiveSchemeText() { return ReadFile(ActiveScheme()); }

}  // namespace standin
