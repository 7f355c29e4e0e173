#pragma once
// Registry helpers for tests. Every test program runs in a prefix of its own; within one
// program a test clears the keys it uses before it starts.
#include <windows.h>

#include <string>
#include <vector>

namespace testreg {

// Removes the key and everything below it; a missing key is fine.
void DeleteTree(HKEY root, const wchar_t* path);
bool KeyExists(HKEY root, const wchar_t* path);
void CreateKey(HKEY root, const wchar_t* path);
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

}  // namespace testreg
