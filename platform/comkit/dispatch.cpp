#include "dispatch.h"

#include <string>

#include "module.h"

namespace comkit {

HRESULT LoadModuleTypeInfo(REFIID iid, ITypeInfo** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    const std::wstring path = ModulePath();
    if (path.empty()) return E_FAIL;
    raii::ComPtr<ITypeLib> library;
    // A library path without a resource index means TYPELIB resource 1.
    HRESULT hr = LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.put());
    if (FAILED(hr)) return hr;
    return library->GetTypeInfoOfGuid(iid, out);
}

}  // namespace comkit
