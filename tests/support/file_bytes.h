#pragma once
// Files a test writes whole (pictures, version files) or reads whole. Each write replaces what
// the path held; false when the file cannot be created or not all of it is written.
#include <windows.h>

#include <string>
#include <vector>

bool WriteFileBytes(const std::wstring& path, const std::vector<BYTE>& bytes);
bool WriteFileText(const std::wstring& path, const std::string& bytes);
// UTF-16 text after its byte order mark, as the settings files are written.
bool WriteUnicodeFile(const std::wstring& path, const std::wstring& text);
// The whole of a file; empty when it cannot be read.
std::vector<BYTE> ReadFileBytes(const std::wstring& path);
