/*
 * Builds the installer records of the suite's panels from their texts. The constructor turns each
 * null text into an empty string. FromModule puts the module's own file name in place of the
 * texts' DLL path, but only when that name was read whole. ClsidText8 narrows the class id on its
 * first call and keeps the result. NarrowText converts in two calls: the first asks for the byte
 * count, the second fills a string of that size.
 */
#include "home_installer.h"

const HomeInstallerTexts kLauncherInstaller = {L"94359AE7-2C69-4099-9664-AFE65A197AB0",
                                               L"MovarinLauncher",
                                               L"\\Windows\\MovarinLauncher\\Tilegrid.dll",
                                               L"Launcher"};
const HomeInstallerTexts kDialerInstaller = {L"747E2514-25BE-479E-9158-3C7C94801031",
                                             L"MovarinDialer",
                                             L"\\Windows\\MovarinDialer\\Callboard.dll", L"Dialer"};
const HomeInstallerTexts kTaskManagerInstaller = {
    L"74391859-3719-4398-B1A7-2DCB1A54C119", L"MovarinTaskManager",
    L"\\Windows\\MovarinTaskManager\\Procboard.dll", L"TaskManager"};
const HomeInstallerTexts kSlidingPanelProbe = {L"E9267CAB-02EE-4f37-8216-6BF6A8FF5A71",
                                               L"SlidingPanel", L"", L"SlidingPanel"};

HomeInstaller::HomeInstaller(const HomeInstallerTexts& texts)
    : HomeInstaller(texts.clsidText, texts.name, texts.dllPath, texts.shortName) {}

// Any of the four texts may be null, so a record built from partly empty texts still holds valid
// strings.
HomeInstaller::HomeInstaller(const wchar_t* clsidText, const wchar_t* name,
                             const wchar_t* dllPath, const wchar_t* shortName)
    : clsidText_(clsidText ? clsidText : L""),
      name_(name ? name : L""),
      dllPath_(dllPath ? dllPath : L""),
      shortName_(shortName ? shortName : L"") {}

HomeInstaller HomeInstaller::FromModule(HMODULE module, const HomeInstallerTexts& texts) {
    HomeInstaller record(texts);
    wchar_t path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
    // A cut-off name is no path to the library either.
    if (n > 0 && n < MAX_PATH) record.dllPath_ = path;
    return record;
}

const std::string& HomeInstaller::ClsidText8() {
    if (clsidText8_.empty()) clsidText8_ = NarrowText(clsidText_);
    return clsidText8_;
}

void PostHomeSettingChange() { PostMessageW(HWND_BROADCAST, WM_SETTINGCHANGE, 0xF2, 0); }

std::string NarrowText(const std::wstring& text) {
    // A zero length would make the conversion call fail, so empty input returns early.
    if (text.empty()) return std::string();
    // With a null output buffer the call returns only the byte count needed. The explicit length
    // counts no terminating zero.
    const int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    // A failed size query returns 0, which gives an empty string rather than a negative size.
    std::string out(n > 0 ? n : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), &out[0], n,
                            nullptr, nullptr);
    return out;
}
