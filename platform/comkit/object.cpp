/*
 * Answers QueryInterface by offsets taken from a map of entries. The first entry gives the
 * object's IUnknown, and every answer is AddRef'd through it.
 */
#include "object.h"

namespace comkit {

HRESULT QueryInterfaceFromMap(void* self, const InterfaceEntry* map, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // An empty map, whose first iid is null, answers nothing, not even IUnknown.
    if (!self || !map || !map[0].iid) return E_NOINTERFACE;
    char* base = static_cast<char*>(self);
    IUnknown* identity = reinterpret_cast<IUnknown*>(base + map[0].offset);
    // IUnknown is answered from the first entry even when the map does not list it, so every
    // IUnknown of the object is one pointer.
    if (IsEqualIID(iid, IID_IUnknown)) {
        *out = identity;
    } else {
        for (const InterfaceEntry* e = map; e->iid; ++e) {
            if (IsEqualIID(iid, *e->iid)) {
                *out = base + e->offset;
                break;
            }
        }
    }
    if (!*out) return E_NOINTERFACE;
    identity->AddRef();
    return S_OK;
}

}  // namespace comkit
