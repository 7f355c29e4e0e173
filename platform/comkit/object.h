#pragma once
// The reference-counted base of every coclass and its interface map.
//
//   class Probe : public comkit::Object<Probe, IProbe, ISupportErrorInfo> {
//   public:
//       static const comkit::InterfaceEntry* InterfaceMap() {
//           static const comkit::InterfaceEntry map[] = {
//               COMKIT_INTERFACE(Probe, IProbe),
//               COMKIT_INTERFACE_AS(Probe, IDispatch, IProbe),
//               COMKIT_INTERFACE(Probe, ISupportErrorInfo),
//               COMKIT_END_INTERFACES};
//           return map;
//       }
//   };
//
// QueryInterface walks the map in its order; IUnknown is answered by the first entry, so that
// every IUnknown of one object is the same pointer.
#include <windows.h>
#include <objbase.h>

#include <cstdint>
#include <new>

#include "module.h"
#include "owners/ref_counted.h"

namespace comkit {

struct InterfaceEntry {
    const IID* iid;       // null ends the map
    std::ptrdiff_t offset;  // from the object to the interface's vtable pointer
};

// Offset of interface `I` within class `C`: the cast is done on a dummy address, never on a
// real object.
template <typename C, typename I>
std::ptrdiff_t InterfaceOffset() {
    const std::uintptr_t base = 0x1000;
    C* object = reinterpret_cast<C*>(base);
    I* itf = static_cast<I*>(object);
    return static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(itf) - base);
}

#define COMKIT_INTERFACE(Class, Itf) {&__uuidof(Itf), ::comkit::InterfaceOffset<Class, Itf>()}
// An interface reached through one of the class's bases (IDispatch through the dual interface).
#define COMKIT_INTERFACE_AS(Class, Itf, Via) \
    {&__uuidof(Itf), ::comkit::InterfaceOffset<Class, Via>()}
#define COMKIT_END_INTERFACES {nullptr, 0}

// Answers `iid` from `map` for the object at `self`; AddRefs the answer through `self`'s
// IUnknown.
HRESULT QueryInterfaceFromMap(void* self, const InterfaceEntry* map, REFIID iid, void** out);

// Derived: the coclass, with a static InterfaceMap(). Bases: the interfaces it implements (or
// kit helpers such as Dispatch<> and ErrorInfoSupport<>). Every live object holds a lock on the
// module.
template <typename Derived, typename... Bases>
class Object : public RefCounted<Bases...> {
public:
    Object() { LockModule(); }
    ~Object() override { UnlockModule(); }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        return QueryInterfaceFromMap(static_cast<Derived*>(this), Derived::InterfaceMap(), iid,
                                     out);
    }

    // The create function of the object map: a new object answering `iid`. A failed
    // allocation gives E_OUTOFMEMORY; a constructor that throws anything else, E_FAIL.
    static HRESULT CreateInstance(REFIID iid, void** out) {
        if (!out) return E_POINTER;
        *out = nullptr;
        Derived* object = nullptr;
        try {
            object = new Derived();
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        } catch (...) {
            return E_FAIL;
        }
        // The temporary reference keeps the object alive through a failed QueryInterface,
        // which then frees it.
        object->AddRef();
        const HRESULT hr = object->QueryInterface(iid, out);
        object->Release();
        return hr;
    }
};

}  // namespace comkit
