#pragma once
// The installer record of a panel: what the home scheme (Smartphone) and the Today screen
// (Pocket PC) need to show the panel and to take it off again.
#include <windows.h>

#include <string>

// The four texts of a panel's record.
struct HomeInstallerTexts {
    const wchar_t* clsidText;  // class id without braces
    const wchar_t* name;       // the plug-in's name in the scheme, marker value of the Today key
    const wchar_t* dllPath;    // the library as the device knows it
    const wchar_t* shortName;  // product word of the settings key and of the Today item
};

extern const HomeInstallerTexts kLauncherInstaller;
extern const HomeInstallerTexts kDialerInstaller;
extern const HomeInstallerTexts kTaskManagerInstaller;
// The sliding-panel home's plug-in; only looked for, never installed.
extern const HomeInstallerTexts kSlidingPanelProbe;

class HomeInstaller {
public:
    explicit HomeInstaller(const HomeInstallerTexts& texts);
    HomeInstaller(const wchar_t* clsidText, const wchar_t* name, const wchar_t* dllPath,
                  const wchar_t* shortName);
    // The record with the DLL path of `module`'s own file; the texts' path only when that
    // cannot be read.
    static HomeInstaller FromModule(HMODULE module, const HomeInstallerTexts& texts);

    // The 8-bit copy of the class id text, made on first use and kept.
    const std::string& ClsidText8();
    const std::wstring& Name() const { return name_; }
    const std::wstring& DllPath() const { return dllPath_; }
    const std::wstring& ShortName() const { return shortName_; }

    // 1 for the panels (set by registration): the Today installer then records what it
    // changes on other items so that uninstall can restore it.
    DWORD todayBookkeeping = 0;

private:
    std::wstring clsidText_;
    std::string clsidText8_;
    std::wstring name_;
    std::wstring dllPath_;
    std::wstring shortName_;
};

// Tells the home screen and the Today screen to reload: WM_SETTINGCHANGE (0xF2, 0) to every
// top-level window.
void PostHomeSettingChange();

// Narrow text of a wide one (the active code page), for the 8-bit scheme files.
std::string NarrowText(const std::wstring& text);
