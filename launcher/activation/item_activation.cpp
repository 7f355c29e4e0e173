/*
 * Carries out a tap on a launcher item: ActivateItem ignores a null item or one without a store,
 * starts "tilerun.exe" through RunInstalledProgramOrReport for the setup item, and otherwise hands
 * the item to ActivateByKind. That switch routes by the item's kind to OpenItem, to a device
 * program, to the Control Panel, messaging, storage card or call log helpers, or to the system
 * actions. Every program started here has its handles closed at once and is never waited on, and
 * any exception ends the tap with nothing shown.
 */
#include "item_activation.h"

#include <cwchar>

#include "ce_calls/ce_process.h"
#include "ce_calls/ce_shell_execute.h"
#include "ce_calls/window_no_wait.h"
#include "device/phone.h"
#include "item_store.h"
#include "launcher_item.h"
#include "program_start.h"
#include "owners/raii.h"
#include "storage_space.h"
#include "system_actions.h"
#include "test_hooks/test_seams.h"

namespace {

constexpr wchar_t kControlPanel[] = L"\\Windows\\ctlpnl.exe";
constexpr wchar_t kMessaging[] = L"\\Windows\\tmail.exe";
constexpr wchar_t kFileExplorer[] = L"\\Windows\\fexplore.exe";
// Lower-case spelling used only by OpenItem for paths it treats as folders.
constexpr wchar_t kFileExplorerLower[] = L"\\windows\\fexplore.exe";
constexpr wchar_t kCallLogProgram[] = L"\\Windows\\cprog.exe";
constexpr wchar_t kCaption[] = L"Movarin Launcher";
constexpr ULONG kKeepProcess = 0x40;         // SEE_MASK_NOCLOSEPROCESS
constexpr ULONG kKeepProcessNoUi = 0x440;    // ... and SEE_MASK_FLAG_NO_UI

// Starts a device program; a failure is not reported. The handles are closed at once.
void LaunchDeviceProgram(const wchar_t* path, const wchar_t* arguments) {
    PROCESS_INFORMATION info{};
    if (!CeCreateProcess(path, arguments, &info)) return;
    // Both owners close their handle as the function returns; the started program keeps running on
    // its own.
    raii::UniqueHandle process(info.hProcess), thread(info.hThread);
}

// File Explorer on a folder; a folder that could not be passed as one argument opens nothing.
void StartFileExplorer(const wchar_t* program, const std::wstring& folder) {
    std::wstring argument;
    if (QuoteArgument(folder, argument)) LaunchDeviceProgram(program, argument.c_str());
}

// When the call succeeded and returned a process handle (the mask asks for one), it is closed at
// once; a failed call is not reported.
void ShellOpen(const std::wstring& file, const std::wstring& parameters,
               const std::wstring& directory, ULONG mask, int show) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = mask;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.lpParameters = parameters.c_str();
    info.lpDirectory = directory.c_str();
    info.nShow = show;
    if (CeShellExecuteEx(&info) && info.hProcess) CloseHandle(info.hProcess);
}

void OpenItem(const LauncherItem& item) {
    const std::wstring path = item.LaunchPath();
    const std::wstring params = item.ParamsOrIndicator();
    // Only the first dot counts: "\My Documents" has none and opens in File Explorer, while
    // "\Windows\pword.exe" has one and goes to the shell.
    const size_t dot = path.find(L'.');
    if (dot == std::wstring::npos || dot == 0) {
        StartFileExplorer(kFileExplorerLower, path);
        return;
    }
    // A folder group passes no file: its path becomes the working directory and its parameters are
    // passed with it.
    if (item.Kind() == kKindFolderGroup)
        ShellOpen(L"", params, path, kKeepProcess, SW_SHOWNORMAL);
    else
        ShellOpen(path, params, L"", kKeepProcess, SW_SHOWNORMAL);
}

HWND FindCallLogWindow() { return FindWindowW(L"MSClog", L"Phone"); }

// Kinds missing from the switch do nothing. The rotation items pass 1, 2 or 4 to RotateDisplay.
void ActivateByKind(LauncherItem& item) {
    switch (item.Kind()) {
    case kKindProgram: case kKindFolderGroup: case kKindDocument: case kKindCustomFile:
    case kKindWebSite: case kKindFolder:
        OpenItem(item);
        break;
    case kKindApplet: RunControlPanel(item.AppId()); break;
    case kKindBattery: RunControlPanel(3); break;
    case kKindMemory: RunControlPanel(4, 2); break;
    case kKindMail: LaunchDeviceProgram(kMessaging, L""); break;
    case kKindMissedCalls: ShowMissedCalls(); break;
    case kKindSms: OpenMessaging(); break;
    case kKindStorageCard: OpenStorageCard(); break;
    case kKindRingMode: CycleRingMode(item); break;
    case kKindVolumeUp: VolumeUp(item); break;
    case kKindRotate90: RotateDisplay(item, 1); break;
    case kKindSoftReset: SoftReset(item); break;
    case kKindPowerOff: PowerOff(); break;
    case kKindVolumeDown: VolumeDown(item); break;
    case kKindBluetooth: case kKindWiFi: case kKindGsm: ToggleRadio(item); break;
    case kKindMainStorage: LaunchDeviceProgram(kFileExplorer, L"\\"); break;
    case kKindRotate180: RotateDisplay(item, 2); break;
    case kKindRotate270: RotateDisplay(item, 4); break;
    default: break;
    }
}

}  // namespace

// Empty text holds no blank, so it comes back empty with true.
bool QuoteArgument(const std::wstring& text, std::wstring& argument) {
    if (text.find(L'"') != std::wstring::npos) return false;
    if (text.find_first_of(L" \t") == std::wstring::npos) {
        argument = text;
        return true;
    }
    // Backslashes right before the closing quote would escape it; doubled, each pair reads
    // as one backslash and the quote still closes the argument.
    const size_t trailing = text.size() - (text.find_last_not_of(L'\\') + 1);
    argument = L"\"" + text + std::wstring(trailing, L'\\') + L"\"";
    return true;
}

int ActivateItem(LauncherItem* item) {
    try {
        if (!item || !item->Store()) return 0;
        // The setup item is checked before the kind and never reaches ActivateByKind.
        if (item->IsSetupItem()) {
            StartedProgram started;
            RunInstalledProgramOrReport(item->Store()->ProductKey(), L"tilerun.exe", L"",
                                        &started);
            return 0;
        }
        ActivateByKind(*item);
    } catch (...) {
        // Activation ends quietly; the user sees the item unchanged.
    }
    return 0;
}

void RunControlPanel(int applet, int second) {
    wchar_t arguments[64] = {};
    // Two ints always fit the 64 characters: RunControlPanel(4, 2) writes "cplmain.cpl,4,2".
    if (second != 0)
        swprintf(arguments, 64, L"cplmain.cpl,%d,%d", applet, second);
    else
        swprintf(arguments, 64, L"cplmain.cpl,%d", applet);
    LaunchDeviceProgram(kControlPanel, arguments);
}

void OpenMessaging() { LaunchDeviceProgram(kMessaging, L"-service \"SMS\""); }

void OpenStorageCard() {
    std::wstring card;
    int freeMb = 0, totalMb = 0;
    // With no card found, nothing opens and nothing is shown.
    if (FindStorageCard(card, freeMb, totalMb)) StartFileExplorer(kFileExplorer, card);
}

void ShowMissedCalls() {
    // The library is loaded only for this call and freed on return. A missing library or entry
    // point falls through to the window lookup.
    raii::UniqueModule phone(LoadLibraryW(kPhoneLibrary));
    auto show = phone ? reinterpret_cast<PFN_PhoneShowCallLog>(
                            GetProcAddress(phone.get(), kPhoneShowCallLogEntry))
                      : nullptr;
    if (show) {
        const HRESULT hr = show(CALLLOGTYPE_MISSED);
        // S_FALSE means there are no missed calls. Any other result except E_NOTIMPL ends here;
        // E_NOTIMPL falls through to the window.
        if (hr == S_FALSE) {
            seams::ShowMessageBox(nullptr, L"No missed calls", kCaption,
                                  MB_ICONEXCLAMATION | MB_OK);
            return;
        }
        if (hr != E_NOTIMPL) return;
    }
    HWND window = FindCallLogWindow();
    if (!window) {
        // The call log program is started hidden, then the window is looked up once more right
        // away, without waiting for the program to create it.
        ShellOpen(kCallLogProgram, L"", L"\\Windows", kKeepProcessNoUi, SW_HIDE);
        window = FindCallLogWindow();
    }
    if (!window) {
        seams::ShowMessageBox(nullptr, L"Can not init missed calls window", kCaption,
                              MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    // The call log is another program's window: shown when that program answers.
    ShowWindowNoWait(window, SW_SHOW);
    SetForegroundWindow(window);
}
