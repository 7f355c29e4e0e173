#pragma once
// The registry key of a product: HKEY_CURRENT_USER\Software\<company>\<product>, opened on
// first use, or one of the home-screen system keys when a selector is set before that. Reading
// never creates a key: a key that is missing reads as the defaults until a write creates it.
#include <windows.h>

#include <memory>
#include <string>

#include "owners/raii.h"

class SettingsKey {
public:
    // Null words take their defaults ("TaskManager", "Movarin"). No key is opened yet.
    explicit SettingsKey(const wchar_t* product = nullptr, const wchar_t* company = nullptr);
    SettingsKey(const SettingsKey&) = delete;
    SettingsKey& operator=(const SettingsKey&) = delete;
    SettingsKey(SettingsKey&&) = default;
    SettingsKey& operator=(SettingsKey&&) = default;

    // A key object that owns an already open key; it has no names and no selectors.
    static std::unique_ptr<SettingsKey> FromHandle(HKEY handle);
    // Opens the existing subkey `name` of `parent` for reading and writing; the object holds
    // no key when that fails, and then never opens one.
    static std::unique_ptr<SettingsKey> FromSubKey(HKEY parent, const wchar_t* name);

    // Selectors, all 0 after construction; set one to 1 before the first access.
    DWORD HomeControlPanel = 0;  // HKCU\ControlPanel\Home
    DWORD CHome = 0;             // HKLM\Software\Microsoft\CHome
    DWORD CHomeDefaults = 0;     // HKLM\Security\CHome\DefaultSettings
    DWORD TodayDefault = 0;      // HKLM\Software\Microsoft\Today\Items\"Windows Default"
    DWORD TodayItem = 0;         // HKLM\Software\Microsoft\Today\Items\"<company><product>", created

    // The open key, opening it on the first call and creating the product key (or the Today
    // item key) when it is missing; 0 when it cannot be opened (a later call tries again).
    HKEY Open();
    // The open key when it exists, never creating one; 0 while it is missing (a later call
    // looks again). The reads go through it.
    HKEY OpenForReading();

    // The writes answer the registry's error code: ERROR_SUCCESS when written, and when the key
    // cannot be opened the error of that open.
    DWORD GetDWORD(const wchar_t* name, DWORD def);
    LONG SetDWORD(const wchar_t* name, DWORD value);
    ULONGLONG GetQWORD(const wchar_t* name, ULONGLONG def);
    LONG SetQWORD(const wchar_t* name, ULONGLONG value);
    std::wstring GetString(const wchar_t* name, const wchar_t* def);
    LONG SetString(const wchar_t* name, const wchar_t* text);
    // Saves that follow what is stored now: a value already stored with this type and data is
    // left alone, so a save with nothing changed writes nothing (another program's "cfgid"
    // watchers see no change, and flash is spared). ERROR_SUCCESS when the value is as asked;
    // `wrote` tells whether a write was needed.
    LONG SetDWORDIfChanged(const wchar_t* name, DWORD value, bool* wrote = nullptr);
    LONG SetStringIfChanged(const wchar_t* name, const wchar_t* text, bool* wrote = nullptr);
    std::wstring GetInstallFolder() { return GetString(L"InstallFolder", L""); }

    // True when `status`, a call's answer on the open key, says another program deleted the
    // key under this object: the handle is then let go, so that the next access opens the key
    // as it is now (an uninstall and install while a panel or dialog runs). A key object made
    // around a given key keeps it.
    bool ForgetIfDeleted(LONG status);

    // Deletes HKCU\Software\<company>\<product> with its values and subkeys; the company key
    // stays. Closes this object's handle first.
    void DeleteProductKey();

    // Opens (never creates) HKLM\Software\Microsoft\Today\Items into this object unless a key
    // is already held; returns it or 0.
    HKEY OpenTodayItems();
    // The i-th subkey of the Today items key, or null past the last one. The caller owns it;
    // `name`, when given, receives the subkey's name.
    std::unique_ptr<SettingsKey> TodayItemAt(DWORD i, std::wstring* name = nullptr);

    const std::wstring& Company() const { return company_; }
    const std::wstring& Product() const { return product_; }

private:
    HKEY OpenSelected(bool create, bool* settled);
    HKEY OpenDefaultPath(bool create);
    HKEY OpenKey(bool create);
    LONG OpenFailure() const;
    // `write` on the open key (created when missing); once more on the key as it is now when
    // another program deleted the one held.
    template <typename Write>
    LONG WriteToKey(Write write);

    raii::UniqueHKey handle_;
    std::wstring company_;
    std::wstring product_;
    // A key object made around a given key never falls back to a named path.
    bool bound_ = false;
    // The registry's answer to the last open that failed.
    LONG openStatus_ = ERROR_INVALID_HANDLE;
};
