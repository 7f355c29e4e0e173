#pragma once
// "phone.dll", the target's phone library, is loaded by name for its call log and for placing
// calls. The stand-in library built here shows nothing and dials nothing; it keeps what it was
// asked in the device state group "Phone":
//   the call log: logs the log type asked for in "CallLogShown" and answers
//   "ShowCallLogResult" when set; otherwise S_FALSE for the missed-calls log while
//   "Missed Call Count" of HKCU\System\State\Phone is 0, else S_OK;
//   a call: logs "<number> <flags>" in "Calls" and answers "MakeCallResult" (0 when unset).
//   A record whose size field is not sizeof(PHONEMAKECALLINFO) of this build is refused with
//   ERROR_INVALID_PARAMETER and not logged.
#include <windows.h>

#define CALLLOGTYPE_ALL 0
#define CALLLOGTYPE_MISSED 1

constexpr const wchar_t kPhoneLibrary[] = L"phone.dll";
constexpr const char kPhoneShowCallLogEntry[] = "PhoneShowCallLog";

typedef HRESULT(WINAPI* PFN_PhoneShowCallLog)(DWORD callLogType);

// The make-call entry, exported by ordinal only.
constexpr WORD kPhoneMakeCallOrdinal = 5;

// Default call behaviour of the make-call record.
#define PMCF_DEFAULT 0x00000001

// The make-call record. It holds pointers, so its size is that of the build: 24 bytes on the
// 32-bit target, 40 on x86_64.
struct PHONEMAKECALLINFO {
    DWORD cbSize;
    DWORD dwFlags;
    const WCHAR* pszDestAddress;
    const WCHAR* pszAppName;
    const WCHAR* pszCalledParty;
    const WCHAR* pszComment;
};

// 0 when the call was placed, an error code otherwise.
typedef LONG(WINAPI* PFN_PhoneMakeCall)(PHONEMAKECALLINFO* info);
