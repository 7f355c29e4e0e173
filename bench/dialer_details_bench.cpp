// How long the dialer's details list takes to fill again after a command, with 300 entries:
// the list's refill by Edit photo (from emptying the list view to its last row and its
// drawing turned back on, as a subclass of the list sees it) against 300 insertions into the
// same list with drawing off, measured in the same run (the floor); the whole command, with
// its nested dialog closed at once, beside them.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>

#include "bench_support.h"
#include "details_dialog.h"
#include "device_state/device_state.h"
#include "dialer_dialog_ids.h"
#include "list_refill_watch.h"
#include "modal_seam.h"
#include "platform_type.h"
#include "owners/raii.h"
#include "speed_dial_grid.h"
#include "translation.h"

namespace {

constexpr TranslationEntry kNoTexts[] = {{0, 0, 1, L"", L""}};

constexpr int kEntries = 300;
constexpr int kFloorRounds = 10;
constexpr int kCommandRounds = 3;

constexpr wchar_t kSettingsPath[] = L"Software\\Movarin\\Dialer";

void WriteValue(HKEY key, const std::wstring& name, DWORD value) {
    RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                   sizeof(value));
}

void WriteValue(HKEY key, const std::wstring& name, const std::wstring& text) {
    RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   DWORD((text.size() + 1) * sizeof(wchar_t)));
}

// The list as a run of the dialer stored it: kEntries contacts in one row.
bool StoreEntries() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return false;
    WriteValue(key, L"ContactNumber", DWORD(kEntries));
    WriteValue(key, L"Lines", DWORD(1));
    WriteValue(key, L"LanguageID", DWORD(1033));
    for (int i = 0; i < kEntries; ++i) {
        const std::wstring n = std::to_wstring(i);
        WriteValue(key, L"ContactID_" + n, DWORD(100 + i));
        WriteValue(key, L"ContactName_" + n, L"Contact " + n);
        WriteValue(key, L"ContactPhone_" + n, L"+44 20 7946 " + n);
    }
    RegCloseKey(key);
    return true;
}

struct Results {
    Stopwatch command;
    double floorTotal = 0, refillTotal = 0;
    int floors = 0, refills = 0;
    int refillRows = 0;
};

void Measure(HWND dialog, Results* results) {
    HWND list = GetDlgItem(dialog, IDC_DIALER_LIST);
    SettleDialog(dialog);

    // The floor: the same rows inserted into the same list with its drawing off.
    for (int round = 0; round < kFloorRounds; ++round) {
        results->floorTotal += InsertRowsWithoutDrawing(list, kEntries);
        ++results->floors;
        SettleDialog(dialog);
    }

    // Edit photo on the first entry: the list filled again around the nested dialog.
    ListRefillWatch watch(list);
    for (int round = 0; round < kCommandRounds; ++round) {
        ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        watch.Reset();
        results->command.Start();
        SendMessageW(dialog, WM_COMMAND, IDM_DIALER_EDIT_PHOTO, 0);
        results->command.Stop();
        if (watch.Seen()) {
            results->refillTotal += watch.Microseconds();
            ++results->refills;
            results->refillRows = watch.Rows();
        }
        SettleDialog(dialog);
    }
}

}  // namespace

extern const TranslationTable gTranslationTable = EnglishInEveryRow(kNoTexts);

int main() {
    raii::ComInit com(COINIT_APARTMENTTHREADED);
    device::WriteString(L"PlatformType", L"PocketPC");
    platform_type_internal::ResetCaches();
    if (!StoreEntries()) {
        std::printf("the dialer's settings key could not be written\n");
        return 1;
    }
    SpeedDialGrid grid;
    grid.Load();

    Results results;
    int shown = 0;
    fw::SetModalDialogHook([&](HWND dialog) {
        // The details first; the display-as dialog of each Edit photo closes at once.
        if (++shown == 1) Measure(dialog, &results);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    CMovarinDialerOptionsDlg(grid).DoModal();
    fw::SetModalDialogHook(nullptr);
    if (results.refills == 0 || results.floors == 0) {
        std::printf("the details dialog did not fill its list again\n");
        return 1;
    }

    const double floor = results.floorTotal / results.floors;
    const double refill = results.refillTotal / results.refills;
    const double command = results.command.Mean();
    std::printf("Dialer details list with %d entries: the list filled again by Edit photo,\n"
                "against %d insertions into the same list with drawing off (the floor).\n\n",
                kEntries, kEntries);
    std::printf("%-44s %8s %12s %10s\n", "measure", "runs", "us each", "x floor");
    std::printf("%-44s %8d %12.1f %10.2f\n", "300 insertions, drawing off (floor)",
                results.floors, floor, 1.0);
    std::printf("%-44s %8d %12.1f %10.2f\n", "the list's refill of Edit photo", results.refills,
                refill, refill / floor);
    std::printf("%-44s %8d %12.1f %10.2f\n", "the whole command (nested dialog closed)",
                results.command.Count(), command, command / floor);
    std::printf("\nrows the refill inserted: %d\n", results.refillRows);
    const bool met = refill <= 2.0 * floor;
    std::printf("refill: %.2f floors (goal at most 2): %s\n", refill / floor,
                Verdict(met));
    return 0;
}
