#pragma once
// The task manager's way to the task services (Procwatch): only through COM, by programmatic
// identifier, with the interfaces of the services' type library. Every call whose failure the
// task list cannot go on from is checked with CheckCom, which raises a ComError; the refresh
// catches it and drops the services object.
#include <windows.h>

#include <functional>
#include <stdexcept>

#include "procwatch_idl.h"

class ComError : public std::runtime_error {
public:
    explicit ComError(HRESULT hr) : std::runtime_error("COM error"), hr_(hr) {}
    HRESULT hr() const { return hr_; }

private:
    HRESULT hr_;
};

// Raises a ComError for a failed HRESULT; hands a success code back.
inline HRESULT CheckCom(HRESULT hr) {
    if (FAILED(hr)) throw ComError(hr);
    return hr;
}

// The services object: "Procwatch.MTaskService" created with CLSCTX 23 for IMTaskServices3,
// or what a test's factory makes. The caller owns the reference it gets.
HRESULT CreateTaskServices(IMTaskServices3** services);

// Tests replace the creation with a factory of their own; an empty one brings COM back.
using TaskServicesFactory = std::function<HRESULT(IMTaskServices3** services)>;
void SetTaskServicesFactory(TaskServicesFactory factory);
