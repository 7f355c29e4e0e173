// How much painting the speed dialer's rows costs, as a multiple of one AlphaBlend of the same
// surface measured in the same run: 12 contact cells with photos and frames, 48 pixels, in
// three rows of four painted into 240 x 156. The photos are decoded when they are set; the
// measured paints must decode nothing. Then the panel object's paints, frames and idle ticks
// over the same photos (dialer_panel_bench.cpp).
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "blender_reference.h"
#include "contact_entry.h"
#include "dialer_panel_bench.h"
#include "dialer_picture_bench.h"
#include "device_state/device_state.h"
#include "screen/imaging.h"
#include "platform_type.h"
#include "owners/raii.h"
#include "speed_dial_grid.h"
#include "speed_dial_row.h"
#include "translation.h"

namespace {

// The painted rows show no translated text.
constexpr TranslationEntry kNoTexts[] = {{0, 0, 1, L"", L""}};

constexpr int kWidth = 240;
constexpr int kHeight = 156;
constexpr int kRows = 3;
constexpr int kPerRow = 4;
constexpr int kIconSize = 48;
constexpr int kGap = 4;
constexpr int kRounds = 10;
constexpr int kBlendsPerRound = 50;
constexpr int kPaintsPerRound = 50;

constexpr wchar_t kSettingsPath[] = L"Software\\Movarin\\Dialer";

// A 24-bit photo of 64 x 48 in two colours, written to the temporary folder.
std::wstring WritePhoto(int index) {
    const int width = 64, height = 48, stride = width * 3;
    std::vector<BYTE> file(54 + stride * height, 0);
    auto put32 = [&](size_t at, DWORD v) { memcpy(&file[at], &v, 4); };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, DWORD(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* p = &file[54 + y * stride + x * 3];
            p[0] = BYTE(40 + index * 17);
            p[1] = BYTE(y < height / 2 ? 200 : 90);
            p[2] = BYTE(x * 4);
        }
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring path =
        std::wstring(temp) + L"dialer-bench-" + std::to_wstring(index) + L".bmp";
    HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(out, file.data(), DWORD(file.size()), &written, nullptr);
    CloseHandle(out);
    return path;
}

// The rows as the grid lays them: each row's cells at y + GapY / 2.
void PaintRows(SpeedDialGrid& grid, HDC dc) {
    int y = 0;
    for (int r = 0; r < grid.RowListSize(); ++r) {
        SpeedDialRow* row = grid.RowAt(r);
        row->PaintBuffered(dc, 0, y + kGap / 2, kWidth, y + kGap / 2 + kIconSize, false);
        y += kGap + kIconSize;
    }
}

}  // namespace

extern const TranslationTable gTranslationTable = EnglishInEveryRow(kNoTexts);

int main() {
    raii::ComInit com(COINIT_APARTMENTTHREADED);
    device::WriteString(L"PlatformType", L"PocketPC");
    platform_type_internal::ResetCaches();
    const SettingsWriter settings(kSettingsPath);
    for (int row = 1; row <= kRows; ++row) settings.RowLayout(row, kIconSize, kGap);

    SpeedDialGrid grid;
    std::vector<std::wstring> photos;
    const LONG beforeFirst = CeImagingDecodeCount();
    for (int i = 0; i < kRows * kPerRow; ++i) {
        auto entry = std::make_unique<ContactEntry>(&grid);
        entry->SetContactId(DWORD(100 + i));
        entry->SetName(L"Contact " + std::to_wstring(i));
        photos.push_back(WritePhoto(i));
        // Loaded for the whole cell, as the dialogs set a picture.
        entry->SetImageFile(photos.back(), 0, 0, kIconSize, kIconSize);
        grid.AppendEntry(std::move(entry));
    }
    for (int r = 0; r < kRows; ++r) {
        auto row = std::make_unique<SpeedDialRow>(&grid, r + 1);
        row->SetRange(r * kPerRow, kPerRow);
        grid.AppendRow(std::move(row));
    }

    PixelSurface panel(kWidth, kHeight);
    panel.FillPixels(kHostBackground);
    PaintRows(grid, panel.dc());
    const LONG firstDecodes = CeImagingDecodeCount() - beforeFirst;

    AlphaBlender blender;
    if (!blender.Available()) {
        std::printf("AlphaBlend is not available\n");
        return 1;
    }
    ReferenceBlend reference(kWidth, kHeight, BlendThrough(blender));

    const LONG beforeMeasured = CeImagingDecodeCount();
    Stopwatch blendWatch, paintWatch;
    for (int round = 0; round < kRounds; ++round) {
        reference.Run(kBlendsPerRound, blendWatch);
        for (int i = 0; i < kPaintsPerRound; ++i) {
            panel.FillPixels(kHostBackground);
            paintWatch.Start();
            PaintRows(grid, panel.dc());
            GdiFlush();
            paintWatch.Stop();
        }
    }
    const LONG measuredDecodes = CeImagingDecodeCount() - beforeMeasured;

    const double blend = blendWatch.Mean(), paint = paintWatch.Mean();
    std::printf("Dialer row paint costs: %d cells of %d px with photos and frames in %d rows\n"
                "of %d, painted into %dx%d through the rows, against one AlphaBlend of that\n"
                "surface.\n\n",
                kRows * kPerRow, kIconSize, kRows, kPerRow, kWidth, kHeight);
    std::printf("%-44s %8s %10s %12s\n", "measure", "runs", "us each", "x blend");
    std::printf("%-44s %8d %10.1f %12.3f\n", "AlphaBlend of the surface (reference)",
                blendWatch.Count(), blend, 1.0);
    std::printf("%-44s %8d %10.1f %12.3f\n", "paint of the rows (photos decoded)",
                paintWatch.Count(), paint, paint / blend);
    std::printf("\nphotos decoded while set up and first painted: %ld; "
                "by the measured paints: %ld\n",
                long(firstDecodes), long(measuredDecodes));
    const bool met = paint <= 2.0 * blend && measuredDecodes == 0;
    std::printf("paint: %.2f blends (goal at most 2, decoding nothing): %s\n", paint / blend,
                Verdict(met));
    // Each part runs whether or not the one before could be measured.
    const bool panelRan = RunDialerPanelBench(photos);
    const bool picturesRan = RunDialerPictureBench();
    for (const std::wstring& photo : photos) DeleteFileW(photo.c_str());
    return panelRan && picturesRan ? 0 : 1;
}
