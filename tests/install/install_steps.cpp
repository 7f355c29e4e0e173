#include "install_steps.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "device_state/device_files.h"
#include "device_state/device_state.h"
#include "host_test_support.h"
#include "owners/raii.h"
#include "stand_in_home.h"

namespace install {

void FreshPhone(const wchar_t* platform) {
    standin::InstallHome();
    standin::SetPlatform(platform);
    device::DeleteValue(L"WaitDivisor");
    for (const wchar_t* key : {L"Software\\MovarinLauncher", L"Software\\MovarinDialer",
                               L"Software\\MovarinTaskManager", L"Software\\MovarinDesktop"})
        testreg::DeleteTree(HKEY_CURRENT_USER, key);
}

size_t Count(const std::string& text, const char* part) {
    size_t n = 0;
    // Searching again from at + 1 counts overlapping matches, so "aaa" holds "aa" twice.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::string Narrow(const std::wstring& text) {
    std::string out;
    // Each character outside ASCII becomes '?', so Cyrillic text turns into question marks; the
    // result is fit only for messages.
    for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

ChildRun Regsvr32(const wchar_t* options, const wchar_t* library) {
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    // The library path is quoted so that a build folder whose path has spaces stays a single
    // argument.
    return RunChild(std::wstring(system) + L"\\regsvr32.exe",
                    std::wstring(options) + L" \"" + hosttest::BinDir() + library + L"\"", 30000);
}

void ExpectRegsvr32(const wchar_t* options, const wchar_t* library) {
    const ChildRun run = Regsvr32(options, library);
    // On failure the message names the options and the library and shows what regsvr32 printed.
    EXPECT_EQ(0u, run.exitCode) << Narrow(options) << " " << Narrow(library) << ": " << run.output;
}

std::map<std::wstring, std::string> HomeFiles() {
    std::map<std::wstring, std::string> files;
    WIN32_FIND_DATAW data;
    raii::UniqueFind find(
        FindFirstFileW(device::FilePath(std::wstring(kHomeFolder) + L"*").c_str(), &data));
    // A missing folder yields an empty map.
    if (!find) return files;
    do {
        // Subfolders are skipped; only plain files are read.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::wstring name = data.cFileName;
        // Names are lower-cased in place, so Scheme.XML is stored as scheme.xml however the phone
        // cased it.
        CharLowerBuffW(&name[0], static_cast<DWORD>(name.size()));
        files[name] = standin::ReadFile(kHomeFolder + name);
    } while (FindNextFileW(find.get(), &data));
    return files;
}

testreg::Tree DeviceRegistry() {
    testreg::Tree tree;
    for (const wchar_t* key : {L"Software\\Movarin", L"Software\\MovarinLauncher",
                               L"Software\\MovarinDialer", L"Software\\MovarinTaskManager",
                               L"Software\\MovarinDesktop", L"ControlPanel"})
        testreg::CollectTree(HKEY_CURRENT_USER, key, &tree);
    for (const wchar_t* key : {L"Software\\Microsoft\\Today", L"Software\\Microsoft\\CHome"})
        testreg::CollectTree(HKEY_LOCAL_MACHINE, key, &tree);
    return tree;
}

testreg::Tree Without(testreg::Tree tree, const std::wstring& prefix) {
    for (auto it = tree.begin(); it != tree.end();)
        it = it->first.rfind(prefix, 0) == 0 ? tree.erase(it) : std::next(it);
    return tree;
}

std::string Changes(const testreg::Tree& before, const testreg::Tree& after) {
    std::string out;
    for (const auto& entry : before) {
        const auto now = after.find(entry.first);
        // Old and new values appear only for changed entries; gone and added entries show just
        // their key.
        if (now == after.end()) out += "  gone: " + Narrow(entry.first) + "\n";
        else if (now->second != entry.second)
            out += "  changed: " + Narrow(entry.first) + " " + Narrow(entry.second) + " -> " +
                   Narrow(now->second) + "\n";
    }
    for (const auto& entry : after)
        if (!before.count(entry.first)) out += "  added: " + Narrow(entry.first) + "\n";
    return out;
}

void MarkDesktop(const wchar_t* product) {
    // For "Launcher" the install key is Software\MovarinLauncher\Launcher, while the settings key
    // is Software\Movarin\Launcher.
    const std::wstring install = std::wstring(L"Software\\Movarin") + product + L"\\" + product;
    const std::wstring settings = std::wstring(L"Software\\Movarin\\") + product;
    testreg::WriteString(HKEY_CURRENT_USER, install.c_str(), L"ProductName", L"Movarin Desktop");
    testreg::WriteDword(HKEY_CURRENT_USER, settings.c_str(), L"IsDesktop", 1);
}

}  // namespace install
