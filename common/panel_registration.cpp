#include "panel_registration.h"

#include <cwchar>
#include <string>

#include "owners/raii.h"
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

// Leaves `text` as the thread's error information, where the program that registers the
// library finds why it failed.
void SetErrorText(const std::wstring& text) {
    raii::ComPtr<ICreateErrorInfo> create;
    if (FAILED(CreateErrorInfo(create.put()))) return;
    create->SetDescription(const_cast<LPOLESTR>(text.c_str()));
    raii::ComPtr<IErrorInfo> info;
    if (SUCCEEDED(create.As(info))) SetErrorInfo(0, info.get());
}

// Prints `text` as a line on the standard error of the registering program, when it has one
// (a console or a file it was started with): a registering program that shows only a
// failure code then still leaves the reason where its caller sees it.
void PrintToRegistrar(const std::wstring& text) {
    const HANDLE out = GetStdHandle(STD_ERROR_HANDLE);
    if (!out || out == INVALID_HANDLE_VALUE) return;
    const std::wstring line = text + L"\r\n";
    DWORD written = 0;
    if (GetFileType(out) == FILE_TYPE_CHAR &&
        WriteConsoleW(out, line.c_str(), static_cast<DWORD>(line.size()), &written, nullptr))
        return;
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()),
                                          nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return;
    std::string narrow(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), &narrow[0],
                        bytes, nullptr, nullptr);
    WriteFile(out, narrow.data(), static_cast<DWORD>(narrow.size()), &written, nullptr);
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
    SchemeFailure failure;
    try {
        if (panel.prepareFirstData) panel.prepareFirstData();
        HomeInstaller record = HomeInstaller::FromModule(module, *panel.installer);
        SettingsKey install(panel.installProduct, panel.installCompany);
        const std::wstring productName = install.GetString(L"ProductName", L"");
        record.todayBookkeeping = 1;
        InstallOnHome(record, productName.empty() ? nullptr : productName.c_str(), &failure);
        seams::Wait(kWaitAfterInstall);
        PostHomeSettingChange();
    } catch (...) {
    }
    // A scheme that could not be written, or would not load, leaves the panel off the home
    // screen for good (the next install picks the same file): registration says so.
    if (SUCCEEDED(comResult) && FAILED(failure.code)) {
        SetErrorText(failure.text);
        PrintToRegistrar(LibraryName(module, panel) + L" was not put on the home screen: " +
                         failure.text);
        return failure.code;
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
            SetErrorText(failure.text);
            PrintToRegistrar(std::wstring(panel.caption) +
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
    }
    return S_OK;
}

HRESULT UnregisterPanelServer(const PanelRegistration& panel, HRESULT (*unregisterClasses)()) {
    const HRESULT removed = UnregisterPanel(panel);
    if (FAILED(removed)) return removed;
    return unregisterClasses();
}
