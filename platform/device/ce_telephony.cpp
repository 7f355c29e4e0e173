/*
 * Implements the line calls on top of the device state group "Telephony": there is one application
 * handle, and each line handle is kLineBase plus a device id that indexes the names in "Lines".
 * Every call first checks its handle, device id, pointers and versions, and only then reads or
 * writes counters, logs and the radio values. Line names are read again on every call, so the
 * number of devices follows the state as it is at that moment. A change of the equipment state
 * waits, stores both radio values, logs the change and copies the radio bit into the phone's
 * published status.
 */
#include "device/ce_telephony.h"

#include <cstring>
#include <string>
#include <vector>

#include "device_state/device_section.h"
#include "device/registry_places.h"
#include "owners/raii.h"
#include "registry/registry_dword.h"
#include "text/text_format.h"

namespace {

// lineInitializeEx lowers a higher requested version to this one; negotiation, lineGetDevCaps and
// lineOpen accept only this exact value.
constexpr DWORD kApiVersion = 0x20000;
// lineOpen accepts either this or 0; lineNegotiateExtVersion offers only this.
constexpr DWORD kExtVersion = 0x10000;
constexpr HLINEAPP kLineApp = 0x4C410000;  // one application handle serves every caller
constexpr HLINE kLineBase = 0x4C4E0000;    // line handle = base + device id

// Each caller asks for the group anew, so values written between calls are seen by the next call.
device::Section State() { return device::Section(L"Telephony"); }

// Splits at ';' and drops empty pieces: "A;;B;" gives pos 0→2 ("A"), 2→3 (empty), 3→5 ("B"), then
// stop 5 is not past pos 5, pos becomes 6 and the loop ends, leaving {"A","B"}. The test pos <=
// size lets the piece after the last ';' be taken.
std::vector<std::wstring> LineNames() {
    std::wstring all;
    if (!State().ReadString(L"Lines", all)) all = L"Cellular Line";
    std::vector<std::wstring> names;
    size_t pos = 0;
    while (pos <= all.size()) {
        const size_t end = all.find(L';', pos);
        const size_t stop = end == std::wstring::npos ? all.size() : end;
        if (stop > pos) names.push_back(all.substr(pos, stop - pos));
        pos = stop + 1;
    }
    return names;
}

// The sessions are logged only when a test asks for them: the launcher's indicator opens one
// at every poll of a phone that publishes no radio state, and the device lasts between runs.
bool RecordingSessions() { return State().ReadDword(L"RecordSessions", 0) != 0; }

// Device ids are indexes into the current name list, so the number of names bounds them.
bool ValidDevice(DWORD deviceId) { return deviceId < LineNames().size(); }
// The first test keeps the unsigned subtraction from wrapping before the id is checked.
bool ValidLine(HLINE line) { return line >= kLineBase && ValidDevice(line - kLineBase); }

// The phone's published status follows the radio, as on the device.
void PublishRadio(bool on) {
    // When the key or its "Status" value is missing, the function returns without creating
    // anything.
    raii::UniqueHKey phone;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, device::kPhoneStateKey, 0, KEY_ALL_ACCESS,
                      phone.put()) != ERROR_SUCCESS)
        return;
    DWORD status = 0;
    if (!ReadRegistryDword(phone.get(), L"Status", status)) return;
    // Only bit 0x10 changes; other bits stay as they were. For example, 0x03 with the radio off
    // becomes 0x13, and turning it on again gives 0x03.
    status = on ? (status & ~0x10u) : (status | 0x10u);
    RegSetValueExW(phone.get(), L"Status", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&status),
                   sizeof(status));
}

}  // namespace

// The instance, callback and parameter record are not used.
LONG lineInitializeEx(HLINEAPP* lineApp, HINSTANCE, LINECALLBACK, const wchar_t* friendlyAppName,
                      DWORD* numDevs, DWORD* apiVersion, LINEINITIALIZEEXPARAMS*) {
    if (!lineApp || !numDevs || !apiVersion) return LINEERR_INVALPOINTER;
    // Pointer errors take precedence over the configured failure, and neither of them logs or
    // counts anything.
    if (State().ReadDword(L"Fails", 0)) return LINEERR_OPERATIONFAILED;
    if (RecordingSessions()) State().AppendLog(L"Apps", friendlyAppName ? friendlyAppName : L"");
    // Counts every successful initialisation; lineShutdown takes one off again.
    State().Increment(L"OpenApps");
    *lineApp = kLineApp;
    *numDevs = static_cast<DWORD>(LineNames().size());
    // A lower request is kept as asked: 0x30000 becomes 0x20000, while 0x10004 stays as it is.
    if (*apiVersion > kApiVersion) *apiVersion = kApiVersion;
    return 0;
}

LONG lineShutdown(HLINEAPP lineApp) {
    if (lineApp != kLineApp) return LINEERR_INVALAPPHANDLE;
    // An unset count reads as 1, so it is written back as 0.
    State().WriteDword(L"OpenApps", State().ReadDword(L"OpenApps", 1) - 1);
    return 0;
}

LONG lineNegotiateAPIVersion(HLINEAPP lineApp, DWORD deviceId, DWORD apiLowVersion,
                             DWORD apiHighVersion, DWORD* apiVersion,
                             LINEEXTENSIONID* extensionId) {
    if (lineApp != kLineApp) return LINEERR_INVALAPPHANDLE;
    if (!ValidDevice(deviceId)) return LINEERR_BADDEVICEID;
    if (!apiVersion || !extensionId) return LINEERR_INVALPOINTER;
    // The caller's range must contain 0x20000: low 0x10000 with high 0x20000 passes, and low
    // 0x20001 fails.
    if (apiLowVersion > kApiVersion || apiHighVersion < kApiVersion)
        return LINEERR_INCOMPATIBLEAPIVERSION;
    *apiVersion = kApiVersion;
    *extensionId = LINEEXTENSIONID{};
    return 0;
}

LONG lineGetDevCaps(HLINEAPP lineApp, DWORD deviceId, DWORD apiVersion, DWORD,
                    LINEDEVCAPS* lineDevCaps) {
    if (lineApp != kLineApp) return LINEERR_INVALAPPHANDLE;
    const std::vector<std::wstring> names = LineNames();
    if (deviceId >= names.size()) return LINEERR_BADDEVICEID;
    // The checks run in the order app handle, device id, version, pointer, which decides the error
    // returned when several are wrong; the extension version is ignored.
    if (apiVersion != kApiVersion) return LINEERR_INCOMPATIBLEAPIVERSION;
    if (!lineDevCaps) return LINEERR_INVALPOINTER;
    const DWORD total = lineDevCaps->dwTotalSize;
    if (total < sizeof(LINEDEVCAPS)) return LINEERR_STRUCTURETOOSMALL;

    const std::wstring& name = names[deviceId];
    const DWORD nameBytes = static_cast<DWORD>((name.size() + 1) * sizeof(wchar_t));
    // Clears everything after dwTotalSize, so the caller's buffer size survives.
    memset(reinterpret_cast<BYTE*>(lineDevCaps) + sizeof(DWORD), 0,
           sizeof(LINEDEVCAPS) - sizeof(DWORD));
    // For "Cellular Line" (13 characters), the name takes 28 bytes, so the record needs 292 + 28 =
    // 320.
    lineDevCaps->dwNeededSize = sizeof(LINEDEVCAPS) + nameBytes;
    lineDevCaps->dwUsedSize = sizeof(LINEDEVCAPS);
    lineDevCaps->dwPermanentLineID = deviceId;
    lineDevCaps->dwStringFormat = 2;  // Unicode
    // With less room than that, only the fixed part is filled, the name size and offset stay 0,
    // and the call still returns 0.
    if (total >= lineDevCaps->dwNeededSize) {
        memcpy(reinterpret_cast<BYTE*>(lineDevCaps) + sizeof(LINEDEVCAPS), name.c_str(), nameBytes);
        lineDevCaps->dwLineNameSize = nameBytes;
        lineDevCaps->dwLineNameOffset = sizeof(LINEDEVCAPS);
        lineDevCaps->dwUsedSize = lineDevCaps->dwNeededSize;
    }
    return 0;
}

LONG lineOpen(HLINEAPP lineApp, DWORD deviceId, HLINE* line, DWORD apiVersion, DWORD extVersion,
              DWORD_PTR, DWORD, DWORD, const LINECALLPARAMS*) {
    if (lineApp != kLineApp) return LINEERR_INVALAPPHANDLE;
    if (!ValidDevice(deviceId)) return LINEERR_BADDEVICEID;
    if (!line) return LINEERR_INVALPOINTER;
    if (apiVersion != kApiVersion) return LINEERR_INCOMPATIBLEAPIVERSION;
    // Unlike the API version, the extension version may also be 0.
    if (extVersion != 0 && extVersion != kExtVersion) return LINEERR_INCOMPATIBLEEXTVERSION;
    // Opening the same id twice gives the same handle twice and counts two open lines.
    State().Increment(L"OpenLines");
    if (RecordingSessions()) State().AppendLog(L"Opened", FormatText(L"%u", deviceId));
    *line = kLineBase + deviceId;
    return 0;
}

LONG lineClose(HLINE line) {
    // Only the handle's range is checked, not whether lineOpen returned it.
    if (!ValidLine(line)) return LINEERR_INVALLINEHANDLE;
    State().WriteDword(L"OpenLines", State().ReadDword(L"OpenLines", 1) - 1);
    return 0;
}

LONG lineNegotiateExtVersion(HLINEAPP lineApp, DWORD deviceId, DWORD apiVersion,
                             DWORD extLowVersion, DWORD extHighVersion, DWORD* extVersion) {
    if (lineApp != kLineApp) return LINEERR_INVALAPPHANDLE;
    if (!ValidDevice(deviceId)) return LINEERR_BADDEVICEID;
    if (!extVersion) return LINEERR_INVALPOINTER;
    if (apiVersion != kApiVersion) return LINEERR_INCOMPATIBLEAPIVERSION;
    if (extLowVersion > kExtVersion || extHighVersion < kExtVersion)
        return LINEERR_INCOMPATIBLEEXTVERSION;
    *extVersion = kExtVersion;
    return 0;
}

LONG lineGetEquipmentState(HLINE line, DWORD* equipState, DWORD* radioSupport) {
    if (!ValidLine(line)) return LINEERR_INVALLINEHANDLE;
    if (!equipState || !radioSupport) return LINEERR_INVALPOINTER;
    *equipState = State().ReadDword(L"EquipmentState", LINEEQUIPSTATE_FULL);
    *radioSupport = State().ReadDword(L"RadioSupport", LINERADIOSUPPORT_ON);
    return 0;
}

LONG lineSetEquipmentState(HLINE line, DWORD equipState) {
    if (!ValidLine(line)) return LINEERR_INVALLINEHANDLE;
    // Values outside 1..5 fail before any waiting or writing happens.
    if (equipState < LINEEQUIPSTATE_MINIMUM || equipState > LINEEQUIPSTATE_FULL)
        return LINEERR_OPERATIONFAILED;
    // Blocks the calling thread for the configured time, 2000 ms when unset.
    Sleep(State().ReadDword(L"SwitchDelayMs", 2000));
    // Only the minimum state turns the radio off; RXONLY, TXONLY and NOTXRX count as on.
    const bool on = equipState != LINEEQUIPSTATE_MINIMUM;
    State().WriteDword(L"EquipmentState", equipState);
    State().WriteDword(L"RadioSupport", on ? LINERADIOSUPPORT_ON : LINERADIOSUPPORT_OFF);
    State().AppendLog(L"Events", FormatText(L"SetEquipmentState %u", equipState));
    PublishRadio(on);
    return 0;
}

LONG lineRegister(HLINE line, DWORD registerMode, const wchar_t*, DWORD) {
    if (!ValidLine(line)) return LINEERR_INVALLINEHANDLE;
    // Set to 1 for any mode; the operator name and format are ignored.
    State().WriteDword(L"Registered", 1);
    State().AppendLog(L"Events", FormatText(L"Register %u", registerMode));
    return 0;
}

LONG lineUnregister(HLINE line) {
    if (!ValidLine(line)) return LINEERR_INVALLINEHANDLE;
    State().WriteDword(L"Registered", 0);
    State().AppendLog(L"Events", L"Unregister");
    return 0;
}
