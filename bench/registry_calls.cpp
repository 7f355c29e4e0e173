/*
 * Counts the calls this program's own executable makes to eleven advapi32 registry functions by
 * pointing its import table slots at counting stubs. The constructor finds each function, stores
 * it as its stub's original and patches every slot holding it; the destructor points the slots
 * back. All stubs add to one shared counter, which Count reads and Reset clears. Calls made
 * through other modules' import tables are not patched and go uncounted.
 */
#include "registry_calls.h"

#include <atomic>

namespace {

// One counter shared by every stub and every RegistryCallCount.
std::atomic<long> gCalls{0};

// One counting stub per function, of the function's own type; `original` is where the
// import table pointed before.
template <int Id, typename F>
struct Counted;
template <int Id, typename R, typename... A>
struct Counted<Id, R(WINAPI*)(A...)> {
    static inline R(WINAPI* original)(A...) = nullptr;
    static R WINAPI Call(A... args) {
        ++gCalls;
        return original(args...);
    }
};

struct Redirect {
    const char* name;
    void* stub;
    void** original;
};

template <int Id, typename F>
Redirect MakeRedirect(const char* name) {
    // Carries the stub's address and where its original goes, so the constructor can fill that in
    // before patching.
    return {name, reinterpret_cast<void*>(&Counted<Id, F>::Call),
            reinterpret_cast<void**>(&Counted<Id, F>::original)};
}

// Each its own stub, also where two functions share a type.
#define COUNTED(fn) MakeRedirect<__COUNTER__, decltype(&fn)>(#fn)

const Redirect kRedirects[] = {
    COUNTED(RegOpenKeyExW),    COUNTED(RegCreateKeyExW), COUNTED(RegQueryValueExW),
    COUNTED(RegSetValueExW),   COUNTED(RegCloseKey),     COUNTED(RegEnumKeyExW),
    COUNTED(RegEnumValueW),    COUNTED(RegQueryInfoKeyW), COUNTED(RegDeleteValueW),
    COUNTED(RegDeleteKeyW),    COUNTED(RegGetValueW),
};

// Points every import table slot of this program that holds `from` at `to`; the number of
// slots changed.
int PatchImports(void* from, void* to) {
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // With no import directory, nothing is patched.
    if (!imports.VirtualAddress) return 0;
    int changed = 0;
    // Descriptors end at one with a zero Name, and each library's slots end at a zero entry.
    for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         library->Name; ++library) {
        for (auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
             slot->u1.Function; ++slot) {
            if (reinterpret_cast<void*>(slot->u1.Function) != from) continue;
            DWORD protection = 0;
            // Import slots may lie in read-only pages; the old protection is put back after the
            // write. A slot that cannot be made writable is left as is and not counted.
            if (!VirtualProtect(&slot->u1.Function, sizeof(slot->u1.Function), PAGE_READWRITE,
                                &protection))
                continue;
            slot->u1.Function = reinterpret_cast<ULONG_PTR>(to);
            VirtualProtect(&slot->u1.Function, sizeof(slot->u1.Function), protection, &protection);
            ++changed;
        }
    }
    return changed;
}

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
    // The counter is global, so each new counter starts from zero whatever earlier ones counted.
    gCalls = 0;
}

RegistryCallCount::~RegistryCallCount() {
    for (const Redirect& r : kRedirects)
        if (*r.original) PatchImports(r.stub, *r.original);
}

long RegistryCallCount::Count() const { return gCalls; }

void RegistryCallCount::Reset() { gCalls = 0; }
