// Choosing the storage card, measuring the main storage, and the storage monitor's sample.
#include "storage_monitor.h"
#include "storage_space.h"

#include "worker_test_support.h"

namespace {

class StorageWorker : public WorkerTest {};

// Each row starts from an empty card list and adds its cards in order. FindStorageCard must return
// the first card that is at least 63 MB, has the temporary attribute besides the directory one,
// and is readable. Path, free and total sizes all come from that card.
TEST_F(StorageWorker, TheFirstUsableCardIsChosen) {
    constexpr DWORD kDirOnly = FILE_ATTRIBUTE_DIRECTORY;
    struct Card {
        const wchar_t* name;
        DWORD totalMb, freeMb, attributes;
        bool readable;
    };
    constexpr DWORD kCard = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_TEMPORARY;
    struct Row {
        const char* what;
        std::vector<Card> cards;
        const wchar_t* path;  // empty: none found
        int freeMb, totalMb;
    } rows[] = {
        {"no card", {}, L"", 0, 0},
        {"a 62 MB card is too small, 63 MB will do",
         {{L"A Small", 62, 10, kCard, true}, {L"B Card", 63, 5, kCard, true}}, L"B Card", 5, 63},
        {"a plain folder is no card",
         {{L"A Folder", 1024, 100, kDirOnly, true}, {L"B Card", 2048, 1536, kCard, true}},
         L"B Card", 1536, 2048},
        {"an unreadable card is passed over",
         {{L"A Broken", 1024, 100, kCard, false}, {L"B Card", 128, 64, kCard, true}}, L"B Card", 64, 128},
        {"only unusable cards", {{L"A Small", 62, 10, kCard, true}}, L"", 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Removes the previous row's cards, so no row sees cards it did not add.
        device::RemoveStorageCards();
        for (const Card& c : r.cards) {
            device::AddStorageCard(c.name, c.totalMb, c.freeMb, c.attributes);
            if (!c.readable)
                device::Section(std::wstring(L"StorageCards\\") + c.name).WriteDword(L"Readable", 0);
        }
        // The starting values show whether the outputs are overwritten. A row with no card expects
        // the path to become empty, so the path is cleared even on failure. The sizes are checked
        // only when a card is expected.
        std::wstring path = L"stale";
        int freeMb = -1, totalMb = -1;
        // `*r.path != 0` is true only for a non-empty expected path, so the return value must say
        // whether a card was expected.
        EXPECT_EQ(*r.path != 0, FindStorageCard(path, freeMb, totalMb));
        EXPECT_EQ(r.path, path);
        if (*r.path) {
            EXPECT_EQ(r.freeMb, freeMb);
            EXPECT_EQ(r.totalMb, totalMb);
        }
    }
}

TEST_F(StorageWorker, MainStorageSpace) {
    device::SetMainStorage(256, 100);
    int freeMb = 0, totalMb = 0;
    ASSERT_TRUE(MainStorageSpace(freeMb, totalMb));
    EXPECT_EQ(100, freeMb);
    EXPECT_EQ(256, totalMb);
    device::Section(L"MainStorage").WriteDword(L"Readable", 0);
    EXPECT_FALSE(MainStorageSpace(freeMb, totalMb));
}

// Before Start the monitor reports itself stopped and has no sample; polling then runs on its own
// thread.
TEST_F(StorageWorker, MonitorKeepsASampleAndClearsItAfterRepeatedFailures) {
    device::AddStorageCard(L"Storage Card", 2048, 1536);
    StorageMonitor monitor(StorageMonitor::kStorageCard);
    EXPECT_TRUE(monitor.Stopped());
    EXPECT_FALSE(monitor.Valid());

    monitor.Start();
    EXPECT_FALSE(monitor.Stopped());
    ASSERT_TRUE(WaitFor([&] { return monitor.Valid(); }));
    EXPECT_EQ(1536, monitor.FreeMb());
    EXPECT_EQ(2048, monitor.TotalMb());

    device::Section card(L"StorageCards\\Storage Card");
    card.WriteDword(L"FreeMB", 1000);
    // A new free size shows up without a restart, so the monitor keeps polling rather than
    // sampling once.
    ASSERT_TRUE(WaitFor([&] { return monitor.FreeMb() == 1000; }));

    // Failed polls keep the last sample up to three times, then clear it.
    card.WriteDword(L"Readable", 0);
    ASSERT_TRUE(WaitFor([&] { return monitor.FailureCount() >= 1; }));
    EXPECT_TRUE(monitor.Valid());
    ASSERT_TRUE(WaitFor([&] { return !monitor.Valid(); }));
    EXPECT_EQ(0, monitor.FreeMb());
    EXPECT_EQ(0, monitor.TotalMb());
    // A successful poll after the clearing brings the sample back and resets the failure count to
    // 0.
    card.WriteDword(L"Readable", 1);
    ASSERT_TRUE(WaitFor([&] { return monitor.Valid(); }));
    EXPECT_EQ(0, monitor.FailureCount());

    // Stopping also drops the sample: Valid turns false and the sizes read 0.
    monitor.Stop();
    EXPECT_TRUE(monitor.Stopped());
    EXPECT_FALSE(monitor.Valid());
    EXPECT_EQ(0, monitor.FreeMb());
}

// Stop must return in under 1000 ms although polls are 2000 ms apart, so it has to wake the
// sleeping poller rather than wait out the interval.
TEST_F(StorageWorker, MonitorOfTheMainStorageStopsWithoutSittingOutItsInterval) {
    seams::SetWaitDivisor(1);  // the real 2000 ms between polls
    device::SetMainStorage(256, 100);
    StorageMonitor monitor(StorageMonitor::kMainStorage);
    monitor.Start();
    ASSERT_TRUE(WaitFor([&] { return monitor.Valid(); }));
    EXPECT_EQ(100, monitor.FreeMb());
    const DWORD start = GetTickCount();
    monitor.Stop();
    // The unsigned difference of tick counts stays correct even if GetTickCount wraps between the
    // two reads.
    EXPECT_LT(GetTickCount() - start, 1000u);
    // Started again, as a reading does after it found the monitor stopped.
    monitor.Start();
    EXPECT_TRUE(WaitFor([&] { return monitor.Valid(); }));
}

}  // namespace
