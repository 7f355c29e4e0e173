#pragma once
// Case and white-space helpers of names: file names, registry names, keys built from them.
#include <string>

// Lower case as the phone's file system and registry compare names: every letter with a case,
// not only A to Z.
std::wstring LowerCase(std::wstring text);
// Without white space at either end.
std::wstring Trimmed(const std::wstring& text);
