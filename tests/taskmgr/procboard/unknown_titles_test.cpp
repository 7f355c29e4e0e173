// The panel object on the task manager's own model over the task services as installed, driven
// as the home screen drives it, while programs run whose window titles no shortcut of the phone
// names: the services' name cache knows none of them. Once its program scan has ended the
// panel settles, and an idle second costs it one refresh.
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "installed_services_panel.h"
#include "services_client.h"

namespace {

// Windows of unknown titles over a few programs: as the cache gives none of them an icon
// path, each is a program cell of its own.
constexpr int kPrograms = 4;
constexpr int kWindowsEach = 6;
constexpr DWORD kFirstScanMs = 30000;
// What the panel may take to settle after the first scan: one more scan for the titles asked
// while the first ran, and the icons asked again after each scan, one a frame. Generous, for
// a machine that other work keeps busy: a third scan ends the wait at once.
constexpr DWORD kSettleMs = 60000;
constexpr int kQuietSeconds = 3;

class UnknownTitlesTest : public InstalledServicesPanel {
protected:
    void SetUp() override {
        InstalledServicesPanel::SetUp();
        if (HasFatalFailure()) return;
        // A services object of the test's own tells whether the program scan runs.
        ASSERT_EQ(S_OK, CreateTaskServices(probe_.put()));
    }
    void TearDown() override {
        probe_.reset();
        InstalledServicesPanel::TearDown();
    }

    // The home screen for `ms`: a timer event at the period the panel asked for last and a
    // paint after each invalidation. Counts them, and the program scans that start.
    void Host(DWORD ms) {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < ms) {
            NoteScan();
            const LONG wait = static_cast<LONG>(due_ - GetTickCount());
            if (wait > 0) {
                Sleep(wait < 5 ? wait : 5);
                continue;
            }
            site.Clear();
            Send(kHomeEventTimer);
            ++timers_;
            if (!site.invalidates.empty()) {
                PaintAll();
                ++paints_;
            }
            if (!site.timers.empty()) period_ = site.timers.back();
            due_ = GetTickCount() + period_;
        }
    }
    void NoteScan() {
        long running = 0;
        probe_->get_IsIconInProgress(&running);
        if (running && !scanning_) ++scans_;
        scanning_ = running != 0;
    }

    raii::ComPtr<IMTaskServices3> probe_;
    int timers_ = 0, paints_ = 0, scans_ = 0;
    bool scanning_ = false;
    DWORD period_ = 0;
    DWORD due_ = GetTickCount();
};

// The cache used to record one missing title per scan and to start the next scan at the next
// title, while the icons answered during each scan were dropped after it and asked again: with
// 24 such windows the panel ran bursts of refreshes and paints, scan after scan, for half a
// minute and more.
TEST_F(UnknownTitlesTest, TheIdlePanelSettlesOnceTheScanHasEnded) {
    const auto programs =
        testprog::StartProgramsWithWindows(kPrograms * kWindowsEach, kPrograms, L"Unknown");
    ASSERT_FALSE(programs.empty());
    Adopt(new MovarinTaskManagerHome);
    UseSite();
    PaintAll();  // the first start

    // The panel's first refresh starts the program scan. The one more scan that the first
    // miss after it starts may follow within the same slice of hosting, or so soon after the
    // first's end that the probe sees them as one: the count may fall short, never over.
    for (DWORD waited = 0; waited < kFirstScanMs && (scans_ == 0 || scanning_); waited += 100)
        Host(100);
    ASSERT_GE(scans_, 1);
    ASSERT_FALSE(scanning_) << "the first scan ends";

    // Quiet: a second without a scan, with at most two timer events and two paints.
    int quiet = 0;
    const DWORD settling = GetTickCount();
    while (quiet < kQuietSeconds && GetTickCount() - settling < kSettleMs && scans_ <= 2) {
        const int timers = timers_, paints = paints_, scans = scans_;
        Host(1000);
        const bool idle = timers_ - timers <= 2 && paints_ - paints <= 2 && scans_ == scans &&
                          !scanning_;
        quiet = idle ? quiet + 1 : 0;
    }
    EXPECT_LE(scans_, 2) << "the first scan, and one for every title asked while it ran";
    EXPECT_EQ(kQuietSeconds, quiet) << "idle seconds in a row, within "
                                    << kSettleMs / 1000 << " s of the first scan's end";
    PaintAll();
    // Each cell shows its icon again, at least a 16-pixel square of it.
    EXPECT_GE(IconPixels(), kPrograms * kWindowsEach * 16 * 16) << "the programs' icons";
}

}  // namespace
