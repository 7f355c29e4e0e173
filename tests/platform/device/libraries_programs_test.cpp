// The stand-in libraries loaded by name and the stand-in programs started by path.
#include <gtest/gtest.h>

#include <string>

#include "ce_calls/ce_process.h"
#include "device/bluetooth.h"
#include "device/ce_sound.h"
#include "device_state/device_files.h"
#include "device_state/device_section.h"
#include "device/phone.h"
#include "device/registry_places.h"
#include "device/ril.h"
#include "device/standin_setup.h"
#include "owners/raii.h"
#include "registry_sandbox.h"

namespace {

TEST(StandInBthUtil, ModeSwitchTakesTimeAndIsPublished) {
    device::Section bluetooth(L"Bluetooth");
    bluetooth.Clear();
    bluetooth.WriteDword(L"SwitchDelayMs", 200);
    testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kHardwareStateKey, L"Bluetooth", 0x100);

    raii::UniqueModule library(LoadLibraryW(kBthUtilLibrary));
    ASSERT_TRUE(library);
    auto getMode = reinterpret_cast<PFN_BthGetMode>(GetProcAddress(library.get(), kBthGetModeEntry));
    auto setMode = reinterpret_cast<PFN_BthSetMode>(GetProcAddress(library.get(), kBthSetModeEntry));
    ASSERT_TRUE(getMode && setMode);

    DWORD mode = 9;
    ASSERT_EQ(0, getMode(&mode));
    EXPECT_EQ(static_cast<DWORD>(BTH_POWER_OFF), mode);

    struct Row {
        DWORD mode, bits;
    } rows[] = {{BTH_DISCOVERABLE, 0x103}, {BTH_CONNECTABLE, 0x101}, {BTH_POWER_OFF, 0x100}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << r.mode);
        const DWORD start = GetTickCount();
        ASSERT_EQ(0, setMode(r.mode));
        EXPECT_GE(GetTickCount() - start, 150u) << "a switch takes its time";
        ASSERT_EQ(0, getMode(&mode));
        EXPECT_EQ(r.mode, mode);
        // Bits other than the radio's are left alone.
        EXPECT_EQ(r.bits, testreg::ReadDword(HKEY_LOCAL_MACHINE, device::kHardwareStateKey,
                                             L"Bluetooth", 0));
    }
    EXPECT_EQ((std::vector<std::wstring>{L"SetMode 2", L"SetMode 1", L"SetMode 0"}),
              bluetooth.ReadLog(L"Events"));
    EXPECT_NE(0, setMode(7));

    bluetooth.WriteDword(L"Present", 0);
    EXPECT_NE(0, getMode(&mode));
    EXPECT_NE(0, setMode(BTH_DISCOVERABLE));
}

TEST(StandInPhone, CallLogAnswersByMissedCalls) {
    device::Section phone(L"Phone");
    phone.Clear();
    raii::UniqueModule library(LoadLibraryW(kPhoneLibrary));
    ASSERT_TRUE(library);
    auto show = reinterpret_cast<PFN_PhoneShowCallLog>(
        GetProcAddress(library.get(), kPhoneShowCallLogEntry));
    ASSERT_TRUE(show);

    device::SetMissedCalls(0);
    EXPECT_EQ(S_FALSE, show(CALLLOGTYPE_MISSED));
    device::SetMissedCalls(2);
    EXPECT_EQ(S_OK, show(CALLLOGTYPE_MISSED));
    phone.WriteDword(L"ShowCallLogResult", static_cast<DWORD>(E_NOTIMPL));
    EXPECT_EQ(E_NOTIMPL, show(CALLLOGTYPE_MISSED));
    EXPECT_EQ((std::vector<std::wstring>{L"1", L"1", L"1"}), phone.ReadLog(L"CallLogShown"));
}

// The make-call entry is exported by ordinal 5 only. Its record holds pointers, so its size is
// this build's (40 bytes on x86_64, 24 on the 32-bit target); a record of another size is
// refused and not logged.
TEST(StandInPhone, MakeCallByOrdinalFiveRecordsNumberAndFlags) {
    device::Section phone(L"Phone");
    phone.Clear();
    raii::UniqueModule library(LoadLibraryW(kPhoneLibrary));
    ASSERT_TRUE(library);
    EXPECT_EQ(nullptr, GetProcAddress(library.get(), "PhoneMakeCall"));
    auto makeCall = reinterpret_cast<PFN_PhoneMakeCall>(
        GetProcAddress(library.get(), MAKEINTRESOURCEA(kPhoneMakeCallOrdinal)));
    ASSERT_TRUE(makeCall);
    EXPECT_EQ(40u, sizeof(PHONEMAKECALLINFO));

    PHONEMAKECALLINFO call = {};
    call.cbSize = 24;
    call.dwFlags = PMCF_DEFAULT;
    call.pszDestAddress = L"+44 20 7946 0000";
    EXPECT_EQ(ERROR_INVALID_PARAMETER, makeCall(&call));
    call.cbSize = sizeof(call);
    EXPECT_EQ(0, makeCall(&call));
    phone.WriteDword(L"MakeCallResult", ERROR_BUSY);
    EXPECT_EQ(ERROR_BUSY, makeCall(&call));
    EXPECT_EQ((std::vector<std::wstring>{L"+44 20 7946 0000 1", L"+44 20 7946 0000 1"}),
              phone.ReadLog(L"Calls"));
    phone.Clear();
}

TEST(StandInRil, InitialisesSendsAndCanBeLeftOut) {
    device::Section ril(L"Ril");
    ril.Clear();
    {
        raii::UniqueModule library(LoadLibraryW(kRilLibrary));
        ASSERT_TRUE(library);
        auto initialize = reinterpret_cast<PFN_RIL_Initialize>(
            GetProcAddress(library.get(), kRilInitializeEntry));
        auto send = reinterpret_cast<PFN_RIL_SendSupServiceData>(
            GetProcAddress(library.get(), kRilSendSupServiceDataEntry));
        auto deinitialize = reinterpret_cast<PFN_RIL_Deinitialize>(
            GetProcAddress(library.get(), kRilDeinitializeEntry));
        ASSERT_TRUE(initialize && send && deinitialize);

        HRIL handle = nullptr;
        EXPECT_EQ(S_OK, initialize(1, nullptr, nullptr, kRilAllNotifications, 0, &handle));
        ASSERT_TRUE(handle);
        const wchar_t text[] = L"*100#";
        EXPECT_EQ(1, send(handle, reinterpret_cast<const BYTE*>(text), 10));
        EXPECT_EQ(E_INVALIDARG, send(handle, reinterpret_cast<const BYTE*>(text), 9));
        ril.WriteDword(L"SendResult", DWORD(E_FAIL));
        EXPECT_EQ(E_FAIL, send(handle, reinterpret_cast<const BYTE*>(text), 8));
        EXPECT_EQ(S_OK, deinitialize(handle));
        ril.WriteDword(L"InitializeResult", DWORD(E_ACCESSDENIED));
        HRIL refused = nullptr;
        EXPECT_EQ(E_ACCESSDENIED, initialize(2, nullptr, nullptr, 7, 9, &refused));
        EXPECT_EQ(nullptr, refused);
        EXPECT_EQ((std::vector<std::wstring>{L"1 ffffffff 0", L"2 00000007 9"}),
                  ril.ReadLog(L"Initialize"));
        EXPECT_EQ((std::vector<std::wstring>{L"*100#", L"*100"}), ril.ReadLog(L"Sent"));
        EXPECT_EQ(std::vector<std::wstring>{L"handle"}, ril.ReadLog(L"Deinitialize"));
    }
    ril.WriteDword(L"Present", 0);
    EXPECT_EQ(nullptr, LoadLibraryW(kRilLibrary)) << "as on a device without it";
    ril.Clear();
}

TEST(StandInCoreLibrary, AudioUpdateIsCounted) {
    device::Section sound(L"Sound");
    sound.Clear();
    raii::UniqueModule library(LoadLibraryW(kCoreLibrary));
    ASSERT_TRUE(library);
    auto update = reinterpret_cast<PFN_AudioUpdateFromRegistry>(
        GetProcAddress(library.get(), kAudioUpdateFromRegistryEntry));
    ASSERT_TRUE(update);
    update();
    update();
    EXPECT_EQ(2u, sound.ReadDword(L"AudioUpdates", 0));
}

DWORD RunToEnd(const std::wstring& application, std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(application.c_str(), commandLine.empty() ? nullptr : &commandLine[0],
                        nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return GetLastError();
    raii::UniqueHandle processHandle(process.hProcess), threadHandle(process.hThread);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.hProcess, 20000));
    return 0;
}

TEST(StandInPrograms, RecordTheCommandLineTheDeviceWouldGive) {
    ASSERT_TRUE(device::InstallStandIns());
    device::ClearProgramStarts();
    const std::wstring tmail = device::FilePath(L"\\Windows\\tmail.exe");
    const std::wstring ctlpnl = device::FilePath(L"\\Windows\\ctlpnl.exe");
    const std::wstring fexplore = device::FilePath(L"\\Windows\\fexplore.exe");

    // As the device starts a program: the command line holds only the arguments.
    ASSERT_EQ(0u, RunToEnd(tmail, L"-service \"SMS\""));
    ASSERT_EQ(0u, RunToEnd(tmail, L""));
    // As the desktop starts one: its own path comes first and is not an argument.
    ASSERT_EQ(0u, RunToEnd(ctlpnl, L"\"" + ctlpnl + L"\" cplmain.cpl,4,2"));
    ASSERT_EQ(0u, RunToEnd(fexplore, L"\\"));

    EXPECT_EQ((std::vector<std::wstring>{L"-service \"SMS\"", L""}), device::ProgramStarts(L"tmail.exe"));
    EXPECT_EQ(std::vector<std::wstring>{L"cplmain.cpl,4,2"}, device::ProgramStarts(L"ctlpnl.exe"));
    EXPECT_EQ(std::vector<std::wstring>{L"\\"}, device::ProgramStarts(L"fexplore.exe"));
    EXPECT_TRUE(device::ProgramStarts(L"cprog.exe").empty());
}

// A program named without a folder is found in \Windows, as the device does.
TEST(StandInPrograms, ABareProgramNameIsFoundInWindows) {
    const struct {
        const wchar_t *given, *path;
    } rows[] = {{L"tmail.exe", L"\\Windows\\tmail.exe"},
                {L"\\Windows\\tmail.exe", L"\\Windows\\tmail.exe"},
                {L"\\Program Files\\Movarin\\Callrun.exe",
                 L"\\Program Files\\Movarin\\Callrun.exe"},
                {L"C:\\x.exe", L"C:\\x.exe"},
                {L"C:x.exe", L"C:x.exe"},
                {L"bin/x.exe", L"bin/x.exe"},
                {L"", L""}};
    for (const auto& row : rows) EXPECT_EQ(row.path, CeProgramPath(row.given)) << row.given;

    ASSERT_TRUE(device::InstallStandIns());
    device::ClearProgramStarts();
    PROCESS_INFORMATION started = {};
    ASSERT_TRUE(CeCreateProcess(L"tmail.exe", L"-service \"SMS\"", &started));
    raii::UniqueHandle process(started.hProcess), thread(started.hThread);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.get(), 20000));
    EXPECT_EQ(std::vector<std::wstring>{L"-service \"SMS\""}, device::ProgramStarts(L"tmail.exe"));
}

// A name of the device is opened on its drive C:; a relative one from its root, as the device
// has no current folder. Names with a drive and of other schemes stay as they are; a name in a
// namespace of the desktop or of a network leads nowhere on the device, in any spelling.
TEST(StandInPrograms, DeviceNamesAreOpenedFromTheRootOfItsDrive) {
    const struct {
        const wchar_t *given, *path;
    } rows[] = {{L"\\Windows\\tmail.exe", L"C:\\Windows\\tmail.exe"},
                {L"aud.png", L"C:\\aud.png"},
                {L"Pictures\\aud.png", L"C:\\Pictures\\aud.png"},
                {L".\\aud.png", L"C:\\.\\aud.png"},
                {L"C:\\x.exe", L"C:\\x.exe"},
                {L"Z:relative", L"Z:relative"},  // a drive's own current folder: not the device's
                {L"http://host/x", L"http://host/x"},
                {L"/x", L"C:/x"},  // from the root, as "\\x", never the current drive's
                {L"\\\\?\\unix\\tmp\\x", device::kNoDeviceFile},
                {L"\\\\?\\UNIX\\tmp\\x", device::kNoDeviceFile},
                {L"\\\\.\\unix\\tmp\\x", device::kNoDeviceFile},
                {L"//?/unix/tmp/x", device::kNoDeviceFile},
                {L"\\\\?/unix/tmp/x", device::kNoDeviceFile},
                {L"/\\?\\unix\\tmp\\x", device::kNoDeviceFile},
                {L"\\??\\unix\\tmp\\x", device::kNoDeviceFile},
                {L"/??/unix/tmp/x", device::kNoDeviceFile},
                {L"\\\\?\\C:\\x.exe", device::kNoDeviceFile},
                {L"\\\\server\\share\\x", device::kNoDeviceFile},
                {L"\\\\", device::kNoDeviceFile},
                {L"", L""}};
    for (const auto& row : rows) EXPECT_EQ(row.path, device::FilePath(row.given)) << row.given;
}

}  // namespace
