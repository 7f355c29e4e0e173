// Power, memory and storage answers of the stand-in device follow its state.
#include <gtest/gtest.h>

#include <cstring>

#include "device/ce_power.h"
#include "device/ce_storage.h"
#include "device_state/device_section.h"
#include "device/standin_setup.h"
#include "owners/raii.h"

namespace {

// GetSystemPowerStatusEx2 is expected to return 56 here, the full size of the record passed in.
// The Power section's ACLineStatus, BatteryFlag and BatteryLifePercent values should come back
// unchanged, including 255. BatteryLifeTime and BatteryCurrent were never written, so they should
// read as BATTERY_LIFE_UNKNOWN and 0.
TEST(StandInPower, ExtendedStatusReadsBackWhatWasSet) {
    device::Section power(L"Power");
    power.Clear();
    power.WriteDword(L"ACLineStatus", AC_LINE_ONLINE);
    power.WriteDword(L"BatteryFlag", BATTERY_FLAG_CHARGING);
    power.WriteDword(L"BatteryLifePercent", 255);

    SYSTEM_POWER_STATUS_EX2 status;
    // Filling the record with 0xAB first means any field the call skips keeps that byte pattern
    // and fails its check, rather than passing by chance as zero.
    memset(&status, 0xAB, sizeof(status));
    ASSERT_EQ(56u, GetSystemPowerStatusEx2(&status, sizeof(status), FALSE));
    EXPECT_EQ(AC_LINE_ONLINE, status.ACLineStatus);
    EXPECT_EQ(BATTERY_FLAG_CHARGING, status.BatteryFlag);
    EXPECT_EQ(255, status.BatteryLifePercent);
    EXPECT_EQ(BATTERY_LIFE_UNKNOWN, status.BatteryLifeTime);
    EXPECT_EQ(0u, status.BatteryCurrent);
    // A query whose last argument is FALSE is not counted. The TRUE query below raises
    // FreshQueries to exactly 1.
    EXPECT_EQ(0u, power.ReadDword(L"FreshQueries", 0));

    // Values written after the first query must show up in the next one, so the test expects them
    // to be read on each call.
    power.WriteDword(L"BatteryLifeTime", 5400);
    power.WriteDword(L"BatteryCurrent", 180);
    ASSERT_EQ(56u, GetSystemPowerStatusEx2(&status, sizeof(status), FALSE));
    EXPECT_EQ(5400u, status.BatteryLifeTime);
    EXPECT_EQ(180u, status.BatteryCurrent);

    // A short record is filled only as far as it goes.
    BYTE shortRecord[8];
    memset(shortRecord, 0xCD, sizeof(shortRecord));
    // With a size of 4 the call is expected to report 4 bytes written. Byte 4 must still hold the
    // 0xCD fill afterwards.
    EXPECT_EQ(4u, GetSystemPowerStatusEx2(reinterpret_cast<SYSTEM_POWER_STATUS_EX2*>(shortRecord),
                                          4, TRUE));
    EXPECT_EQ(0xCD, shortRecord[4]);
    EXPECT_EQ(1u, power.ReadDword(L"FreshQueries", 0));
    // A null record gets 0 back, even though the size passed is the full 56.
    EXPECT_EQ(0u, GetSystemPowerStatusEx2(nullptr, 56, FALSE));
}

// Both calls only leave log entries. The reboot request is logged as the flag's number, 2. Each
// key event is logged as the key code in two hex digits and the flags: VK_OFF gives DF; silent
// alone gives 4; silent with key-up gives 4|2 = 6.
TEST(StandInPower, RebootAndPowerKeyAreRecordedOnly) {
    device::Section(L"Power").Clear();
    device::Section(L"Keys").Clear();
    EXPECT_TRUE(CeExitWindowsEx(EWX_REBOOT, 0));
    CeKeybdEvent(VK_OFF, 0, KEYEVENTF_SILENT, 0);
    CeKeybdEvent(VK_OFF, 0, KEYEVENTF_SILENT | KEYEVENTF_KEYUP, 0);
    EXPECT_EQ(std::vector<std::wstring>{L"2"}, device::Section(L"Power").ReadLog(L"ExitWindows"));
    EXPECT_EQ((std::vector<std::wstring>{L"DF 4", L"DF 6"}),
              device::Section(L"Keys").ReadLog(L"Events"));
}

// A cleared Memory section gives a phone-sized default of 64 MB total and 24 MB free.
TEST(StandInMemory, PhoneSizedAndSettable) {
    device::Section memory(L"Memory");
    memory.Clear();
    CeMemoryStatus status{};
    CeGlobalMemoryStatus(&status);
    EXPECT_EQ(32u, status.dwLength);
    EXPECT_EQ(64u << 20, status.dwTotalPhys);
    EXPECT_EQ(24u << 20, status.dwAvailPhys);
    EXPECT_EQ(63u, status.dwMemoryLoad);  // 100 - 24 * 100 / 64 (integer)

    // The sizes are in KB: 131072 KB is 128 MB and 65536 KB is 64 MB. The computed load is then
    // 100 - 64 * 100 / 128 = 50.
    memory.WriteDword(L"TotalPhysKB", 131072);
    memory.WriteDword(L"AvailPhysKB", 65536);
    CeGlobalMemoryStatus(&status);
    EXPECT_EQ(128u << 20, status.dwTotalPhys);
    EXPECT_EQ(50u, status.dwMemoryLoad);
    // A written MemoryLoad replaces the computed load outright, even when it disagrees with the
    // sizes.
    memory.WriteDword(L"MemoryLoad", 97);
    CeGlobalMemoryStatus(&status);
    EXPECT_EQ(97u, status.dwMemoryLoad);
}

// Sizes are given in MB. A path answers for a card only when its first folder name matches the
// card's name, ignoring case, with or without a leading backslash. Every other path falls back to
// the main storage, including the empty path and "\Windows".
TEST(StandInStorage, DiskFreeSpaceAnswersForTheCardOrTheMainStorage) {
    device::RemoveStorageCards();
    device::Section(L"MainStorage").Clear();
    device::SetMainStorage(256, 100);
    device::AddStorageCard(L"Storage Card", 2048, 1536);

    struct Row {
        const wchar_t* path;
        ULONGLONG totalMb, freeMb;
    } rows[] = {
        {L"\\", 256, 100},
        {L"", 256, 100},
        {L"\\Windows", 256, 100},
        {L"Storage Card", 2048, 1536},
        {L"\\storage card\\Music", 2048, 1536},  // names compare without case
        {L"\\Storage Cardigan", 256, 100},       // only a whole folder name counts
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "path \"" << r.path << "\"");
        ULARGE_INTEGER available{}, total{}, totalFree{};
        ASSERT_TRUE(CeGetDiskFreeSpaceEx(r.path, &available, &total, &totalFree));
        // Shifting by 20 turns MB into bytes: 256 << 20 = 268435456.
        EXPECT_EQ(r.totalMb << 20, total.QuadPart);
        EXPECT_EQ(r.freeMb << 20, totalFree.QuadPart);
        // The free space open to the caller is expected to equal the total free space.
        EXPECT_EQ(r.freeMb << 20, available.QuadPart);
    }

    // Each card's state sits in its own section under StorageCards. Setting Readable to 0 makes
    // the query for that card fail.
    device::Section(L"StorageCards\\Storage Card").WriteDword(L"Readable", 0);
    ULARGE_INTEGER total{};
    EXPECT_FALSE(CeGetDiskFreeSpaceEx(L"\\Storage Card", nullptr, &total, nullptr));
}

// Cards are added out of name order but are expected back in name order. A card added without
// attributes is reported as DIRECTORY | TEMPORARY. A card given FILE_ATTRIBUTE_DIRECTORY is
// reported with just that.
TEST(StandInStorage, FlashCardsAreEnumeratedInNameOrder) {
    device::RemoveStorageCards();
    CeFindData found{};
    // The last error is cleared first, so ERROR_NO_MORE_FILES can only come from
    // FindFirstFlashCard.
    SetLastError(0);
    EXPECT_EQ(INVALID_HANDLE_VALUE, FindFirstFlashCard(&found));
    EXPECT_EQ(static_cast<DWORD>(ERROR_NO_MORE_FILES), GetLastError());

    device::AddStorageCard(L"Storage Card2", 512, 10, FILE_ATTRIBUTE_DIRECTORY);
    device::AddStorageCard(L"Storage Card", 1024, 20);
    raii::UniqueHandle search(FindFirstFlashCard(&found));
    ASSERT_TRUE(search);
    EXPECT_STREQ(L"Storage Card", found.cFileName);
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_TEMPORARY),
              found.dwFileAttributes);
    ASSERT_TRUE(FindNextFlashCard(search.get(), &found));
    EXPECT_STREQ(L"Storage Card2", found.cFileName);
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY), found.dwFileAttributes);
    EXPECT_FALSE(FindNextFlashCard(search.get(), &found));
    EXPECT_EQ(static_cast<DWORD>(ERROR_NO_MORE_FILES), GetLastError());
}

}  // namespace
