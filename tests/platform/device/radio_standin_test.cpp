// Device power, driver activation and telephony of the stand-in device.
#include <gtest/gtest.h>

#include <vector>

#include "device/ce_device_power.h"
#include "device/ce_telephony.h"
#include "device_state/device_section.h"
#include "device/registry_places.h"
#include "device/standin_setup.h"
#include "registry_sandbox.h"

namespace {

// Name of the Wi-Fi adapter installed by the device-power test. WifiDeviceName turns it into the
// power name that the calls expect.
constexpr wchar_t kAdapter[] = L"TIACXWLN1";

TEST(StandInDevicePower, KnownDevicesOnlyAndSwitchesAreLogged) {
    device::Section(L"DevicePower").Clear();
    // The Drivers tree is removed first so adapters left by earlier runs cannot answer the lookups
    // below.
    testreg::DeleteTree(HKEY_LOCAL_MACHINE, L"Drivers");
    device::InstallWifiAdapter(kAdapter, L"NDS", false, D4);
    // A 1 ms switch delay keeps the power changes below from slowing the test.
    device::SetRadioSwitchDelay(1);
    const std::wstring name = device::WifiDeviceName(kAdapter);

    CEDEVICE_POWER_STATE state = PwrDeviceUnspecified;
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND),
              GetDevicePower(L"{98C5250D-C29A-4985-AE5F-AFE5367E5006}\\OTHER", POWER_NAME, &state));
    // Flags of 0 instead of POWER_NAME are refused before any lookup.
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetDevicePower(name.c_str(), 0, &state));
    ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), GetDevicePower(name.c_str(), POWER_NAME, &state));
    EXPECT_EQ(D4, state);

    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), DevicePowerNotify(name.c_str(), D0, POWER_NAME));
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), SetDevicePower(name.c_str(), POWER_NAME, D0));
    ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), GetDevicePower(name.c_str(), POWER_NAME, &state));
    EXPECT_EQ(D0, state);
    // Both the notify and the set are logged under the device's own section, in call order, each
    // with the state's number (D0 is 0).
    EXPECT_EQ((std::vector<std::wstring>{L"Notify 0", L"Set 0"}),
              device::Section(L"DevicePower\\" + name).ReadLog(L"Events"));
}

// Active\01 is created first, so the first free slot is 02. The new entry there gets the
// prefix-based name "NDS1:" and a Key value pointing back to the BuiltIn key.
TEST(StandInDevicePower, ActivatingADriverListsItAsActive) {
    testreg::DeleteTree(HKEY_LOCAL_MACHINE, L"Drivers");
    device::Section(L"Drivers").Clear();
    testreg::WriteString(HKEY_LOCAL_MACHINE, L"Drivers\\BuiltIn\\NE2000", L"Prefix", L"NDS");
    testreg::CreateKey(HKEY_LOCAL_MACHINE, L"Drivers\\Active\\01");

    // A BuiltIn key that does not exist gives a null handle.
    EXPECT_EQ(nullptr, ActivateDeviceEx(L"Drivers\\BuiltIn\\Missing", nullptr, 0, nullptr));
    EXPECT_NE(nullptr, ActivateDeviceEx(L"Drivers\\BuiltIn\\NE2000", nullptr, 0, nullptr));
    // The first free slot takes the entry.
    EXPECT_EQ(L"NDS1:", testreg::ReadString(HKEY_LOCAL_MACHINE, L"Drivers\\Active\\02", L"Name"));
    EXPECT_EQ(L"Drivers\\BuiltIn\\NE2000",
              testreg::ReadString(HKEY_LOCAL_MACHINE, L"Drivers\\Active\\02", L"Key"));
}

// One telephony session on the stand-in, from initialisation to shutdown.
struct Session {
    HLINEAPP app = 0;
    DWORD devices = 0;
    LONG init = 0;
    // Asks for API version 0x20000. The result code goes to init and the number of lines goes to
    // devices.
    explicit Session(const wchar_t* name) {
        DWORD api = 0x20000;
        init = lineInitializeEx(&app, nullptr, nullptr, name, &devices, &api, nullptr);
    }
    // lineShutdown runs only after a successful lineInitializeEx. A refused session, like the one
    // made with Fails set, is never shut down.
    ~Session() {
        if (init == 0) lineShutdown(app);
    }
};

TEST(StandInTelephony, LinesCapabilitiesAndEquipmentState) {
    device::Section telephony(L"Telephony");
    telephony.Clear();
    // Session logging is off unless asked for; without this call the Apps log below would stay
    // empty.
    device::RecordTelephonySessions();
    // The semicolon-separated list gives two lines: index 0 is "Modem" and index 1 is "Cellular
    // Line".
    telephony.WriteString(L"Lines", L"Modem;Cellular Line");
    telephony.WriteDword(L"SwitchDelayMs", 1);
    // The status starts at 0x20. Turning the radio off is expected to add the 0x10 bit and keep
    // 0x20, giving 0x30.
    testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kPhoneStateKey, device::kPhoneStatusValue, 0x20);
    {
        Session session(L"Tester");
        ASSERT_EQ(0, session.init);
        EXPECT_EQ(2u, session.devices);
        DWORD api = 0;
        LINEEXTENSIONID ext{};
        // A range of 0x10000 to 0x10004 lies wholly below 0x20000, so negotiation fails.
        EXPECT_EQ(LINEERR_INCOMPATIBLEAPIVERSION,
                  lineNegotiateAPIVersion(session.app, 1, 0x10000, 0x10004, &api, &ext));
        ASSERT_EQ(0, lineNegotiateAPIVersion(session.app, 1, 0x20000, 0x20000, &api, &ext));

        // The fixed part first; the name needs a second, larger record.
        std::vector<BYTE> caps(sizeof(LINEDEVCAPS));
        auto* record = reinterpret_cast<LINEDEVCAPS*>(caps.data());
        record->dwTotalSize = static_cast<DWORD>(caps.size());
        ASSERT_EQ(0, lineGetDevCaps(session.app, 1, api, 0, record));
        EXPECT_EQ(0u, record->dwLineNameSize);
        const DWORD needed = record->dwNeededSize;
        // sizeof(L"Cellular Line") counts 13 characters plus the terminator: 14 wide characters,
        // or 28 bytes on top of the fixed record.
        EXPECT_EQ(sizeof(LINEDEVCAPS) + sizeof(L"Cellular Line"), needed);
        caps.assign(needed, 0);
        record = reinterpret_cast<LINEDEVCAPS*>(caps.data());
        record->dwTotalSize = needed;
        ASSERT_EQ(0, lineGetDevCaps(session.app, 1, api, 0, record));
        EXPECT_STREQ(L"Cellular Line",
                     reinterpret_cast<const wchar_t*>(caps.data() + record->dwLineNameOffset));

        HLINE line = 0;
        // The line is opened with owner privilege; the 0x14 argument is passed as given.
        ASSERT_EQ(0, lineOpen(session.app, 1, &line, api, 0, 0, LINECALLPRIVILEGE_OWNER, 0x14, nullptr));
        DWORD ext2 = 0;
        ASSERT_EQ(0, lineNegotiateExtVersion(session.app, 1, api, 0x10000, 0x10000, &ext2));
        DWORD equip = 0, radio = 0;
        ASSERT_EQ(0, lineGetEquipmentState(line, &equip, &radio));
        EXPECT_EQ(static_cast<DWORD>(LINEEQUIPSTATE_FULL), equip);
        EXPECT_EQ(static_cast<DWORD>(LINERADIOSUPPORT_ON), radio);

        // The minimum equipment state switches the radio off.
        ASSERT_EQ(0, lineSetEquipmentState(line, LINEEQUIPSTATE_MINIMUM));
        ASSERT_EQ(0, lineGetEquipmentState(line, &equip, &radio));
        EXPECT_EQ(static_cast<DWORD>(LINERADIOSUPPORT_OFF), radio);
        // The phone's published status follows.
        EXPECT_EQ(0x30u, testreg::ReadDword(HKEY_LOCAL_MACHINE, device::kPhoneStateKey,
                                            device::kPhoneStatusValue, 0));
        // OpenLines counts lines still open; it is 1 until lineClose.
        EXPECT_EQ(1, telephony.ReadDword(L"OpenLines", 0));
        EXPECT_EQ(0, lineClose(line));
    }
    // The fallback of 9 proves that the counts were written back as 0, not left out.
    EXPECT_EQ(0u, telephony.ReadDword(L"OpenApps", 9));
    EXPECT_EQ(0u, telephony.ReadDword(L"OpenLines", 9));
    EXPECT_EQ(std::vector<std::wstring>{L"Tester"}, telephony.ReadLog(L"Apps"));

    // With Fails set to 1, lineInitializeEx refuses and init holds a nonzero code.
    telephony.WriteDword(L"Fails", 1);
    Session failing(L"Tester");
    EXPECT_NE(0, failing.init);
}

// The first pass runs without recording and must log nothing. The second pass turns recording on
// and expects exactly its own three sessions and opened lines. The open counts must return to 0
// after both passes.
TEST(StandInTelephony, SessionsAreLoggedOnlyWhenATestAsks) {
    // The device lasts between runs and a phone without a published radio state is polled
    // through telephony every few seconds: nothing may pile up unless asked for.
    device::Section telephony(L"Telephony");
    telephony.Clear();
    for (bool record : {false, true}) {
        SCOPED_TRACE(record ? "recording" : "not recording");
        if (record) device::RecordTelephonySessions();
        for (int i = 0; i < 3; ++i) {
            Session session(L"Poller");
            ASSERT_EQ(0, session.init);
            HLINE line = 0;
            ASSERT_EQ(0, lineOpen(session.app, 0, &line, 0x20000, 0, 0, LINECALLPRIVILEGE_OWNER, 0x14, nullptr));
            EXPECT_EQ(0, lineClose(line));
        }
        EXPECT_EQ(record ? 3u : 0u, telephony.ReadLog(L"Apps").size());
        EXPECT_EQ(record ? 3u : 0u, telephony.ReadLog(L"Opened").size());
        EXPECT_EQ(0u, telephony.ReadDword(L"OpenApps", 9)) << "the open counts are kept either way";
        EXPECT_EQ(0u, telephony.ReadDword(L"OpenLines", 9));
    }
}

}  // namespace
