#include "device_state/device_state.h"

#include "device_state/device_section.h"

// The device key's own values are the group with no subpath.
namespace device {

bool ReadString(const wchar_t* name, std::wstring& out) { return Section(L"").ReadString(name, out); }

DWORD ReadDword(const wchar_t* name, DWORD fallback) { return Section(L"").ReadDword(name, fallback); }

void WriteString(const wchar_t* name, const wchar_t* value) { Section(L"").WriteString(name, value); }

void WriteDword(const wchar_t* name, DWORD value) { Section(L"").WriteDword(name, value); }

void DeleteValue(const wchar_t* name) { Section(L"").DeleteValue(name); }

}  // namespace device
