/*
 * Records fatal exceptions as they are raised and reports them as text. Start installs, once per
 * process, a first-in-chain vectored handler and an unhandled-exception filter. The handler copies
 * each exception whose code is in the fatal table into a fixed 16-slot table. The filter prints
 * the last recorded fault, or the raw exception, to standard error and lets the process end.
 * Count, Describe and DescribeFrom read that table by index, in the order the faults were raised.
 */
#include "test_hooks/fault_watch.h"

#include <cstdio>
#include <cwchar>

namespace faultwatch {

namespace {

// One captured fault, filled in by the handler from the exception record and the current thread.
struct FaultRecord {
    DWORD code;
    void* address;      // where it was raised
    ULONG_PTR access;   // access violations: 0 read, 1 write, 8 execute
    ULONG_PTR target;   // access violations: the address that was touched
    DWORD thread;
};

// The handler may run on a thread that has overrun its stack or corrupted the heap: it only
// writes into this fixed table with interlocked operations.
constexpr LONG kKept = 16;
// Slots 0 to 15 hold the first sixteen faults. gCount keeps counting past them.
FaultRecord gFaults[kKept];
// Faults seen so far. It is also the claim counter: each increment hands out the next slot.
volatile LONG gCount = 0;
// Set to 1 by the first Start, so later calls install nothing.
volatile LONG gStarted = 0;

const struct {
    DWORD code;
    const wchar_t* name;
} kFatal[] = {
    {EXCEPTION_ACCESS_VIOLATION, L"access violation"},
    {EXCEPTION_IN_PAGE_ERROR, L"in-page error"},
    {EXCEPTION_ILLEGAL_INSTRUCTION, L"illegal instruction"},
    {EXCEPTION_PRIV_INSTRUCTION, L"privileged instruction"},
    {EXCEPTION_DATATYPE_MISALIGNMENT, L"misaligned data"},
    {EXCEPTION_ARRAY_BOUNDS_EXCEEDED, L"array bounds exceeded"},
    {EXCEPTION_INT_DIVIDE_BY_ZERO, L"integer division by zero"},
    {EXCEPTION_INT_OVERFLOW, L"integer overflow"},
    {EXCEPTION_FLT_DENORMAL_OPERAND, L"floating-point denormal operand"},
    {EXCEPTION_FLT_DIVIDE_BY_ZERO, L"floating-point division by zero"},
    {EXCEPTION_FLT_INEXACT_RESULT, L"floating-point inexact result"},
    {EXCEPTION_FLT_INVALID_OPERATION, L"floating-point invalid operation"},
    {EXCEPTION_FLT_OVERFLOW, L"floating-point overflow"},
    {EXCEPTION_FLT_STACK_CHECK, L"floating-point stack check"},
    {EXCEPTION_FLT_UNDERFLOW, L"floating-point underflow"},
    {EXCEPTION_STACK_OVERFLOW, L"stack overflow"},
    {EXCEPTION_NONCONTINUABLE_EXCEPTION, L"non-continuable exception"},
    {EXCEPTION_INVALID_DISPOSITION, L"invalid disposition"},
    {0xC0000374, L"heap corruption"},
    {0xC0000409, L"stack buffer overrun"},
    {0xC00002B4, L"floating-point multiple faults"},
    {0xC00002B5, L"floating-point multiple traps"},
};

// Looks up the readable name in the fatal table; codes not in the table read as "fault".
const wchar_t* FaultName(DWORD code) {
    for (const auto& f : kFatal)
        if (f.code == code) return f.name;
    return L"fault";
}

// Exceptions whose codes are not in the fatal table are ignored, so thrown and handled exceptions
// leave no record.
LONG CALLBACK OnException(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info ? info->ExceptionRecord : nullptr;
    if (!record || !IsFatalCode(record->ExceptionCode)) return EXCEPTION_CONTINUE_SEARCH;
    // The interlocked increment gives each fault, even on concurrent threads, its own index. An
    // index of 16 or more is counted but not stored.
    const LONG index = InterlockedIncrement(&gCount) - 1;
    if (index < kKept) {
        FaultRecord& f = gFaults[index];
        f.code = record->ExceptionCode;
        f.address = record->ExceptionAddress;
        // Only an access violation with at least two parameters carries the kind of access and the
        // touched address.
        const bool av = record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2;
        f.access = av ? record->ExceptionInformation[0] : 0;
        f.target = av ? record->ExceptionInformation[1] : 0;
        f.thread = GetCurrentThreadId();
    }
    // The search goes on, so the program's own handlers still see every fault.
    return EXCEPTION_CONTINUE_SEARCH;
}

// A fault nobody handled ends the process here, named on standard error, in place of the
// system's debugger, which waits for a person.
LONG WINAPI OnUnhandled(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info ? info->ExceptionRecord : nullptr;
    if (!record) return EXCEPTION_CONTINUE_SEARCH;
    // For a fatal code, the last recorded fault is printed. That may be an earlier fault when the
    // table is full. Other codes print their raw code and address.
    const LONG count = Count();
    std::wstring line = IsFatalCode(record->ExceptionCode) && count > 0 ? Describe(count - 1) : L"";
    if (line.empty()) {
        wchar_t text[64];
        swprintf(text, 64, L"exception %08lX at %p", static_cast<unsigned long>(record->ExceptionCode),
                 record->ExceptionAddress);
        line = text;
    }
    fwprintf(stderr, L"unhandled %ls; the program ends\n", line.c_str());
    fflush(stderr);
    // The process ends without the system's debugger.
    return EXCEPTION_EXECUTE_HANDLER;
}

// "Tilegrid.dll+0x1A2B", or "" when no loaded module holds the address.
std::wstring ModuleOffset(void* address) {
    HMODULE module = nullptr;
    // Finds the module that contains the address without taking a reference to it.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module))
        return L"";
    wchar_t path[MAX_PATH] = {};
    if (!GetModuleFileNameW(module, path, MAX_PATH)) return L"";
    const wchar_t* name = path;
    for (const wchar_t* p = path; *p; ++p)
        if (*p == L'\\' || *p == L'/') name = p + 1;
    wchar_t text[MAX_PATH + 32];
    swprintf(text, MAX_PATH + 32, L"%ls+0x%llX", name,
             static_cast<unsigned long long>(static_cast<BYTE*>(address) - reinterpret_cast<BYTE*>(module)));
    return text;
}

}  // namespace

void Start() {
    // Only the call that turns gStarted from 0 to 1 installs the handlers.
    if (InterlockedExchange(&gStarted, 1)) return;
    // First in the chain, ahead of any handler the program adds later.
    AddVectoredExceptionHandler(1, OnException);
    SetUnhandledExceptionFilter(OnUnhandled);
}

LONG Count() { return gCount; }

bool IsFatalCode(DWORD code) {
    for (const auto& f : kFatal)
        if (f.code == code) return true;
    return false;
}

std::wstring Describe(LONG index) {
    // Indexes outside 0 to Count() - 1 give an empty string.
    if (index < 0 || index >= Count()) return L"";
    if (index >= kKept) return L"(further faults are only counted)";
    // Copies the slot before formatting it.
    const FaultRecord f = gFaults[index];
    wchar_t text[512];
    swprintf(text, 512, L"%ls (%08lX) at %p", FaultName(f.code), static_cast<unsigned long>(f.code), f.address);
    std::wstring line = text;
    const std::wstring where = ModuleOffset(f.address);
    if (!where.empty()) line += L" (" + where + L")";
    // For example: "access violation (C0000005) at 00401000 (app.exe+0x1000), writing 00000000,
    // thread 0A3C".
    if (f.code == EXCEPTION_ACCESS_VIOLATION) {
        const wchar_t* access = f.access == 1 ? L"writing" : f.access == 8 ? L"executing" : L"reading";
        swprintf(text, 512, L", %ls %p", access, reinterpret_cast<void*>(f.target));
        line += text;
    }
    swprintf(text, 512, L", thread %04lX", static_cast<unsigned long>(f.thread));
    return line + text;
}

std::wstring DescribeFrom(LONG from) {
    std::wstring lines;
    const LONG count = Count();
    // Stops at index 16 at most. With 20 faults and from 0, this gives sixteen detailed lines and
    // then one "(further faults are only counted)" line.
    for (LONG i = from < 0 ? 0 : from; i < count && i <= kKept; ++i) {
        if (!lines.empty()) lines += L"\n";
        lines += Describe(i);
    }
    return lines;
}

}  // namespace faultwatch
