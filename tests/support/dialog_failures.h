#pragma once
// Failures that opening a dialog may meet, raised as exceptions where the test takes the
// person's place, and what the object's DoDetails that met one answers: the failure's code and
// the words of its error information, which an opener shows.
#include <windows.h>

#include <new>
#include <string>
#include <vector>

#include "exception.h"

struct DialogFailure {
    const char* what;
    void (*raise)();
    HRESULT hr;
    const wchar_t* text;
};

inline const std::vector<DialogFailure>& DialogFailures() {
    static const std::vector<DialogFailure> failures = {
        {"out of memory", [] { throw std::bad_alloc(); }, E_OUTOFMEMORY,
         L"The dialog could not be opened: not enough memory."},
        {"a failure with its reason", [] { throw CException(L"The settings key is locked."); },
         E_FAIL, L"The dialog could not be opened: The settings key is locked."},
    };
    return failures;
}
