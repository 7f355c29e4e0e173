#pragma once
// How the libraries' registration entry points tell why a step failed: the failure's code is
// what the entry point answers, and its text goes where the registering program finds it.
#include <windows.h>

#include <string>

#include "caught_failure.h"

// Leaves `text` as the thread's error information, and prints it as a line on the registering
// program's standard error when it has one (a console or a file it was started with): a
// registering program that shows only a failure code still leaves the reason to its caller.
void ReportRegistrationFailure(const std::wstring& text);
