#pragma once
// Registry helpers for tests. Every test program runs in a prefix of its own; within one
// program a test clears the keys it uses before it starts.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace testreg {

// Removes the key and everything below it; a missing key is fine.
void DeleteTree(HKEY root, const wchar_t* path);
bool KeyExists(HKEY root, const wchar_t* path);
void CreateKey(HKEY root, const wchar_t* path);
// Creates the key and lets every program only read it (and change its access again), as a
// key that the user may not write: opening it for writing fails with ERROR_ACCESS_DENIED.
// Wine checks a key's access list as the phone does. `writable` true gives every access back.
// False when the access could not be set.
bool SetKeyWritable(HKEY root, const wchar_t* path, bool writable);
// The same for reading: a key that the user may neither read nor write (only its access list
// can be changed back); `readable` true gives every access back.
bool SetKeyReadable(HKEY root, const wchar_t* path, bool readable);
// Writes raw bytes of any type, creating the key.
void WriteRaw(HKEY root, const wchar_t* path, const wchar_t* name, DWORD type, const void* data,
              DWORD size);
void WriteDword(HKEY root, const wchar_t* path, const wchar_t* name, DWORD value);
void WriteString(HKEY root, const wchar_t* path, const wchar_t* name, const std::wstring& value);
// Reads a value's type and bytes; false when absent.
bool ReadRaw(HKEY root, const wchar_t* path, const wchar_t* name, DWORD* type,
             std::vector<BYTE>* data);
DWORD ReadDword(HKEY root, const wchar_t* path, const wchar_t* name, DWORD fallback);
std::wstring ReadString(HKEY root, const wchar_t* path, const wchar_t* name,
                        const std::wstring& fallback = L"");

// Everything below a key, for comparing the registry before and after: "path|(key)" for each
// key, "path|name" -> the data for each value ("" names the default value). Strings read as
// their text, DWORDs as "dword:%08x", other types as "type N, M bytes". A missing key adds
// nothing.
using Tree = std::map<std::wstring, std::wstring>;
void CollectTree(HKEY root, const std::wstring& path, Tree* out);

}  // namespace testreg
