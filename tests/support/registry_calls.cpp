#include "registry_calls.h"

#include <atomic>
#include <cstring>
#include <initializer_list>

#include "import_patch.h"

namespace {

std::atomic<long> gCalls{0};
// The log's thread (0 while nothing is kept) and its calls; only that thread appends.
std::atomic<DWORD> gLogThread{0};
std::vector<RegistryCallCount::Call> gLog;

// Keeps one call of the log's thread from its start to its end, however it returns.
class LoggedCall {
public:
    explicit LoggedCall(const char* function)
        : function_(GetCurrentThreadId() == gLogThread ? function : nullptr) {
        if (function_) QueryPerformanceCounter(&start_);
    }
    ~LoggedCall() {
        if (!function_) return;
        LARGE_INTEGER end;
        QueryPerformanceCounter(&end);
        gLog.push_back({function_, start_.QuadPart, end.QuadPart});
    }
    LoggedCall(const LoggedCall&) = delete;
    LoggedCall& operator=(const LoggedCall&) = delete;

private:
    const char* function_;
    LARGE_INTEGER start_{};
};

// One counting stub per function, of the function's own type; `original` is where the
// import table pointed before.
template <int Id, typename F>
struct Counted;
template <int Id, typename R, typename... A>
struct Counted<Id, R(WINAPI*)(A...)> {
    static inline R(WINAPI* original)(A...) = nullptr;
    static inline const char* name = nullptr;
    static inline std::atomic<long> calls{0};
    static R WINAPI Call(A... args) {
        ++gCalls;
        ++calls;
        LoggedCall logged(name);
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
    Counted<Id, F>::name = name;
    return {name, reinterpret_cast<void*>(&Counted<Id, F>::Call),
            reinterpret_cast<void**>(&Counted<Id, F>::original), &Counted<Id, F>::calls};
}

// Each its own stub, also where two functions share a type.
#define COUNTED(fn) MakeRedirect<__COUNTER__, decltype(&fn)>(#fn)

// Every way of advapi32 to open, read, write or delete that a program may import, so that a
// write or an open is counted however it is spelled.
const Redirect kRedirects[] = {
    COUNTED(RegOpenKeyExW),      COUNTED(RegCreateKeyExW),  COUNTED(RegQueryValueExW),
    COUNTED(RegSetValueExW),     COUNTED(RegCloseKey),      COUNTED(RegEnumKeyExW),
    COUNTED(RegEnumValueW),      COUNTED(RegQueryInfoKeyW), COUNTED(RegDeleteValueW),
    COUNTED(RegDeleteKeyW),      COUNTED(RegGetValueW),     COUNTED(RegOpenKeyW),
    COUNTED(RegCreateKeyW),      COUNTED(RegQueryValueW),   COUNTED(RegSetValueW),
    COUNTED(RegSetKeyValueW),    COUNTED(RegDeleteKeyValueW), COUNTED(RegDeleteTreeW),
    COUNTED(RegDeleteKeyExW),    COUNTED(RegEnumKeyW),      COUNTED(RegOpenKeyExA),
    COUNTED(RegCreateKeyExA),    COUNTED(RegQueryValueExA), COUNTED(RegSetValueExA),
    COUNTED(RegDeleteValueA),    COUNTED(RegDeleteKeyA),    COUNTED(RegGetValueA),
    COUNTED(RegSetKeyValueA),    COUNTED(RegDeleteTreeA),   COUNTED(RegFlushKey),
};

// The calls of the functions whose names start with one of `prefixes`.
long CountStarting(std::initializer_list<const char*> prefixes) {
    long total = 0;
    for (const Redirect& r : kRedirects)
        for (const char* prefix : prefixes)
            if (std::strncmp(r.name, prefix, std::strlen(prefix)) == 0) total += *r.calls;
    return total;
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
    Reset();
}

RegistryCallCount::~RegistryCallCount() {
    gLogThread = 0;
    for (const Redirect& r : kRedirects)
        if (*r.original) PatchImports(r.stub, *r.original);
}

long RegistryCallCount::Count() const { return gCalls; }

long RegistryCallCount::Count(const char* function) const {
    for (const Redirect& r : kRedirects)
        if (std::strcmp(r.name, function) == 0) return *r.calls;
    return 0;
}

long RegistryCallCount::Writes() const { return CountStarting({"RegSet", "RegDelete"}); }

long RegistryCallCount::Opens() const { return CountStarting({"RegOpen", "RegCreate"}); }

void RegistryCallCount::KeepCallsOfThisThread() {
    gLog.clear();
    gLogThread = GetCurrentThreadId();
}

const std::vector<RegistryCallCount::Call>& RegistryCallCount::Calls() const { return gLog; }

void RegistryCallCount::Reset() {
    gCalls = 0;
    if (GetCurrentThreadId() == gLogThread) gLog.clear();
    for (const Redirect& r : kRedirects) *r.calls = 0;
}
