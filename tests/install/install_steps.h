#pragma once
// What the install tests do and look at on the stand-in phone: regsvr32 on a library of the
// build, the home scheme folder's files, and the registry places the suite's installers touch.
#include <map>
#include <string>

#include "child_process.h"
#include "registry_sandbox.h"

namespace install {

constexpr wchar_t kHomeFolder[] = L"\\Application Data\\Home\\";
constexpr char kLauncherClsid[] = "94359AE7-2C69-4099-9664-AFE65A197AB0";
constexpr char kTaskManagerClsid[] = "74391859-3719-4398-B1A7-2DCB1A54C119";

// The phone as it comes, of `platform` ("Smartphone", "PocketPC"): its home screen and Today
// items, none of the suite's keys, and the installers' fixed waits at their length.
void FreshPhone(const wchar_t* platform);

// How often `part` occurs in `text`.
size_t Count(const std::string& text, const char* part);

std::string Narrow(const std::wstring& text);

// regsvr32 with `options` on a library beside the test; what it printed and its exit code.
ChildRun Regsvr32(const wchar_t* options, const wchar_t* library);
// The same, expecting success.
void ExpectRegsvr32(const wchar_t* options, const wchar_t* library);

// Every file of the home scheme folder with its bytes, by lower-cased name.
std::map<std::wstring, std::string> HomeFiles();

// Every place of the registry that installing or removing the suite may touch.
testreg::Tree DeviceRegistry();
// The same without the keys below `prefix` (a panel's own settings, say).
testreg::Tree Without(testreg::Tree tree, const std::wstring& prefix);
// What differs between two trees, one line per entry.
std::string Changes(const testreg::Tree& before, const testreg::Tree& after);

// The marks the desktop library leaves on a panel ("Launcher", "TaskManager", ...): its product
// name and "IsDesktop", which also keeps the keep-settings question away (nobody could answer
// it inside regsvr32 here).
void MarkDesktop(const wchar_t* product);

}  // namespace install
