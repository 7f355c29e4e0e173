#include "panel_registration.h"

#include <cwchar>
#include <string>

#include "owners/raii.h"
#include "registration_failure.h"
#include "screen/system_message.h"
#include "settings_key.h"
#include "test_hooks/test_seams.h"
#include "today_installer.h"
#include "translation.h"

const PanelRegistration kLauncherRegistration = {
    &kLauncherInstaller, L"MovarinLauncher", L"Launcher", L"Launcher", 1000, 161,
    L"Do you want to keep options and icon list in memory?", L"Movarin Launcher", nullptr,
    nullptr};
const PanelRegistration kDialerRegistration = {
    &kDialerInstaller, L"MovarinDialer", L"Dialer", L"Dialer", 500, 183,
    L"Do you want to keep options and contact list in memory?", L"Movarin Dialer", nullptr,
    nullptr};
const PanelRegistration kTaskManagerRegistration = {
    &kTaskManagerInstaller, L"MovarinTaskManager", L"TaskManager", L"TaskManager", 1000, 147,
    L"Do you want to keep options and contact list in memory?", L"Movarin Manager",
    L"TaskManagerExcludeList", nullptr};

namespace {

constexpr DWORD kWaitAfterInstall = 1000;

std::wstring QuestionText(const PanelRegistration& panel, SettingsKey& settings) {
    std::wstring english = LoadResString(panel.questionId);
    if (english.empty()) english = panel.questionText;
    return Translate(&settings, 0, panel.questionId, english.c_str());
}

// The system's words for a failure code, with the code: "Access denied. (0x80070005)".
std::wstring HResultText(HRESULT code) {
    const DWORD system = HRESULT_FACILITY(code) == FACILITY_WIN32 ? HRESULT_CODE(code)
                                                                  : static_cast<DWORD>(code);
    const std::wstring words = SystemMessage(system);
    wchar_t hex[16] = {};
    swprintf(hex, 16, L"0x%08x", static_cast<unsigned>(code));
    return (words.empty() ? std::wstring() : words + L" ") + L"(" + hex + L")";
}

// True when the key exists and holds a value or a subkey.
bool HoldsSettings(SettingsKey& key) {
    HKEY handle = key.OpenForReading();
    if (!handle) return false;
    DWORD subkeys = 0, values = 0;
    return RegQueryInfoKeyW(handle, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr,
                            &values, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
           subkeys + values > 0;
}

// The file name of `module`, or the panel's caption when it has none.
std::wstring LibraryName(HMODULE module, const PanelRegistration& panel) {
    wchar_t path[MAX_PATH] = {};
    const DWORD n = module ? GetModuleFileNameW(module, path, MAX_PATH) : 0;
    if (n == 0 || n >= MAX_PATH) return panel.caption;
    const wchar_t* name = wcsrchr(path, L'\\');
    return name ? name + 1 : path;
}

}  // namespace

HRESULT RegisterPanel(const PanelRegistration& panel, HMODULE module, HRESULT comResult) {
    // The first step that failed, with what the person reads of it.
    SchemeFailure first;
    const auto keep = [&first](HRESULT code, const std::wstring& text) {
        if (FAILED(code) && SUCCEEDED(first.code)) first = {code, text};
    };
    const std::wstring library = LibraryName(module, panel);
    // A panel without its first data still goes on the home screen, where it shows what it
    // has; the registration says that the data is missing.
    if (panel.prepareFirstData) {
        std::wstring reason;
        HRESULT prepared = S_OK;
        try {
            prepared = panel.prepareFirstData();
            if (FAILED(prepared)) reason = HResultText(prepared);
        } catch (...) {
            prepared = CaughtFailure(&reason);
        }
        keep(prepared, library + L" could not write its first data: " + reason);
    }
    // A scheme that could not be written, or would not load, leaves the panel off the home
    // screen for good (the next install picks the same file): registration says so.
    const std::wstring offHome = library + L" was not put on the home screen: ";
    try {
        HomeInstaller record = HomeInstaller::FromModule(module, *panel.installer);
        SettingsKey install(panel.installProduct, panel.installCompany);
        const std::wstring productName = install.GetString(L"ProductName", L"");
        record.todayBookkeeping = 1;
        SchemeFailure scheme;
        InstallOnHome(record, productName.empty() ? nullptr : productName.c_str(), &scheme);
        keep(scheme.code, offHome + scheme.text);
        seams::Wait(kWaitAfterInstall);
        PostHomeSettingChange();
    } catch (...) {
        std::wstring reason;
        const HRESULT code = CaughtFailure(&reason);
        keep(code, offHome + reason);
    }
    if (SUCCEEDED(comResult) && FAILED(first.code)) {
        ReportRegistrationFailure(first.text);
        return first.code;
    }
    return comResult;
}

HRESULT UnregisterPanel(const PanelRegistration& panel) {
    SchemeFailure failure;
    try {
        HomeInstaller record(*panel.installer);
        record.todayBookkeeping = 1;
        const HRESULT removed = UninstallFromHome(record, &failure);
        seams::Wait(panel.waitAfterUninstall);
        PostHomeSettingChange();
        // A scheme that still names the panel keeps it registered, with its settings, so that
        // the home screen never shows an empty place and a later removal can finish.
        if (FAILED(removed)) {
            if (SUCCEEDED(failure.code)) failure.code = removed;
            ReportRegistrationFailure(std::wstring(panel.caption) +
                                      L" was not taken off the home screen: " + failure.text);
            return failure.code;
        }

        SettingsKey settings(panel.settingsProduct, L"Movarin");
        // Without settings there is nothing to keep and nothing to ask. The second key counts
        // on its own: earlier versions of the task manager wrote its exclusion list while
        // painting, before any dialog had saved a setting.
        bool held = HoldsSettings(settings);
        if (!held && panel.extraKeyOnNo) {
            SettingsKey extra(panel.extraKeyOnNo, L"Movarin");
            held = HoldsSettings(extra);
        }
        if (!held) return S_OK;
        if (settings.GetDWORD(L"IsDesktop", 0) != 0) return S_OK;
        const std::wstring question = QuestionText(panel, settings);
        const int answer = seams::ShowMessageBox(nullptr, question.c_str(), panel.caption,
                                                 MB_YESNO | MB_ICONQUESTION);
        if (answer != IDNO) return S_OK;
        settings.DeleteProductKey();
        if (panel.extraKeyOnNo) SettingsKey(panel.extraKeyOnNo, L"Movarin").DeleteProductKey();
    } catch (...) {
        // The classes stay registered with whatever was left, so that a later removal can
        // finish.
        std::wstring reason;
        const HRESULT code = CaughtFailure(&reason);
        ReportRegistrationFailure(std::wstring(panel.caption) + L" was not removed: " + reason);
        return code;
    }
    return S_OK;
}

HRESULT UnregisterPanelServer(const PanelRegistration& panel, HRESULT (*unregisterClasses)()) {
    const HRESULT removed = UnregisterPanel(panel);
    if (FAILED(removed)) return removed;
    return unregisterClasses();
}
