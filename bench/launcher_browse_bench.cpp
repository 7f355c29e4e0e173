// How long the launcher's file browser takes to list a folder of 2,000 program files: a tap on
// the folder's row, from the tap to the file list drawn with the icons of its rows on screen,
// against 2,000 insertions into the same list with drawing off, measured in the same run (the
// floor).
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>

#include "bench_support.h"
#include "current_folder.h"
#include "dialog_ids.h"
#include "file_browser_dialog.h"
#include "list_refill_watch.h"
#include "modal_seam.h"
#include "owners/raii.h"
#include "translation.h"

namespace {

constexpr TranslationEntry kNoTexts[] = {{0, 0, 1, L"", L""}};

constexpr int kFiles = 2000;
constexpr int kFloorRounds = 5;
constexpr int kListRounds = 3;
constexpr wchar_t kFolder[] = L"C:\\BrowseBench";
constexpr wchar_t kFolderRow[] = L"BrowseBench";

bool MakeFolder() {
    CreateDirectoryW(kFolder, nullptr);
    for (int i = 0; i < kFiles; ++i) {
        const std::wstring path = std::wstring(kFolder) + L"\\program" + std::to_wstring(i) + L".exe";
        raii::UniqueHandle file(
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        if (!file) return false;
    }
    return true;
}

int FindRow(HWND list, const wchar_t* text) {
    LVFINDINFOW find = {};
    find.flags = LVFI_STRING;
    find.psz = text;
    return ListView_FindItem(list, -1, &find);
}

// A tap on a row of the folder list: the row becomes selected and the list tells the dialog.
void TapFolder(HWND dialog, const wchar_t* text) {
    HWND list = GetDlgItem(dialog, IDC_BROWSE_FOLDERS);
    const int row = FindRow(list, text);
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    NMITEMACTIVATE click = {};
    click.hdr = {list, static_cast<UINT_PTR>(IDC_BROWSE_FOLDERS), static_cast<UINT>(NM_CLICK)};
    click.iItem = row;
    SendMessageW(dialog, WM_NOTIFY, IDC_BROWSE_FOLDERS, reinterpret_cast<LPARAM>(&click));
}

struct Results {
    Stopwatch listing;
    double floorTotal = 0;
    int floors = 0;
    int rows = 0;
};

void Measure(HWND dialog, Results* results) {
    HWND files = GetDlgItem(dialog, IDC_BROWSE_FILES);
    SettleDialog(dialog);
    for (int round = 0; round < kListRounds; ++round) {
        // From the root, where the folder is a row, into the folder and its list drawn.
        TapFolder(dialog, L"..");
        SettleDialog(dialog);
        results->listing.Start();
        TapFolder(dialog, kFolderRow);
        UpdateWindow(files);
        results->listing.Stop();
        results->rows = ListView_GetItemCount(files);
        SettleDialog(dialog);
    }
    // The floor: as many rows inserted into the same list with its drawing off.
    for (int round = 0; round < kFloorRounds; ++round) {
        results->floorTotal += InsertRowsWithoutDrawing(files, kFiles);
        ++results->floors;
        SettleDialog(dialog);
    }
}

}  // namespace

extern const TranslationTable gTranslationTable = EnglishInEveryRow(kNoTexts);

int main() {
    raii::ComInit com(COINIT_APARTMENTTHREADED);
    if (!RunFromTheProgramsFolder() || !MakeFolder()) {
        std::printf("the folder of %d program files could not be made\n", kFiles);
        return 1;
    }
    Results results;
    fw::SetModalDialogHook([&](HWND dialog) {
        TapFolder(dialog, kFolderRow);
        Measure(dialog, &results);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    CMovarinBrowseDlg browser;
    browser.SetFilter(kFilterPrograms);
    browser.DoModal();
    fw::SetModalDialogHook(nullptr);
    if (results.floors == 0 || results.listing.Count() == 0) {
        std::printf("the file browser did not list the folder\n");
        return 1;
    }

    const double floor = results.floorTotal / results.floors;
    const double listing = results.listing.Mean();
    std::printf("Launcher file browser, a folder of %d program files: a tap on its row to the\n"
                "file list drawn, against %d insertions into the same list with drawing off\n"
                "(the floor).\n\n",
                kFiles, kFiles);
    std::printf("%-44s %8s %12s %10s\n", "measure", "runs", "us each", "x floor");
    std::printf("%-44s %8d %12.1f %10.2f\n", "2000 insertions, drawing off (floor)",
                results.floors, floor, 1.0);
    std::printf("%-44s %8d %12.1f %10.2f\n", "the folder listed and drawn",
                results.listing.Count(), listing, listing / floor);
    std::printf("\nrows listed: %d\n", results.rows);
    const bool met = results.rows == kFiles && listing <= 3.0 * floor;
    std::printf("listing: %.2f floors (goal at most 3): %s\n", listing / floor,
                Verdict(met));
    return 0;
}
