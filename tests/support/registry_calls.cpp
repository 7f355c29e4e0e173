#include "registry_calls.h"

#include <atomic>
#include <cstring>

#include "import_patch.h"

namespace {

std::atomic<long> gCalls{0};

// One counting stub per function, of the function's own type; `original` is where the
// import table pointed before.
template <int Id, typename F>
struct Counted;
template <int Id, typename R, typename... A>
struct Counted<Id, R(WINAPI*)(A...)> {
    static inline R(WINAPI* original)(A...) = nullptr;
    static inline std::atomic<long> calls{0};
    static R WINAPI Call(A... args) {
        ++gCalls;
        ++calls;
        return original(args...);
    }
};

struct Redirect {
    const char* name;
    void* stub;
    void** original;
    std::atomic<long>* calls;
};

template <int Id, typename F>
Redirect MakeRedirect(const char* name) {
    return {name, reinterpret_cast<void*>(&Counted<Id, F>::Call),
            reinterpret_cast<void**>(&Counted<Id, F>::original), &Counted<Id, F>::calls};
}

// Each its own stub, also where two functions share a type.
#define COUNTED(fn) MakeRedirect<__COUNTER__, decltype(&fn)>(#fn)

const Redirect kRedirects[] = {
    COUNTED(RegOpenKeyExW),    COUNTED(RegCreateKeyExW), COUNTED(RegQueryValueExW),
    COUNTED(RegSetValueExW),   COUNTED(RegCloseKey),     COUNTED(RegEnumKeyExW),
    COUNTED(RegEnumValueW),    COUNTED(RegQueryInfoKeyW), COUNTED(RegDeleteValueW),
    COUNTED(RegDeleteKeyW),    COUNTED(RegGetValueW),
};

}  // namespace

RegistryCallCount::RegistryCallCount() {
    HMODULE advapi = GetModuleHandleW(L"advapi32.dll");
    if (!advapi) return;
    for (const Redirect& r : kRedirects) {
        void* target = reinterpret_cast<void*>(GetProcAddress(advapi, r.name));
        if (!target) continue;
        *r.original = target;
        patched_ += PatchImports(target, r.stub);
    }
    Reset();
}

RegistryCallCount::~RegistryCallCount() {
    for (const Redirect& r : kRedirects)
        if (*r.original) PatchImports(r.stub, *r.original);
}

long RegistryCallCount::Count() const { return gCalls; }

long RegistryCallCount::Count(const char* function) const {
    for (const Redirect& r : kRedirects)
        if (std::strcmp(r.name, function) == 0) return *r.calls;
    return 0;
}

void RegistryCallCount::Reset() {
    gCalls = 0;
    for (const Redirect& r : kRedirects) *r.calls = 0;
}
