// A fresh MovarinDialerHome through a recording site, "Lines" 1 with five 40-pixel cells: its
// first paint (the list loaded and the rows drawn) with every cell on one 4096 x 4096 PNG,
// against the same first paint with no pictures. A new picture file each round, so that no
// round finds the last one decoded; between rounds the decodes are let end. A first paint is
// one short call, which a busy machine may preempt once: each figure is the median of its
// rounds.
//
// The home screen's thread comes to a paint from its message loop's wait: the round writes its
// picture first and waits before it paints, so that both paints start alike, after a rest
// (docs/benchmarks.md says what a wait and the work before a call cost).
#include "dialer_picture_bench.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "cell_pictures.h"
#include "dialer_home.h"
#include "png_files.h"
#include "recording_site.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 60;
constexpr int kCells = 5;
constexpr int kRounds = 9;
// Long enough for the scheduler to treat this thread as one that waits, not one that computes.
constexpr DWORD kSettleMs = 300;
constexpr wchar_t kSettingsPath[] = L"Software\\Movarin\\Dialer";

void WriteList(const std::wstring& picture) {
    const SettingsWriter settings(kSettingsPath);
    settings.Dword(L"Lines", 1);
    settings.Dword(L"row1-IconSize", 40);
    settings.Dword(L"row1-GapX", 4);
    settings.Dword(L"row1-GapY", 4);
    settings.Dword(L"ContactNumber", kCells);
    for (int i = 0; i < kCells; ++i) {
        const std::wstring n = std::to_wstring(i);
        settings.Dword(L"ContactID_" + n, DWORD(100 + i));
        settings.String(L"ContactName_" + n, L"Contact " + n);
        settings.String(L"ContactImage_" + n, picture);
    }
}

// The first paint of a fresh panel object over the stored list, in microseconds.
double FirstPaint(PixelSurface& surface) {
    RecordingSite site;
    site.UseHomeColors();
    auto* object = new MovarinDialerHome();
    object->AddRef();
    raii::ComPtr<IHomePlugin> plugin;
    object->QueryInterface(__uuidof(IHomePlugin), plugin.put_void());
    object->Release();
    if (!plugin) return 0.0;
    plugin->SetSite(&site);
    surface.FillPixels(kHostBackground);
    Stopwatch watch;
    watch.Start();
    HomePluginEvent e =
        MakeHomePaintEvent(kHomeEventPaint, surface.dc(), RECT{0, 0, kWidth, kHeight}, TRUE);
    plugin->OnEvent(&e);
    GdiFlush();
    watch.Stop();
    plugin->SetSite(nullptr);
    return watch.Mean();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

}  // namespace

bool RunDialerPictureBench() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    PixelSurface surface(kWidth, kHeight);
    std::vector<double> plainRounds, picturedRounds, shownRounds;
    for (int round = 0; round < kRounds; ++round) {
        const std::wstring picture =
            std::wstring(temp) + L"dialer-bench-camera-" + std::to_wstring(round) + L".png";
        if (!WriteSolidPng(picture, 4096, 4096, RGB(0, 128, 255))) {
            std::printf("the picture could not be written\n");
            return false;
        }
        Sleep(kSettleMs);
        WriteList(L"");
        plainRounds.push_back(FirstPaint(surface));
        WriteList(picture);
        Stopwatch untilShown;
        untilShown.Start();
        picturedRounds.push_back(FirstPaint(surface));
        cell_pictures::WaitUntilIdle(120000);
        untilShown.Stop();
        shownRounds.push_back(untilShown.Mean());
        DeleteFileW(picture.c_str());
    }
    const double plain = Median(plainRounds);
    const double pictured = Median(picturedRounds);
    const double shown = Median(shownRounds);
    std::printf("\nDialer first paint with huge pictures: a fresh panel object, %d cells of 40 px\n"
                "on one 4096 x 4096 PNG, against %d cells without pictures (median of %d rounds).\n\n",
                kCells, kCells, kRounds);
    std::printf("%-46s %12s %12s\n", "measure", "us each", "x floor");
    std::printf("%-46s %12.1f %12.3f\n", "first paint, no pictures (floor)", plain, 1.0);
    std::printf("%-46s %12.1f %12.3f\n", "first paint, five cells on one huge picture",
                pictured, pictured / plain);
    std::printf("%-46s %12.1f %12.3f\n", "until the picture is decoded (information)", shown,
                shown / plain);
    const bool met = pictured <= 2.0 * plain;
    std::printf("\nfirst paint with huge pictures: %.2f times the floor (goal at most 2): %s\n",
                pictured / plain, Verdict(met));
    return true;
}
