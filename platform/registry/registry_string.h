#pragma once
// The one reader of a registry string. A text reads back whole, however long it was stored:
// a reader that cut it would hand on something else than was stored. A missing value or one
// of another type reads as absent.
#include <windows.h>

#include <string>

enum class RegistryText {
    Plain,       // REG_SZ only
    Expandable,  // REG_SZ or REG_EXPAND_SZ, the latter as stored (not expanded)
};

// True with `value` the whole text when `name` of the open `key` is a string of the types
// `accepted` takes; `value` is left alone otherwise. A value stored without its NUL still
// ends where it was stored.
bool ReadRegistryString(HKEY key, const wchar_t* name, std::wstring& value,
                        RegistryText accepted = RegistryText::Plain);

// The text from an open key, or `fallback` when it is absent.
std::wstring RegistryString(HKEY key, const wchar_t* name, const wchar_t* fallback = L"",
                            RegistryText accepted = RegistryText::Plain);

// The text under `path` of `root`, opened for reading only for this call; `fallback` when the
// key or the value is absent.
std::wstring RegistryStringAt(HKEY root, const wchar_t* path, const wchar_t* name,
                              const wchar_t* fallback = L"",
                              RegistryText accepted = RegistryText::Plain);
