// How long the dialer's image picker takes to show when the folder it opens on holds 3,000
// pictures, against the same folder holding 30, measured in the same run (the floor): from
// DoModal to the dialog shown with both lists drawn. A person waits for the rows in view, not
// for the rows in the folder.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>

#include "bench_support.h"
#include "dialer_dialog_ids.h"
#include "image_picker.h"
#include "modal_seam.h"
#include "owners/raii.h"
#include "translation.h"

namespace {

constexpr TranslationEntry kNoTexts[] = {{0, 0, 1, L"", L""}};

constexpr int kFew = 30;
constexpr int kMany = 3000;
constexpr int kRounds = 5;
// The device's root, where the picker opens.
constexpr wchar_t kRoot[] = L"C:\\";

// Pictures picture<i> of three types, up to `count` in all.
bool MakePictures(int from, int count) {
    const wchar_t* const kTypes[] = {L".jpg", L".GIF", L".bmp"};
    for (int i = from; i < count; ++i) {
        const std::wstring path =
            std::wstring(kRoot) + L"picture" + std::to_wstring(i) + kTypes[i % 3];
        raii::UniqueHandle file(
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        if (!file) return false;
    }
    return true;
}

struct Opening {
    Stopwatch shown;
    int rows = 0;
};

// One opening of the picker, timed when `timed`: to the dialog and its lists drawn.
void Open(Opening* opening, bool timed) {
    fw::SetModalDialogHook([&](HWND dialog) {
        UpdateWindow(dialog);
        for (int id : {IDC_PICK_FOLDERS, IDC_PICK_FILES}) UpdateWindow(GetDlgItem(dialog, id));
        if (timed) opening->shown.Stop();
        opening->rows = ListView_GetItemCount(GetDlgItem(dialog, IDC_PICK_FILES));
        SettleDialog(dialog);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    CDialogPickImage picker(nullptr);
    if (timed) opening->shown.Start();
    picker.DoModal();
    fw::SetModalDialogHook(nullptr);
}

void Measure(Opening* opening) {
    Open(opening, false);  // the first opening loads what every later one finds loaded
    for (int round = 0; round < kRounds; ++round) Open(opening, true);
}

}  // namespace

extern const TranslationTable gTranslationTable = EnglishInEveryRow(kNoTexts);

int main() {
    raii::ComInit com(COINIT_APARTMENTTHREADED);
    Opening few, many;
    if (!MakePictures(0, kFew)) {
        std::printf("the pictures could not be made\n");
        return 1;
    }
    Measure(&few);
    if (!MakePictures(kFew, kMany)) {
        std::printf("the pictures could not be made\n");
        return 1;
    }
    Measure(&many);
    if (few.shown.Count() == 0 || many.shown.Count() == 0) {
        std::printf("the image picker did not show\n");
        return 1;
    }

    const double floor = few.shown.Mean();
    const double shown = many.shown.Mean();
    std::printf("Dialer image picker opened on a folder of %d pictures, from DoModal to the\n"
                "dialog and its lists drawn, against the same folder holding %d (the floor).\n\n",
                kMany, kFew);
    std::printf("%-44s %8s %12s %10s\n", "measure", "runs", "us each", "x floor");
    std::printf("%-44s %8d %12.1f %10.2f\n", "30 pictures, shown (floor)", few.shown.Count(),
                floor, 1.0);
    std::printf("%-44s %8d %12.1f %10.2f\n", "3000 pictures, shown", many.shown.Count(), shown,
                shown / floor);
    std::printf("\nrows listed: %d and %d\n", few.rows, many.rows);
    const bool met = few.rows == kFew && many.rows == kMany && shown <= 3.0 * floor;
    std::printf("opening: %.2f floors (goal at most 3): %s\n", shown / floor, Verdict(met));
    return 0;
}
