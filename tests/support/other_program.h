#pragma once
// Another program of the test's prefix saving while the code under test runs (a dialog open,
// a panel between two events): reg.exe, a second process, writes into HKEY_CURRENT_USER.
#include <windows.h>

#include <string>

namespace other_program {

// `path` below HKEY_CURRENT_USER; `data` as text, digits for a REG_DWORD.
void Stores(const std::wstring& path, const wchar_t* name, const std::wstring& data,
            DWORD type = REG_SZ);
void Stores(const std::wstring& path, const wchar_t* name, DWORD value);
void Deletes(const std::wstring& path, const wchar_t* name);
// The key at `path` with everything below it.
void DeletesKey(const std::wstring& path);
// "cfgid" of `path` one higher, as every save of the suite's programs ends.
void RaisesCounter(const std::wstring& path);

}  // namespace other_program
