#pragma once
// The telephony calls of the target with its cellular extension (equipment state and network
// registration), as the GSM radio switch uses them. Stand-in state "Telephony":
//   Lines          line names separated by ";" ("Cellular Line"); device ids follow the order
//   EquipmentState LINEEQUIPSTATE_* (5, full)
//   RadioSupport   LINERADIOSUPPORT_* (2, on)
//   SwitchDelayMs  the time an equipment-state change takes (2000)
//   Fails          1 makes lineInitializeEx fail
//   RecordSessions 1 keeps the logs "Apps" and "Opened" below (0: they are not written)
// and records: "Events" (log of equipment-state and registration changes), "Apps" (log of the
// friendly names that initialised), "Opened" (log of the device ids opened), "OpenApps" and
// "OpenLines" (counts still open).
// A change of the equipment state also updates bit 0x10 (radio off) of the phone status
// "Status" in HKLM\System\State\Phone when the phone publishes it.
#include <windows.h>

typedef DWORD HLINEAPP;
typedef DWORD HLINE;
typedef void(CALLBACK* LINECALLBACK)(DWORD device, DWORD message, DWORD_PTR instance,
                                     DWORD_PTR param1, DWORD_PTR param2, DWORD_PTR param3);

#define LINEINITIALIZEEXOPTION_USEEVENT 0x00000002
#define LINECALLPRIVILEGE_OWNER 0x00000004
#define LINEMEDIAMODE_INTERACTIVEVOICE 0x00000004
#define LINEMEDIAMODE_DATAMODEM 0x00000010

#define LINEEQUIPSTATE_MINIMUM 0x00000001
#define LINEEQUIPSTATE_RXONLY 0x00000002
#define LINEEQUIPSTATE_TXONLY 0x00000003
#define LINEEQUIPSTATE_NOTXRX 0x00000004
#define LINEEQUIPSTATE_FULL 0x00000005
#define LINERADIOSUPPORT_OFF 0x00000001
#define LINERADIOSUPPORT_ON 0x00000002
#define LINERADIOSUPPORT_UNKNOWN 0x00000003
#define LINEREGMODE_AUTOMATIC 0x00000001

#define LINEERR_BADDEVICEID ((LONG)0x80000002)
#define LINEERR_INCOMPATIBLEAPIVERSION ((LONG)0x8000000C)
#define LINEERR_INCOMPATIBLEEXTVERSION ((LONG)0x8000000D)
#define LINEERR_INVALAPPHANDLE ((LONG)0x80000015)
#define LINEERR_INVALLINEHANDLE ((LONG)0x8000002B)
#define LINEERR_INVALPOINTER ((LONG)0x80000035)
#define LINEERR_OPERATIONFAILED ((LONG)0x80000048)
#define LINEERR_STRUCTURETOOSMALL ((LONG)0x8000004D)

struct LINEINITIALIZEEXPARAMS {
    DWORD dwTotalSize;
    DWORD dwNeededSize;
    DWORD dwUsedSize;
    DWORD dwOptions;
    HANDLE hEvent;
    DWORD dwCompletionKey;
};

struct LINEEXTENSIONID {
    DWORD dwExtensionID0;
    DWORD dwExtensionID1;
    DWORD dwExtensionID2;
    DWORD dwExtensionID3;
};

// Line capabilities: a fixed part of 292 bytes followed by variable data that the
// size/offset pairs point into. Only the fields used here are named.
struct LINEDEVCAPS {
    DWORD dwTotalSize;
    DWORD dwNeededSize;
    DWORD dwUsedSize;
    DWORD dwProviderInfoSize;
    DWORD dwProviderInfoOffset;
    DWORD dwSwitchInfoSize;
    DWORD dwSwitchInfoOffset;
    DWORD dwPermanentLineID;
    DWORD dwLineNameSize;    // bytes, with the terminating null
    DWORD dwLineNameOffset;  // from the start of the record
    DWORD dwStringFormat;
    DWORD dwOtherCaps[62];
};
static_assert(sizeof(LINEDEVCAPS) == 292, "the fixed part of the record is 292 bytes");

struct LINECALLPARAMS;

LONG lineInitializeEx(HLINEAPP* lineApp, HINSTANCE instance, LINECALLBACK callback,
                      const wchar_t* friendlyAppName, DWORD* numDevs, DWORD* apiVersion,
                      LINEINITIALIZEEXPARAMS* params);
LONG lineShutdown(HLINEAPP lineApp);
// Only API version 0x20000 is offered.
LONG lineNegotiateAPIVersion(HLINEAPP lineApp, DWORD deviceId, DWORD apiLowVersion,
                             DWORD apiHighVersion, DWORD* apiVersion, LINEEXTENSIONID* extensionId);
// Fills what fits; dwNeededSize tells the size the whole record takes.
LONG lineGetDevCaps(HLINEAPP lineApp, DWORD deviceId, DWORD apiVersion, DWORD extVersion,
                    LINEDEVCAPS* lineDevCaps);
LONG lineOpen(HLINEAPP lineApp, DWORD deviceId, HLINE* line, DWORD apiVersion, DWORD extVersion,
              DWORD_PTR callbackInstance, DWORD privileges, DWORD mediaModes,
              const LINECALLPARAMS* callParams);
LONG lineClose(HLINE line);
// Only the cellular extension version 0x10000 is offered.
LONG lineNegotiateExtVersion(HLINEAPP lineApp, DWORD deviceId, DWORD apiVersion,
                             DWORD extLowVersion, DWORD extHighVersion, DWORD* extVersion);
LONG lineGetEquipmentState(HLINE line, DWORD* equipState, DWORD* radioSupport);
// Takes "SwitchDelayMs"; full turns the radio on, minimum off.
LONG lineSetEquipmentState(HLINE line, DWORD equipState);
LONG lineRegister(HLINE line, DWORD registerMode, const wchar_t* operatorName,
                  DWORD operatorFormat);
LONG lineUnregister(HLINE line);
