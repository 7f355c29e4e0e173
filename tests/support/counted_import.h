#pragma once
// Counts this program's own calls of one system function while it lives: the import table
// slots that hold the function point at a counting stub of the function's own type
// (PatchImports). Code linked into the program is seen; calls that system libraries make among
// themselves are not. `Tag` keeps apart two counters of functions of one type.
#include <windows.h>

#include "import_patch.h"

template <typename Tag, typename F>
class CountedImport;

template <typename Tag, typename R, typename... A>
class CountedImport<Tag, R(WINAPI*)(A...)> {
public:
    CountedImport(const wchar_t* module, const char* name) {
        HMODULE library = GetModuleHandleW(module);
        original_ = library ? reinterpret_cast<R(WINAPI*)(A...)>(
                                  reinterpret_cast<void*>(GetProcAddress(library, name)))
                            : nullptr;
        if (original_)
            patched_ = PatchImports(reinterpret_cast<void*>(original_),
                                    reinterpret_cast<void*>(&Counted));
        count_ = 0;
    }
    ~CountedImport() {
        if (patched_)
            PatchImports(reinterpret_cast<void*>(&Counted), reinterpret_cast<void*>(original_));
    }
    CountedImport(const CountedImport&) = delete;
    CountedImport& operator=(const CountedImport&) = delete;

    // False when no import could be redirected: Take() then says nothing.
    bool Watching() const { return patched_ > 0; }
    // The calls since construction or the last Take.
    long Take() {
        const long taken = count_;
        count_ = 0;
        return taken;
    }

private:
    static R WINAPI Counted(A... args) {
        ++count_;
        return original_(args...);
    }
    static inline R(WINAPI* original_)(A...) = nullptr;
    static inline long count_ = 0;
    int patched_ = 0;
};
