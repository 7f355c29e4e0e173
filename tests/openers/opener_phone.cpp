#include "opener_phone.h"

#include <algorithm>

#include "child_process.h"
#include "device/standin_setup.h"
#include "registry_sandbox.h"
#include "running_program.h"
#include "stand_in_home.h"

namespace openerphone {

std::wstring Bin(const wchar_t* file) { return testprog::BesideTest(file); }

std::wstring BinFolder() {
    std::wstring folder = Bin(L"");
    // Only one trailing backslash is dropped, and an empty result stays empty.
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return folder;
}

DWORD Register(const wchar_t* library) {
    wchar_t system[MAX_PATH] = {};
    // regsvr32 is taken from the system directory, and each registration may run for up to 120000
    // ms.
    GetSystemDirectoryW(system, MAX_PATH);
    return RunChild(std::wstring(system) + L"\\regsvr32.exe", L"/s \"" + Bin(library) + L"\"",
                    120000)
        .exitCode;
}

bool SetUpPhone() {
    standin::InstallHome();
    standin::SetPlatform(L"Smartphone");
    for (const wchar_t* key :
         {L"Software\\MovarinLauncher\\Launcher", L"Software\\MovarinDialer\\Dialer",
          L"Software\\MovarinTaskManager\\TaskManager", L"Software\\MovarinDesktop\\Desktop"})
        testreg::WriteString(HKEY_CURRENT_USER, key, L"InstallFolder", BinFolder());
    return Register(L"Homeframe.dll") == 0 && Register(L"Tilegrid.dll") == 0;
}

bool SetUpDialerWithOneContact() {
    if (!device::InstallStandIns()) return false;
    device::RemoveContacts();
    device::ContactRecord contact;
    contact.fileAs = L"Anna Field";
    contact.mobile = L"+44 7700 900123";
    // The list written below holds a count of 1 and this id, so this contact is its only entry.
    const DWORD id = device::AddContact(contact);
    if (Register(L"Callboard.dll") != 0) return false;
    testreg::WriteDword(HKEY_CURRENT_USER, kDialerKey, L"ContactNumber", 1);
    testreg::WriteDword(HKEY_CURRENT_USER, kDialerKey, L"ContactID_0", id);
    return true;
}

HWND GuardedWindow(const wchar_t* key, const wchar_t* value) {
    const DWORD start = GetTickCount();
    // Unsigned subtraction keeps the elapsed time right even when the tick count wraps.
    while (GetTickCount() - start < kPatience) {
        const DWORD handle = testreg::ReadDword(HKEY_CURRENT_USER, key, value, 0);
        // LongToHandle sign-extends the 32-bit value stored in the registry into a full window
        // handle.
        HWND window = static_cast<HWND>(LongToHandle(static_cast<LONG>(handle)));
        // A zero value, a window that no longer exists, or a hidden one all keep the loop waiting.
        if (handle && IsWindow(window) && IsWindowVisible(window)) return window;
        Sleep(50);
    }
    return nullptr;
}

void CloseSuiteDialogs() {
    // WM_CLOSE is posted, not sent, so a dialog whose program does not answer does not block
    // teardown.
    for (const wchar_t* title :
         {L"Movarin Launcher", L"Movarin Desktop", L"Movarin Dialer", L"Movarin Manager"})
        for (HWND window : testprog::WindowsTitled(title)) PostMessageW(window, WM_CLOSE, 0, 0);
}

bool IsDialog(HWND window) {
    wchar_t className[16] = {};
    // Longer class names are cut to the buffer, and a cut name still cannot equal the
    // six-character dialog class.
    GetClassNameW(window, className, 16);
    return wcscmp(className, L"#32770") == 0;
}

HWND NewDialogOf(DWORD pid, const std::vector<HWND>& known) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < kPatience) {
        for (HWND window : testprog::VisibleWindowsOf(pid))
            if (IsDialog(window) && std::find(known.begin(), known.end(), window) == known.end())
                return window;
        Sleep(50);
    }
    return nullptr;
}

HWND OpenWith(HWND from, UINT id, DWORD pid, const std::vector<HWND>& known) {
    testprog::PostCommand(from, id);
    return NewDialogOf(pid, known);
}

bool GoneWithin(HWND window, DWORD ms) {
    const DWORD start = GetTickCount();
    // A window that is already gone gives true at once, even when ms is zero.
    while (IsWindow(window)) {
        if (GetTickCount() - start >= ms) return false;
        Sleep(20);
    }
    return true;
}

DWORD WithLaunchersDetails(const std::function<void(HWND details, DWORD pid)>& inDetails) {
    testprog::RunningProgram tilerun(Bin(L"Tilerun.exe"), L"", 0);
    HWND details = tilerun.started() ? GuardedWindow(kLauncherKey, L"DialogDetailsLastHWnd")
                                     : nullptr;
    // inDetails is called only when Tilerun started and its guard value named a visible window.
    if (!details) return 0xFFFFFFFF;
    inDetails(details, tilerun.pid());
    testprog::PostCommand(details, IDCANCEL);
    return tilerun.WaitForExit(kPatience);
}

}  // namespace openerphone
