#pragma once
// "phone.dll", the target's phone library, is loaded by name for its call log. The stand-in
// library built here shows nothing: it logs the log type asked for in "CallLogShown" of the
// device state group "Phone" and answers "ShowCallLogResult" when set; otherwise S_FALSE for
// the missed-calls log while "Missed Call Count" of HKCU\System\State\Phone is 0, else S_OK.
#include <windows.h>

#define CALLLOGTYPE_ALL 0
#define CALLLOGTYPE_MISSED 1

constexpr const wchar_t kPhoneLibrary[] = L"phone.dll";
constexpr const char kPhoneShowCallLogEntry[] = "PhoneShowCallLog";

typedef HRESULT(WINAPI* PFN_PhoneShowCallLog)(DWORD callLogType);
