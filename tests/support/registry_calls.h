#pragma once
// Counts the registry calls that this program's own code makes: while a RegistryCallCount
// lives, the program's import table sends the registry functions of advapi32 through counting
// stubs. The code under measure is linked into the program, so each of its calls is seen;
// calls that system libraries make among themselves are not.
#include <windows.h>

#include <vector>

class RegistryCallCount {
public:
    RegistryCallCount();
    ~RegistryCallCount();
    RegistryCallCount(const RegistryCallCount&) = delete;
    RegistryCallCount& operator=(const RegistryCallCount&) = delete;

    // False when no import could be redirected: Count() then says nothing.
    bool Watching() const { return patched_ > 0; }
    // Registry calls since construction or the last Reset.
    long Count() const;
    // Calls of one function ("RegSetValueExW") since then.
    long Count(const char* function) const;
    // Calls that set or delete a value or a key, and calls that open or create a key, however
    // they are spelled (RegSetValueExW, RegSetKeyValueW, RegDeleteTreeW, RegOpenKeyW, ...).
    long Writes() const;
    long Opens() const;
    void Reset();

    // One call of the thread that asked for the log: its function and when it began and
    // ended, in performance counter ticks.
    struct Call {
        const char* function;
        LONGLONG start;
        LONGLONG end;
    };
    // From now on the calling thread's calls are also kept in the order made, until this
    // count goes; Reset empties the log. Calls of other threads are counted, never kept.
    void KeepCallsOfThisThread();
    const std::vector<Call>& Calls() const;

private:
    int patched_ = 0;
};
