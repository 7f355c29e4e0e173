#pragma once
// The stand-in phone's home screen, installed into the test's own prefix, and access to the
// device's files for the checks.
#include <windows.h>

#include <string>

namespace standin {

constexpr wchar_t kSchemeKey[] = L"ControlPanel\\Home";
constexpr wchar_t kTodayItems[] = L"Software\\Microsoft\\Today\\Items";

// Clears the home and Today keys and the scheme folder, then installs the device's home.reg
// and files as a phone has them.
void InstallHome();
// Makes the device a "Smartphone" or a "PocketPC" and forgets the cached platform type.
void SetPlatform(const wchar_t* type);

// The bytes of a file of the device ("\Application Data\Home\x.home.xml"); empty when absent.
std::string ReadFile(const std::wstring& devicePath);
void WriteFile(const std::wstring& devicePath, const std::string& bytes);
bool FileExists(const std::wstring& devicePath);

// The scheme the home screen shows now, and its bytes.
std::wstring ActiveScheme();
std::string ActiveSchemeText();

}  // namespace standin
