#pragma once
// Starting a worker thread that can never outlive what it uses.
//
// A worker is told to stop by a flag and waited for a bounded time, never killed; a radio
// switch may take longer than that wait. So the thread owns everything it touches: `body`
// holds shared ownership of the worker's state and opens its own libraries, and the thread
// holds a reference on the module that contains this code until its last instruction, so
// the library that started it cannot be unloaded under it. The owner may then forget a thread that
// did not end in time; it ends by itself when it next looks at its flag.
#include <windows.h>

#include <functional>

#include "owners/raii.h"

namespace worker {

// Creates the thread suspended with `stackSize` bytes of stack; the caller sets its priority
// and resumes it. Empty when the thread could not be created (nothing then runs `body`).
raii::UniqueHandle CreateSuspended(DWORD stackSize, std::function<void()> body);

}  // namespace worker
