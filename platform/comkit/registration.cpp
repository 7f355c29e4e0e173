/*
 * Turns each ClassRegistration into registry rows under HKEY_CLASSES_ROOT and into the keys that
 * own those rows, then writes or removes them. RegisterServer writes rows in RegistryRowsFor order
 * and stops at the first failure, then registers the type library loaded from the module.
 * UnregisterServer removes every owned key and carries on past failures, returning the first one.
 * It removes the type library's registration only when the library's version key exists. Rows and
 * owned keys are derived from the same data, so what is written and what is removed stay paired.
 */
#include "registration.h"

#include <oleauto.h>
#include <olectl.h>

#include <cwchar>

#include "ce_calls/ce_system.h"
#include "owners/raii.h"

namespace comkit {

namespace {

HRESULT WriteRow(const RegistryRow& row) {
    raii::UniqueHKey key;
    // Creates the key and any missing parents, or opens it if it exists. Several rows can name one
    // key: InprocServer32 gets both its default value and ThreadingModel.
    LONG rc = RegCreateKeyExW(HKEY_CLASSES_ROOT, row.key.c_str(), 0, nullptr, 0, KEY_WRITE,
                              nullptr, key.put(), nullptr);
    if (rc != ERROR_SUCCESS) return HRESULT_FROM_WIN32(rc);
    if (!row.hasValue) return S_OK;
    // An empty name writes the key's default value. The size includes the terminating null: "Free"
    // is (4 + 1) * 2 = 10 bytes.
    rc = RegSetValueExW(key.get(), row.name.empty() ? nullptr : row.name.c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(row.data.c_str()),
                        static_cast<DWORD>((row.data.size() + 1) * sizeof(wchar_t)));
    return rc == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(rc);
}

// A key that is already gone counts as removed.
HRESULT RemoveKey(const std::wstring& path) {
    const LONG rc = CeRegDeleteKey(HKEY_CLASSES_ROOT, path.c_str());
    if (rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND) return S_OK;
    return HRESULT_FROM_WIN32(rc);
}

// Library id and version of the library's type library, for unregistration.
HRESULT TypeLibIdentity(const std::wstring& modulePath, TLIBATTR* out) {
    raii::ComPtr<ITypeLib> library;
    // REGKIND_NONE loads the library without registering it, so reading its identity changes
    // nothing in the registry.
    HRESULT hr = LoadTypeLibEx(modulePath.c_str(), REGKIND_NONE, library.put());
    if (FAILED(hr)) return hr;
    TLIBATTR* attr = nullptr;
    hr = library->GetLibAttr(&attr);
    if (FAILED(hr)) return hr;
    *out = *attr;
    library->ReleaseTLibAttr(attr);
    return S_OK;
}

// True while the key TypeLib\{id}\<major>.<minor> (hexadecimal, as RegisterTypeLib writes it)
// exists; only opened, so asking creates nothing.
bool TypeLibIsRegistered(const TLIBATTR& attr) {
    wchar_t version[32] = {};
    // RegisterTypeLib writes the version in hexadecimal, so version 1.10 is looked up as "1.a".
    swprintf(version, 32, L"%x.%x", attr.wMajorVerNum, attr.wMinorVerNum);
    const std::wstring path = L"TypeLib\\" + GuidText(attr.guid) + L"\\" + version;
    raii::UniqueHKey key;
    return RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS;
}

}  // namespace

std::wstring GuidText(const GUID& guid) {
    wchar_t text[40] = {};
    // Braced GUID text is 38 characters plus the null, so 40 characters always hold it.
    StringFromGUID2(guid, text, 40);
    return text;
}

std::vector<RegistryRow> RegistryRowsFor(const ClassRegistration& cls,
                                         const std::wstring& modulePath) {
    // `cls.clsid` must not be null, because it is dereferenced without a check.
    const std::wstring clsid = GuidText(*cls.clsid);
    const std::wstring classKey = L"CLSID\\" + clsid;
    std::vector<RegistryRow> rows;
    if (cls.progId) {
        const std::wstring key = cls.progId;
        rows.push_back({key, L"", cls.description});
        rows.push_back({key + L"\\CLSID", L"", clsid});
    }
    if (cls.versionIndependentProgId) {
        const std::wstring key = cls.versionIndependentProgId;
        rows.push_back({key, L"", cls.description});
        rows.push_back({key + L"\\CLSID", L"", clsid});
        // CurVer is written only when both names are given; it points the version-independent name
        // at the versioned one.
        if (cls.progId) rows.push_back({key + L"\\CurVer", L"", cls.progId});
    }
    rows.push_back({classKey, L"", cls.description});
    if (cls.progId) rows.push_back({classKey + L"\\ProgID", L"", cls.progId});
    if (cls.versionIndependentProgId)
        rows.push_back({classKey + L"\\VersionIndependentProgID", L"",
                        cls.versionIndependentProgId});
    // Programmable is only created and gets no value.
    rows.push_back({classKey + L"\\Programmable", L"", L"", false});
    rows.push_back({classKey + L"\\InprocServer32", L"", modulePath});
    rows.push_back({classKey + L"\\InprocServer32", L"ThreadingModel", cls.threadingModel});
    // AppID is a named value on the class key itself, not a subkey of it.
    if (cls.appId) rows.push_back({classKey, L"AppID", GuidText(*cls.appId)});
    // When both are set, `typeLib` takes precedence over `typeLibText`.
    if (cls.typeLib)
        rows.push_back({classKey + L"\\TypeLib", L"", GuidText(*cls.typeLib)});
    else if (cls.typeLibText)
        rows.push_back({classKey + L"\\TypeLib", L"", cls.typeLibText});
    // Both AppID rows need `appName` as well as `appId`; with an `appId` alone, only the class's
    // AppID value is written.
    if (cls.appId && cls.appName) {
        rows.push_back({L"AppID\\" + GuidText(*cls.appId), L"", cls.appName});
        rows.push_back(
            {L"AppID\\" + std::wstring(cls.appName) + L".DLL", L"AppID", GuidText(*cls.appId)});
    }
    return rows;
}

// Only top keys are listed. Every row key of RegistryRowsFor is one of these or lies below one,
// and OwnedKeysFor uses the same conditions on `progId`, `versionIndependentProgId` and the AppID
// pair.
std::vector<std::wstring> OwnedKeysFor(const ClassRegistration& cls) {
    std::vector<std::wstring> keys;
    if (cls.progId) keys.push_back(cls.progId);
    if (cls.versionIndependentProgId) keys.push_back(cls.versionIndependentProgId);
    keys.push_back(L"CLSID\\" + GuidText(*cls.clsid));
    if (cls.appId && cls.appName) {
        keys.push_back(L"AppID\\" + GuidText(*cls.appId));
        keys.push_back(L"AppID\\" + std::wstring(cls.appName) + L".DLL");
    }
    return keys;
}

HRESULT RegisterServer(const ClassEntry* map, size_t count, const std::wstring& modulePath,
                       bool registerTypeLib) {
    // An empty path would register no server file, so nothing is written and SELFREG_E_CLASS is
    // returned.
    if (modulePath.empty()) return SELFREG_E_CLASS;
    for (size_t i = 0; i < count; ++i) {
        // Entries without a registration are skipped here and in UnregisterServer.
        if (!map[i].registration) continue;
        for (const RegistryRow& row : RegistryRowsFor(*map[i].registration, modulePath)) {
            const HRESULT hr = WriteRow(row);
            if (FAILED(hr)) return hr;
        }
    }
    if (!registerTypeLib) return S_OK;
    raii::ComPtr<ITypeLib> library;
    HRESULT hr = LoadTypeLibEx(modulePath.c_str(), REGKIND_NONE, library.put());
    if (FAILED(hr)) return hr;
    // RegisterTypeLib gets the module path as the library's path and no help directory.
    return RegisterTypeLib(library.get(), const_cast<LPOLESTR>(modulePath.c_str()), nullptr);
}

HRESULT UnregisterServer(const ClassEntry* map, size_t count, const std::wstring& modulePath,
                         bool unregisterTypeLib) {
    HRESULT result = S_OK;
    for (size_t i = 0; i < count; ++i) {
        if (!map[i].registration) continue;
        for (const std::wstring& key : OwnedKeysFor(*map[i].registration)) {
            const HRESULT hr = RemoveKey(key);
            // Only the first failure is kept, and removal goes on through the remaining keys.
            if (FAILED(hr) && SUCCEEDED(result)) result = hr;
        }
    }
    if (!unregisterTypeLib) return result;
    TLIBATTR attr = {};
    HRESULT hr = TypeLibIdentity(modulePath, &attr);
    // A type library that is not registered (never, or already taken away) is nothing to
    // remove. It is asked first because systems differ in what UnRegisterTypeLib answers
    // for it.
    if (SUCCEEDED(hr) && TypeLibIsRegistered(attr))
        hr = UnRegisterTypeLib(attr.guid, attr.wMajorVerNum, attr.wMinorVerNum, attr.lcid,
                               attr.syskind);
    // TYPE_E_REGISTRYACCESS is never returned. A failed identity load or type library removal is
    // returned only when every key removal succeeded.
    if (FAILED(hr) && hr != TYPE_E_REGISTRYACCESS && SUCCEEDED(result)) result = hr;
    return result;
}

}  // namespace comkit
