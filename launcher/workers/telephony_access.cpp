/*
 * Reports and switches the GSM radio. The on/off state comes from the registry's phone status when
 * that value carries bit 0x20, and otherwise from the cellular line's equipment state; switching
 * always goes through the line. Each query or switch builds its own CellularLine, which
 * initialises the telephony API and opens the line, and which closes the line and shuts the API
 * down when it goes out of scope.
 */
#include "telephony_access.h"

#include <cstring>
#include <vector>

#include "device/ce_telephony.h"
#include "registry/registry_dword.h"

namespace {

constexpr DWORD kApiVersion = 0x20000;
constexpr DWORD kExtVersion = 0x10000;
constexpr DWORD kFirstCapsSize = 292;
constexpr wchar_t kCellularLineName[] = L"Cellular Line";

// The device's cellular line, open for the lifetime of the object: the telephony API is
// initialised, the last line named "Cellular Line" opened with owner privilege and its
// extension version negotiated. Closing the line and shutting the API down follow in the
// destructor.
class CellularLine {
public:
    explicit CellularLine(const wchar_t* appName) { Open(appName); }
    ~CellularLine() {
        if (line_) lineClose(line_);
        if (app_) lineShutdown(app_);
    }
    CellularLine(const CellularLine&) = delete;
    CellularLine& operator=(const CellularLine&) = delete;

    bool IsOpen() const { return line_ != 0 && extNegotiated_; }
    HLINE Line() const { return line_; }

    bool EquipmentState(DWORD& equipState, DWORD& radioSupport) const {
        return IsOpen() && lineGetEquipmentState(line_, &equipState, &radioSupport) == 0;
    }

private:
    void Open(const wchar_t* appName) {
        LINEINITIALIZEEXPARAMS params{};
        params.dwTotalSize = sizeof(params);
        params.dwOptions = LINEINITIALIZEEXOPTION_USEEVENT;
        DWORD devices = 0, apiVersion = kApiVersion;
        if (lineInitializeEx(&app_, GetModuleHandleW(nullptr), nullptr, appName, &devices,
                             &apiVersion, &params) != 0) {
            // Zeroing the handle keeps the destructor from shutting down an API that never
            // started.
            app_ = 0;
            return;
        }
        DWORD cellular = 0;
        bool found = false;
        for (DWORD id = 0; id < devices; ++id) {
            // The scan does not stop at a match, so when several lines carry that name, the one
            // with the highest id is opened.
            if (IsCellularLine(id)) {
                cellular = id;
                found = true;
            }
        }
        if (!found) return;
        HLINE line = 0;
        if (lineOpen(app_, cellular, &line, kApiVersion, 0, 0, LINECALLPRIVILEGE_OWNER,
                     LINEMEDIAMODE_INTERACTIVEVOICE | LINEMEDIAMODE_DATAMODEM, nullptr) != 0)
            return;
        line_ = line;
        DWORD extVersion = 0;
        // Without a negotiated extension version IsOpen stays false, so EquipmentState fails even
        // though the line itself is open.
        extNegotiated_ = lineNegotiateExtVersion(app_, cellular, kApiVersion, kExtVersion,
                                                 kExtVersion, &extVersion) == 0;
    }

    bool IsCellularLine(DWORD id) const {
        DWORD apiVersion = 0;
        LINEEXTENSIONID extension{};
        if (lineNegotiateAPIVersion(app_, id, kApiVersion, kApiVersion, &apiVersion, &extension) != 0)
            return false;
        std::vector<BYTE> caps(kFirstCapsSize);
        // The first call uses 292 bytes; when the service needs more, the buffer grows to the
        // reported size and is filled once more. A second shortfall is not retried, and the bounds
        // check below then rejects any name lying outside the buffer.
        for (int pass = 0; pass < 2; ++pass) {
            auto* record = reinterpret_cast<LINEDEVCAPS*>(caps.data());
            record->dwTotalSize = static_cast<DWORD>(caps.size());
            if (lineGetDevCaps(app_, id, apiVersion, 0, record) != 0) return false;
            if (record->dwNeededSize <= caps.size()) break;
            caps.resize(record->dwNeededSize);
        }
        const auto* record = reinterpret_cast<const LINEDEVCAPS*>(caps.data());
        const DWORD offset = record->dwLineNameOffset, size = record->dwLineNameSize;
        // The name must lie inside what the service filled in.
        if (size == 0 || offset < sizeof(LINEDEVCAPS) || offset > caps.size() ||
            size > caps.size() - offset || size > record->dwUsedSize)
            return false;
        std::wstring name(reinterpret_cast<const wchar_t*>(caps.data() + offset),
                          size / sizeof(wchar_t));
        // Cuts the name at its first null character, so a terminator counted in the size does not
        // spoil the comparison.
        name.resize(wcsnlen(name.c_str(), name.size()));
        return name == kCellularLineName;
    }

    HLINEAPP app_ = 0;
    HLINE line_ = 0;
    bool extNegotiated_ = false;
};

}  // namespace

bool TelephonyRecord::GsmRadioOn() {
    if (!phoneKey_)
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"System\\State\\Phone", 0, KEY_READ, phoneKey_.put());
    DWORD status = 0;
    // Example: a status of 0x20 reports on and 0x30 reports off. Without bit 0x20 the line is
    // queried instead.
    if (ReadRegistryDword(phoneKey_.get(), L"Status", status) && (status & 0x20))
        return (status & 0x10) == 0;

    CellularLine line(appName_.c_str());
    DWORD equipState = 0, radioSupport = 0;
    return line.EquipmentState(equipState, radioSupport) && radioSupport == LINERADIOSUPPORT_ON;
}

void TelephonyRecord::SetGsmRadio(int target) {
    CellularLine line(appName_.c_str());
    DWORD equipState = 0, radioSupport = 0;
    if (!line.EquipmentState(equipState, radioSupport)) return;
    bool on = target == 1;
    // Target 1 means on, 3 toggles, and any other value means off. Example: target 3 with the
    // radio state unknown picks on, but the check below then leaves the radio unchanged.
    if (target == 3) on = radioSupport == LINERADIOSUPPORT_OFF || radioSupport == LINERADIOSUPPORT_UNKNOWN;
    if (on) {
        // Only a radio known to be off is switched on.
        if (radioSupport != LINERADIOSUPPORT_OFF) return;
        if (lineSetEquipmentState(line.Line(), LINEEQUIPSTATE_FULL) != 0) return;
        lineRegister(line.Line(), LINEREGMODE_AUTOMATIC, nullptr, 0);
    } else {
        // A radio already reported off is left alone; any other state, unknown included, is
        // switched off.
        if (radioSupport == LINERADIOSUPPORT_OFF) return;
        // Leaving a network that was never joined fails harmlessly; the radio goes off anyway.
        lineUnregister(line.Line());
        lineSetEquipmentState(line.Line(), LINEEQUIPSTATE_MINIMUM);
    }
}
