#include "today_installer.h"

#include <memory>
#include <string>
#include <vector>

#include "ce_calls/ce_system.h"
#include "home_scheme_edit.h"
#include "platform_type.h"
#include "owners/raii.h"
#include "registry/registry_names.h"
#include "screen/system_message.h"
#include "test_hooks/test_seams.h"
#include "text/text_case.h"

namespace {

constexpr wchar_t kTodayPath[] = L"Software\\Microsoft\\Today";
constexpr DWORD kUnchanged = 2;
// On the panel's own item: 1 when its install moved the items at and after its order one
// place on, which its removal moves back.
constexpr wchar_t kOrderShifted[] = L"MovarinOrderShifted";

// The panel's own Today item: Items\"Movarin<short name>".
SettingsKey OwnTodayItem(const HomeInstaller& record) {
    SettingsKey key(record.ShortName().c_str(), L"Movarin");
    key.TodayItem = 1;
    return key;
}

bool OwnTodayItemExists(const HomeInstaller& record) {
    const std::wstring path = std::wstring(kTodayPath) + L"\\Items\\\"Movarin" +
                              record.ShortName() + L"\"";
    raii::UniqueHKey key;
    return RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, key.put()) ==
           ERROR_SUCCESS;
}

DWORD PluginIndex(const HomeInstaller& record) {
    return SettingsKey(record.ShortName().c_str(), L"Movarin").GetDWORD(L"PluginIndex", 4);
}

// Every Today item, each once, by its name: another program may add or remove items while
// they are read (an item gone meanwhile is left out). `ownIndex`, when given, receives the
// position of the panel's own item (left by an earlier install), or -1.
std::vector<std::unique_ptr<SettingsKey>> AllTodayItems(SettingsKey& items,
                                                        const HomeInstaller* record = nullptr,
                                                        int* ownIndex = nullptr) {
    const std::wstring ownName =
        record ? L"\"Movarin" + record->ShortName() + L"\"" : std::wstring();
    if (ownIndex) *ownIndex = -1;
    std::vector<std::unique_ptr<SettingsKey>> all;
    HKEY itemsKey = items.OpenTodayItems();
    std::vector<std::wstring> names;
    if (!itemsKey || ReadKeyNames(itemsKey, KeyNames::Subkeys, &names) != ERROR_SUCCESS)
        return all;
    for (const std::wstring& name : names) {
        std::unique_ptr<SettingsKey> item = SettingsKey::FromSubKey(itemsKey, name.c_str());
        if (!item->OpenForReading()) continue;
        if (ownIndex && record && _wcsicmp(name.c_str(), ownName.c_str()) == 0)
            *ownIndex = static_cast<int>(all.size());
        all.push_back(std::move(item));
    }
    return all;
}

// Items the suite keeps on: those without a library, the shell's and the mail's own items,
// and the suite's panels.
DWORD WantedEnabled(SettingsKey& item) {
    const std::wstring dll = LowerCase(item.GetString(L"DLL", L""));
    return dll.empty() || dll == L"shutil.dll" || dll == L"tmailutl.dll" ||
                   dll.find(L"movarin") != std::wstring::npos
               ? 1
               : 0;
}

std::unique_ptr<SettingsKey> OpenToday(bool create) {
    raii::UniqueHKey key;
    const LONG rc = create ? RegCreateKeyExW(HKEY_LOCAL_MACHINE, kTodayPath, 0, nullptr, 0,
                                             KEY_ALL_ACCESS, nullptr, key.put(), nullptr)
                           : RegOpenKeyExW(HKEY_LOCAL_MACHINE, kTodayPath, 0, KEY_ALL_ACCESS,
                                           key.put());
    if (rc != ERROR_SUCCESS) return nullptr;
    return SettingsKey::FromHandle(key.release());
}

// Moves the other items after `order` one place back: the place the panel's item took. An
// item whose order cannot be written keeps its place: the screen shows it one further down,
// which is no failure of the removal.
void CloseOrderGap(const HomeInstaller& record, DWORD order) {
    SettingsKey items;
    if (!items.OpenTodayItems()) return;
    int own = -1;
    std::vector<std::unique_ptr<SettingsKey>> all = AllTodayItems(items, &record, &own);
    for (size_t i = 0; i < all.size(); ++i) {
        if (int(i) == own) continue;
        const DWORD other = all[i]->GetDWORD(L"Order", 0);
        if (other > order) all[i]->SetDWORD(L"Order", other - 1);
    }
}

}  // namespace

HRESULT InstallOnHome(HomeInstaller& record, const wchar_t* productName,
                      SchemeFailure* failure) {
    const int platform = GetPlatformType();
    if (platform & kSmartphone) {
        SchemeFailure why;
        ApplyHomeScheme(record, 0, 0, productName, 0, &why);
        if (failure) *failure = why;
        return why.code;
    }
    if (platform & kPocketPC) {
        seams::Wait(5000);
        return TodayAddItem(record, failure);
    }
    return S_OK;
}

HRESULT TodayAddItem(HomeInstaller& record, SchemeFailure* failure) {
    const DWORD index = PluginIndex(record);
    // The item of an earlier install keeps its place: panels installed later at the same place
    // have moved it on, and taking the place again would tie it with them.
    const bool again = OwnTodayItemExists(record);
    TodayInstall(record, index);
    SettingsKey item = OwnTodayItem(record);
    const DWORD order = again ? item.GetDWORD(L"Order", index) : index;
    struct Value {
        const wchar_t* name;
        DWORD number;
    };
    const Value numbers[] = {
        {L"Type", 4}, {L"Options", 0}, {L"Selectability", 2}, {L"Order", order}};
    LONG status = ERROR_SUCCESS;
    const wchar_t* failed = nullptr;
    for (const Value& value : numbers) {
        status = item.SetDWORD(value.name, value.number);
        if (status != ERROR_SUCCESS) {
            failed = value.name;
            break;
        }
    }
    if (!failed && (status = item.SetString(L"DLL", record.DllPath().c_str())) != ERROR_SUCCESS)
        failed = L"DLL";
    if (!failed && (status = item.SetDWORD(L"Enabled", 1)) != ERROR_SUCCESS) failed = L"Enabled";
    if (failed) {
        const HRESULT code = HRESULT_FROM_WIN32(status);
        if (failure) {
            failure->code = code;
            failure->text = L"The Today item " + record.Name() + L" could not be written (\"" +
                            failed + L"\"): " + SystemMessage(static_cast<DWORD>(status));
        }
        return code;
    }
    seams::Wait(100);
    PostHomeSettingChange();
    seams::Wait(500);
    return S_OK;
}

int TodayInstall(HomeInstaller& record, DWORD index) {
    if (!record.todayBookkeeping) return 1;
    SettingsKey items;
    if (!items.OpenTodayItems()) return 1;
    int own = -1;
    std::vector<std::unique_ptr<SettingsKey>> all = AllTodayItems(items, &record, &own);

    // What is written here is the other items' order and look (their places, which of them show,
    // the date), kept so that removal can put them back: one that cannot be written leaves that
    // item as it was, and the panel's own item still goes on the screen (TodayAddItem).
    // Room is made by the first install only. The panel's own item from an earlier install
    // takes its order afresh below: it neither holds the place nor moves, and installing again
    // moves no other item, also when another panel of the same place holds it now, so that
    // reinstalling any number of times leaves the other items where they are.
    DWORD enabled = 0;
    bool orderTaken = false;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i]->GetDWORD(L"Enabled", 0) == 1) ++enabled;
        if (int(i) != own && all[i]->GetDWORD(L"Order", 0) == index) orderTaken = true;
    }
    if (orderTaken && own < 0) {
        for (size_t i = 0; i < all.size(); ++i) {
            if (int(i) == own) continue;
            const DWORD order = all[i]->GetDWORD(L"Order", 0);
            if (order >= index) all[i]->SetDWORD(L"Order", order + 1);
        }
        OwnTodayItem(record).SetDWORD(kOrderShifted, 1);
    }
    if (enabled <= 2) {
        for (auto& item : all) {
            const DWORD wanted = WantedEnabled(*item);
            const DWORD now = item->GetDWORD(L"Enabled", 0);
            if (wanted != now) {
                item->SetDWORD(L"Enabled", wanted);
                item->SetDWORD(L"EnabledOld", now);
            }
        }
        if (std::unique_ptr<SettingsKey> today = OpenToday(true)) {
            if (today->GetDWORD(L"Date", 0) == 0) {
                today->SetDWORD(L"Date", 1);
                today->SetDWORD(L"DateOld", 0);
            }
            today->SetDWORD(record.Name().c_str(), 1);
        }
    }
    return 1;
}

// An item that cannot be put back stays as the install left it, shown: the removal of the panel
// itself does not depend on it.
void TodayRestore(HomeInstaller& record) {
    if (!record.todayBookkeeping) return;
    std::unique_ptr<SettingsKey> today = OpenToday(false);
    if (!today || today->GetDWORD(record.Name().c_str(), 0) != 1) return;
    today->SetDWORD(record.Name().c_str(), 0);

    SettingsKey items;
    if (items.OpenTodayItems()) {
        for (auto& item : AllTodayItems(items)) {
            const DWORD old = item->GetDWORD(L"EnabledOld", kUnchanged);
            if (old == kUnchanged) continue;
            item->SetDWORD(L"EnabledOld", kUnchanged);
            if (item->GetDWORD(L"Enabled", 0) != old) item->SetDWORD(L"Enabled", old);
        }
    }
    const DWORD dateOld = today->GetDWORD(L"DateOld", kUnchanged);
    if (dateOld != kUnchanged) {
        today->SetDWORD(L"DateOld", kUnchanged);
        if (today->GetDWORD(L"Date", 0) != dateOld) today->SetDWORD(L"Date", dateOld);
    }
}

void TodayRemoveItem(SettingsKey& key) {
    if (!key.TodayItem) return;
    const std::wstring path =
        L"Software\\Microsoft\\Today\\Items\\\"" + key.Company() + key.Product() + L"\"";
    CeRegDeleteKey(HKEY_LOCAL_MACHINE, path.c_str());
}

HRESULT UninstallFromHome(HomeInstaller& record, SchemeFailure* failure) {
    if (GetPlatformType() & kPocketPC) {
        TodayRestore(record);
        // Install adds the item whatever home is active, so removal takes away what it finds;
        // a removal that finds none tells the Today screen nothing.
        if (OwnTodayItemExists(record)) {
            SettingsKey item = OwnTodayItem(record);
            if (item.GetDWORD(kOrderShifted, 0) == 1) CloseOrderGap(record, item.GetDWORD(L"Order", 0));
            TodayRemoveItem(item);
            PostHomeSettingChange();
            seams::Wait(5000);
        }
    }
    SchemeFailure scheme;
    if (RemoveFromHomeScheme(record, 0, &scheme)) return S_OK;
    if (failure) *failure = scheme;
    return FAILED(scheme.code) ? scheme.code : E_FAIL;
}
