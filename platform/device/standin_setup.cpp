#include "device/standin_setup.h"

#include "ce_calls/ce_system.h"
#include "contacts/contact_store.h"
#include "device/bluetooth.h"
#include "device/ce_sound.h"
#include "device_state/device_section.h"
#include "device/phone.h"
#include "device/registry_places.h"
#include "device/ril.h"
#include "owners/raii.h"

namespace device {

namespace {

constexpr const wchar_t kWifiPowerClass[] = L"{98C5250D-C29A-4985-AE5F-AFE5367E5006}";
constexpr const wchar_t* kStandInPrograms[] = {L"ctlpnl.exe", L"tmail.exe", L"fexplore.exe",
                                               L"cprog.exe", L"iexplore.exe"};
constexpr const wchar_t* kStandInLibraries[] = {kBthUtilLibrary, kPhoneLibrary, kCoreLibrary,
                                                kRilLibrary, kContactStoreLibrary};
// The object id the first contact gets while the store has no "NextOid" value yet.
constexpr DWORD kFirstContactOid = 0x01000001;

// Creates the key path when it is missing and writes only when the key opened; nothing is reported
// to the caller either way.
void WriteDwordAt(HKEY root, const std::wstring& path, const wchar_t* name, DWORD value) {
    raii::UniqueHKey key;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(),
                        nullptr) == ERROR_SUCCESS)
        RegSetValueExW(key.get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof(value));
}

void WriteStringAt(HKEY root, const std::wstring& path, const wchar_t* name,
                   const std::wstring& value) {
    raii::UniqueHKey key;
    // The size counts the terminating NUL, as REG_SZ data is stored with one.
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(),
                        nullptr) == ERROR_SUCCESS)
        RegSetValueExW(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

std::wstring ModuleFolder() {
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<const wchar_t*>(&ModuleFolder), &self);
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(self, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

bool CopyInto(const wchar_t* file, const std::wstring& folder) {
    // FALSE lets the copy overwrite a file already at the destination.
    return CopyFileW((ModuleFolder() + file).c_str(), (folder + L"\\" + file).c_str(), FALSE) != 0;
}

// Registration as regsvr32 would do it, so the class names the copy in the system folder.
bool RegisterServerAt(const std::wstring& path) {
    // Fails when the copy cannot be loaded, e.g. after its copy step failed; the library is freed
    // when the function returns.
    raii::UniqueModule library(LoadLibraryW(path.c_str()));
    if (!library) return false;
    using RegisterProc = HRESULT(STDAPICALLTYPE*)();
    auto reg = reinterpret_cast<RegisterProc>(
        reinterpret_cast<void*>(GetProcAddress(library.get(), "DllRegisterServer")));
    return reg && SUCCEEDED(reg());
}

}  // namespace

void AddStorageCard(const wchar_t* name, DWORD totalMb, DWORD freeMb, DWORD attributes) {
    // Each card is a subgroup of "StorageCards", so clearing that one group removes every card at
    // once.
    const Section card(std::wstring(L"StorageCards\\") + name);
    card.WriteDword(L"TotalMB", totalMb);
    card.WriteDword(L"FreeMB", freeMb);
    card.WriteDword(L"Attributes", attributes);
}

void RemoveStorageCards() { Section(L"StorageCards").Clear(); }

void SetMainStorage(DWORD totalMb, DWORD freeMb) {
    const Section main(L"MainStorage");
    main.WriteDword(L"TotalMB", totalMb);
    main.WriteDword(L"FreeMB", freeMb);
}

std::wstring WifiDeviceName(const wchar_t* adapter) {
    return std::wstring(kWifiPowerClass) + L"\\" + adapter;
}

void InstallWifiAdapter(const wchar_t* adapter, const wchar_t* driverPrefix, bool driverActive,
                        CEDEVICE_POWER_STATE state) {
    WriteDwordAt(HKEY_LOCAL_MACHINE, std::wstring(L"Comm\\") + adapter, L"Wireless", 1);
    const std::wstring driverKey = std::wstring(L"Drivers\\BuiltIn\\") + adapter;
    WriteStringAt(HKEY_LOCAL_MACHINE, driverKey, L"Prefix", driverPrefix);
    // Loads the driver from its key; the result of ActivateDeviceEx is not checked.
    if (driverActive) ActivateDeviceEx(driverKey.c_str(), nullptr, 0, nullptr);
    // The state is kept under the same power-manager name that WifiDeviceName answers.
    Section(L"DevicePower\\" + WifiDeviceName(adapter)).WriteDword(L"State", state);
}

void RecordTelephonySessions() { Section(L"Telephony").WriteDword(L"RecordSessions", 1); }

DWORD AddContact(const ContactRecord& contact) {
    const Section store(kContactsGroup);
    // The counter is advanced before the entry is written, so ids do not repeat within one store:
    // the first add gets 0x01000001 and leaves NextOid at 0x01000002. Clearing the group resets
    // the counter too.
    const DWORD oid = store.ReadDword(L"NextOid", kFirstContactOid);
    store.WriteDword(L"NextOid", oid + 1);
    const Section entry(std::wstring(kContactsGroup) + L"\\" + ContactKeyName(oid));
    for (const ContactField& field : kContactFields) {
        // The pointer to member selects each field of the record; empty fields are not written, so
        // they read back as absent, not as empty strings.
        const std::wstring& value = contact.*field.member;
        if (!value.empty()) entry.WriteString(field.valueName, value);
    }
    // An empty key still makes the contact.
    entry.WriteDword(L"Oid", oid);
    return oid;
}

void RemoveContacts() { Section(kContactsGroup).Clear(); }

void SetRadioSwitchDelay(DWORD milliseconds) {
    Section(L"Bluetooth").WriteDword(L"SwitchDelayMs", milliseconds);
    Section(L"Telephony").WriteDword(L"SwitchDelayMs", milliseconds);
    const std::wstring wifiClass = std::wstring(L"DevicePower\\") + kWifiPowerClass;
    // Enumerates the adapter subgroups that exist now under the WiFi power class; an adapter
    // installed later gets no delay.
    for (const std::wstring& adapter : Section(wifiClass).SubkeyNames())
        Section(wifiClass + L"\\" + adapter).WriteDword(L"SwitchDelayMs", milliseconds);
}

void SetMissedCalls(DWORD count) {
    WriteDwordAt(HKEY_CURRENT_USER, kPhoneStateKey, kMissedCallCountValue, count);
}

void SetUnreadCount(const wchar_t* unreadKey, DWORD count) {
    WriteDwordAt(HKEY_CURRENT_USER, unreadKey, kUnreadCountValue, count);
}

std::vector<std::wstring> ProgramStarts(const wchar_t* exeName) {
    return Section(L"Programs").ReadLog(exeName);
}

void ClearProgramStarts() { Section(L"Programs").Clear(); }

bool InstallStandIns() {
    wchar_t windows[MAX_PATH] = {}, system[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    GetSystemDirectoryW(system, MAX_PATH);
    bool ok = true;
    // The call comes before "&& ok" so every copy is attempted even after one fails; ok ends false
    // if any copy failed.
    for (const wchar_t* program : kStandInPrograms) ok = CopyInto(program, windows) && ok;
    for (const wchar_t* library : kStandInLibraries) ok = CopyInto(library, system) && ok;
    // Registration is attempted even when copies failed, against whatever file the system folder
    // holds.
    ok = RegisterServerAt(std::wstring(system) + L"\\" + kContactStoreLibrary) && ok;
    return ok;
}

}  // namespace device
