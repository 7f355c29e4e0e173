#pragma once
// Case and white-space helpers of the task services' name keys.
#include <string>

// Lower case as the phone's file system compares names.
std::wstring LowerCase(std::wstring text);
// Without white space at either end.
std::wstring Trimmed(const std::wstring& text);
