#pragma once
// The one reference count of the suite's COM objects: comkit::Object builds its coclasses on
// it, and platform's own objects (the imaging stand-in's) use it directly, so it lives here
// below both. The count is Interlocked and starts at 0: whoever makes an object takes the first
// reference (AddRef, or a QueryInterface that answers), and the last Release deletes it.
#include <windows.h>
#include <objbase.h>

namespace comkit {

// Bases: the interfaces the object implements; their AddRef and Release are all these.
template <typename... Bases>
class RefCounted : public Bases... {
public:
    RefCounted() = default;
    virtual ~RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    STDMETHODIMP_(ULONG) AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&refs_));
    }
    STDMETHODIMP_(ULONG) Release() override {
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

private:
    volatile LONG refs_ = 0;
};

}  // namespace comkit
