#pragma once
// Faults that the system lets pass. Wine catches an exception raised inside a window
// procedure that the system calls on its own (painting for UpdateWindow and RedrawWindow,
// creation, sizing, activation), logs "ignoring exception" and carries on,
// so a program whose painting reads through a bad pointer can still end with status 0. A
// vectored handler sees every exception before anyone handles it: this one counts the fatal
// kinds (access violations, illegal instructions, divisions by zero, stack overflows, heap
// corruption, ...) and lets the search go on, so the program behaves as before. C++
// exceptions, debugger notifications and RPC codes are not faults and are not counted.
//
// The record is the process's: the test programs check it after every test, the stand-in
// screens at the end of a run.
#include <windows.h>

#include <string>

namespace faultwatch {

// Installs the handler, once per process; later calls do nothing. A fault that nothing
// handles then ends the process with its code after one line on standard error, in place of
// the system's debugger.
void Start();

// Faults seen since Start, on any thread.
LONG Count();

// One line for the fault number `index` (0 is the first): its kind, code, where it was raised
// (module and offset when the module is still loaded) and the thread. The first few faults
// are kept in detail; later ones are only counted.
std::wstring Describe(LONG index);

// Every fault from number `from` on, one line each, for a failure message.
std::wstring DescribeFrom(LONG from);

// True for the exception codes that count as faults.
bool IsFatalCode(DWORD code);

}  // namespace faultwatch
