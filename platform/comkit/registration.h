#pragma once
// Registration of a COM server library from data: each class gives one ClassRegistration, and
// the rows it stands for are written by DllRegisterServer, removed by DllUnregisterServer and
// read back by the tests that check them.
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "class_factory.h"

namespace comkit {

struct ClassRegistration {
    const CLSID* clsid;
    const wchar_t* description;               // "MovarinLauncherHome Class"
    const wchar_t* progId;                    // versioned: "Tilegrid.MovarinLauncherHome.1"
    const wchar_t* versionIndependentProgId;  // "Tilegrid.MovarinLauncherHome"
    const wchar_t* threadingModel;            // "Free"
    const GUID* typeLib;                      // null: the class names no type library
    const GUID* appId;                        // null: no AppID keys
    const wchar_t* appName;                   // "Tilegrid": AppID default and "<name>.DLL"
    // With no `typeLib`: a text written as the class's TypeLib key all the same ("{}");
    // null writes no such key.
    const wchar_t* typeLibText = nullptr;
};

// One value under HKEY_CLASSES_ROOT; an empty `name` is the key's default value, and a row
// with `hasValue` false only makes the key.
struct RegistryRow {
    std::wstring key;
    std::wstring name;
    std::wstring data;
    bool hasValue = true;
};

std::wstring GuidText(const GUID& guid);  // "{XXXXXXXX-...}"

// Every row that registering `cls` from the library at `modulePath` writes, in writing order.
std::vector<RegistryRow> RegistryRowsFor(const ClassRegistration& cls,
                                         const std::wstring& modulePath);
// The keys that unregistration removes with all below them, deepest owner first. The parent
// keys "CLSID" and "AppID" are never among them.
std::vector<std::wstring> OwnedKeysFor(const ClassRegistration& cls);

// Writes the rows of every registered class of the map, then registers the library's type
// library (TYPELIB resource 1 of `modulePath`) when `registerTypeLib` is set. Stops at the
// first failure and returns it.
HRESULT RegisterServer(const ClassEntry* map, size_t count, const std::wstring& modulePath,
                       bool registerTypeLib = true);
// Removes the owned keys of every registered class and the type library's registration.
HRESULT UnregisterServer(const ClassEntry* map, size_t count, const std::wstring& modulePath,
                         bool unregisterTypeLib = true);

template <size_t N>
HRESULT RegisterServer(const ClassEntry (&map)[N], const std::wstring& modulePath) {
    return RegisterServer(map, N, modulePath);
}
template <size_t N>
HRESULT UnregisterServer(const ClassEntry (&map)[N], const std::wstring& modulePath) {
    return UnregisterServer(map, N, modulePath);
}

}  // namespace comkit
