/*
 * Finds the registry key a settings object stands for and reads and writes DWORD, QWORD (stored as
 * 8-byte REG_BINARY) and string values in it. The key is opened on first use and kept in handle_.
 * An object made by FromHandle or FromSubKey is bound: it uses only the handle it was given and
 * never opens another. Any other object tries the selector keys that are switched on, in a fixed
 * order, and then HKEY_CURRENT_USER\Software\<company>\<product>. Writes go through WriteToKey,
 * which opens again once when the key was deleted under it, and openStatus_ keeps the reason an
 * open failed.
 */
#include "settings_key.h"

#include <initializer_list>

#include "ce_calls/ce_system.h"
#include "registry/registry_dword.h"
#include "registry/registry_string.h"

namespace {

constexpr wchar_t kTodayItemsPath[] = L"Software\\Microsoft\\Today\\Items";

// Each opener leaves the registry's answer in `status` (when given).
HKEY OpenExisting(HKEY root, const wchar_t* path, LONG* status = nullptr) {
    HKEY key = nullptr;
    const LONG result = RegOpenKeyExW(root, path, 0, KEY_ALL_ACCESS, &key);
    if (status) *status = result;
    return result == ERROR_SUCCESS ? key : nullptr;
}

HKEY CreateOrOpen(HKEY parent, const wchar_t* name, LONG* status) {
    HKEY key = nullptr;
    const LONG result =
        RegCreateKeyExW(parent, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (status) *status = result;
    return result == ERROR_SUCCESS ? key : nullptr;
}

HKEY OpenOrCreate(HKEY parent, const wchar_t* name, bool create, LONG* status = nullptr) {
    return create ? CreateOrOpen(parent, name, status) : OpenExisting(parent, name, status);
}

}  // namespace

// A null name falls back to "Movarin" or "TaskManager". The two words build both the default path
// and the Today item's name.
SettingsKey::SettingsKey(const wchar_t* product, const wchar_t* company)
    : company_(company ? company : L"Movarin"), product_(product ? product : L"TaskManager") {}

// The object is bound, so OpenKey returns this handle or, when it is null, nothing. The names are
// cleared so that DeleteProductKey deletes nothing through it.
std::unique_ptr<SettingsKey> SettingsKey::FromHandle(HKEY handle) {
    auto key = std::make_unique<SettingsKey>();
    key->company_.clear();
    key->product_.clear();
    key->handle_.reset(handle);
    key->bound_ = true;
    return key;
}

// With a null parent or name the status stays ERROR_INVALID_HANDLE. The status of a failed open is
// kept so that OpenFailure reports it, because a bound object never opens again.
std::unique_ptr<SettingsKey> SettingsKey::FromSubKey(HKEY parent, const wchar_t* name) {
    HKEY sub = nullptr;
    LONG status = ERROR_INVALID_HANDLE;
    if (parent && name) sub = OpenExisting(parent, name, &status);
    std::unique_ptr<SettingsKey> key = FromHandle(sub);
    if (!sub) key->openStatus_ = status;
    return key;
}

HKEY SettingsKey::Open() { return OpenKey(true); }

HKEY SettingsKey::OpenForReading() { return OpenKey(false); }

HKEY SettingsKey::OpenKey(bool create) {
    if (handle_) return handle_.get();
    if (bound_) return nullptr;
    // Set before any opener runs, so a reader stopped by `settled` reports ERROR_FILE_NOT_FOUND.
    // The selector openers do not write this status.
    openStatus_ = ERROR_FILE_NOT_FOUND;
    bool settled = false;
    if (HKEY selected = OpenSelected(create, &settled)) {
        handle_.reset(selected);
        return selected;
    }
    // A key that a write would create is missing: reading it gives the defaults, not another
    // key's values.
    if (settled) return nullptr;
    handle_.reset(OpenDefaultPath(create));
    return handle_.get();
}

// Selectors are tried in a fixed order; one whose key is missing passes to the next, and
// after the last to the product's own key. A selector's system key is never created; the
// Today item is, once the Today items key exists, so that a reader then passes on to no
// other key (`settled`).
HKEY SettingsKey::OpenSelected(bool create, bool* settled) {
    if (CHome)
        if (HKEY k = OpenExisting(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\CHome")) return k;
    if (TodayDefault)
        if (HKEY k = OpenExisting(HKEY_LOCAL_MACHINE,
                                  L"Software\\Microsoft\\Today\\Items\\\"Windows Default\""))
            return k;
    if (CHomeDefaults)
        if (HKEY k = OpenExisting(HKEY_LOCAL_MACHINE, L"Security\\CHome\\DefaultSettings")) return k;
    if (HomeControlPanel)
        if (HKEY k = OpenExisting(HKEY_CURRENT_USER, L"ControlPanel\\Home")) return k;
    if (TodayItem) {
        raii::UniqueHKey items(OpenExisting(HKEY_LOCAL_MACHINE, kTodayItemsPath));
        if (items) {
            // With the default names the item is "\"MovarinTaskManager\"" under Today\Items. A
            // reader that finds the items key but not the item is settled and returns null.
            const std::wstring name = L"\"" + company_ + product_ + L"\"";
            if (HKEY k = OpenOrCreate(items.get(), name.c_str(), create)) return k;
            *settled = !create;
        }
    }
    return nullptr;
}

HKEY SettingsKey::OpenDefaultPath(bool create) {
    // A reader asks once for the whole path: a missing key is looked for again on every read,
    // and each step of a path is a call to the registry.
    if (!create) {
        std::wstring path = L"Software";
        for (const std::wstring* word : {&company_, &product_})
            if (!word->empty()) path += L"\\" + *word;
        return OpenExisting(HKEY_CURRENT_USER, path.c_str(), &openStatus_);
    }
    // A writer walks Software, then company, then product, so each missing level below Software
    // can be created. Software itself is only opened. openStatus_ ends with the answer of the last
    // step tried.
    raii::UniqueHKey software(OpenExisting(HKEY_CURRENT_USER, L"Software", &openStatus_));
    if (!software) return nullptr;
    raii::UniqueHKey company(OpenOrCreate(software.get(), company_.c_str(), create, &openStatus_));
    if (!company) return nullptr;
    return OpenOrCreate(company.get(), product_.c_str(), create, &openStatus_);
}

// Only an unbound object drops its handle on ERROR_KEY_DELETED, so that the next Open finds the
// key or creates it again. A bound object keeps its handle, and the error is returned.
bool SettingsKey::ForgetIfDeleted(LONG status) {
    if (status != ERROR_KEY_DELETED || bound_ || !handle_) return false;
    handle_.reset();
    return true;
}

// The write runs at most twice. The second run happens only after the key was reported deleted and
// was opened again.
template <typename Write>
LONG SettingsKey::WriteToKey(Write write) {
    HKEY key = Open();
    if (!key) return OpenFailure();
    const LONG status = write(key);
    if (!ForgetIfDeleted(status)) return status;
    key = Open();
    if (!key) return OpenFailure();
    return write(key);
}

DWORD SettingsKey::GetDWORD(const wchar_t* name, DWORD def) {
    return RegistryDword(OpenForReading(), name, def);
}

LONG SettingsKey::SetDWORD(const wchar_t* name, DWORD value) {
    return WriteToKey([&](HKEY key) {
        return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                              sizeof(value));
    });
}

// Gives `def` for a missing key or value, for a type other than REG_BINARY, or for a size other
// than 8 bytes. A larger value does not fit the buffer, so its query fails.
ULONGLONG SettingsKey::GetQWORD(const wchar_t* name, ULONGLONG def) {
    HKEY key = OpenForReading();
    if (!key) return def;
    DWORD type = 0;
    ULONGLONG value = 0;
    DWORD size = sizeof(value);
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_BINARY || size != sizeof(value))
        return def;
    return value;
}

LONG SettingsKey::SetQWORD(const wchar_t* name, ULONGLONG value) {
    return WriteToKey([&](HKEY key) {
        return RegSetValueExW(key, name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(&value),
                              sizeof(value));
    });
}

std::wstring SettingsKey::GetString(const wchar_t* name, const wchar_t* def) {
    // Read whole: an empty read would lose the text at its readers' next save.
    return RegistryString(OpenForReading(), name, def);
}

LONG SettingsKey::SetString(const wchar_t* name, const wchar_t* text) {
    // A null text is written as an empty string. The size counts the closing NUL, so "ab" takes 6
    // bytes.
    const wchar_t* s = text ? text : L"";
    return WriteToKey([&](HKEY key) {
        return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(s),
                              static_cast<DWORD>((wcslen(s) + 1) * sizeof(wchar_t)));
    });
}

LONG SettingsKey::OpenFailure() const {
    // A key that could not be opened is never a success, whatever the last step answered.
    return openStatus_ != ERROR_SUCCESS ? openStatus_ : ERROR_INVALID_HANDLE;
}

LONG SettingsKey::SetDWORDIfChanged(const wchar_t* name, DWORD value, bool* wrote) {
    if (wrote) *wrote = false;
    DWORD stored = 0;
    // When the stored value is already equal, nothing is written and *wrote stays false. A missing
    // key or value, or a value of another type, falls through to the write, which creates the key.
    if (ReadRegistryDword(OpenForReading(), name, stored) && stored == value) return ERROR_SUCCESS;
    const LONG status = WriteToKey([&](HKEY key) {
        return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                              sizeof(value));
    });
    if (wrote) *wrote = status == ERROR_SUCCESS;
    return status;
}

LONG SettingsKey::SetStringIfChanged(const wchar_t* name, const wchar_t* text, bool* wrote) {
    if (wrote) *wrote = false;
    const wchar_t* s = text ? text : L"";
    // Bytes include the NUL. A stored value counts as equal only when it is REG_SZ, has this exact
    // size and matches in every character, NUL included. For "ab", that is 6 bytes. The second
    // query guards against the value changing between the two reads.
    const DWORD bytes = static_cast<DWORD>((wcslen(s) + 1) * sizeof(wchar_t));
    if (HKEY key = OpenForReading()) {
        DWORD type = 0, size = 0;
        if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
            type == REG_SZ && size == bytes) {
            std::wstring stored(size / sizeof(wchar_t), L'\0');
            if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&stored[0]),
                                 &size) == ERROR_SUCCESS &&
                type == REG_SZ && size == bytes &&
                wmemcmp(stored.data(), s, stored.size()) == 0)
                return ERROR_SUCCESS;
        }
    }
    const LONG status = WriteToKey([&](HKEY key) {
        return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(s), bytes);
    });
    if (wrote) *wrote = status == ERROR_SUCCESS;
    return status;
}

void SettingsKey::DeleteProductKey() {
    // The cached handle is closed first, so this object opens again, and a write creates the key
    // again. Only Software\<company>\<product> is deleted, never a selector's key. Nothing is
    // deleted when either name is empty.
    handle_.reset();
    raii::UniqueHKey software(OpenExisting(HKEY_CURRENT_USER, L"Software"));
    if (!software || company_.empty() || product_.empty()) return;
    raii::UniqueHKey company(OpenExisting(software.get(), company_.c_str()));
    if (!company) return;
    CeRegDeleteKey(company.get(), product_.c_str());
}

HKEY SettingsKey::OpenTodayItems() {
    // The items key is cached in the same handle_ that OpenKey uses, so Open on this object
    // afterwards returns the items key.
    if (!handle_) handle_.reset(OpenExisting(HKEY_LOCAL_MACHINE, kTodayItemsPath));
    return handle_.get();
}

// `i` is a zero-based enumeration index. The result is null past the last item or without the
// items key. `chars` goes in as the buffer size and comes back as the name's length without its
// NUL. The result is a bound object on that item.
std::unique_ptr<SettingsKey> SettingsKey::TodayItemAt(DWORD i, std::wstring* itemName) {
    HKEY items = OpenTodayItems();
    if (!items) return nullptr;
    wchar_t name[255];
    DWORD chars = 255;
    if (RegEnumKeyExW(items, i, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return nullptr;
    if (itemName) itemName->assign(name, chars);
    return FromSubKey(items, name);
}
