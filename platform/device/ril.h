#pragma once
// "ril.dll", the target's radio interface layer, is loaded by name for USSD requests. The
// stand-in library built here sends nothing; it keeps what it was asked in the device state
// group "Ril":
//   Present             0 makes the library refuse to load, as on a device without it (1)
//   InitializeResult    the answer of RIL_Initialize (S_OK); "Initialize" logs
//                       "<index> <classes hex> <param>" for every call
//   SendResult          the answer of RIL_SendSupServiceData (1, a command id); "Sent" logs
//                       the text of every request (its UTF-16 characters, no NUL)
//   DeinitializeResult  the answer of RIL_Deinitialize (S_OK); "Deinitialize" logs each call
#include <windows.h>

using HRIL = HANDLE;

// Every notification class.
constexpr DWORD kRilAllNotifications = 0xFFFFFFFF;

typedef void(CALLBACK* RILRESULTCALLBACK)(DWORD code, HRESULT commandId, const void* data,
                                          DWORD size, DWORD param);
typedef void(CALLBACK* RILNOTIFYCALLBACK)(DWORD code, const void* data, DWORD size, DWORD param);

constexpr const wchar_t kRilLibrary[] = L"ril.dll";
constexpr const char kRilInitializeEntry[] = "RIL_Initialize";
constexpr const char kRilDeinitializeEntry[] = "RIL_Deinitialize";
constexpr const char kRilSendSupServiceDataEntry[] = "RIL_SendSupServiceData";

// Each answers a result that is negative on failure.
typedef HRESULT(WINAPI* PFN_RIL_Initialize)(DWORD index, RILRESULTCALLBACK result,
                                            RILNOTIFYCALLBACK notify, DWORD notificationClasses,
                                            DWORD param, HRIL* handle);
typedef HRESULT(WINAPI* PFN_RIL_Deinitialize)(HRIL handle);
typedef HRESULT(WINAPI* PFN_RIL_SendSupServiceData)(HRIL handle, const BYTE* data, DWORD size);
