// What the task manager's options dialog costs on the task manager's own model over the
// registered task services (Procwatch), as ratios to the same dialog with 2 programs hidden in
// the exclusion list, measured in the same run: with 1,000 hidden, from DoModal until the
// dialog shows; with 10,000 hidden, from DoModal until every program is in the list and the
// list, scrolled to its end, shows the last one's name, as a person scrolling there reads it.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench_support.h"
#include "dialog_snapshot.h"
#include "message_pump.h"
#include "modal_seam.h"
#include "procwatch_registration.h"
#include "owners/raii.h"
#include "stopwatch.h"
#include "task_dialog_ids.h"
#include "task_manager_model.h"
#include "task_options_dialog.h"
#include "task_panel_model.h"

namespace {

constexpr wchar_t kExclusionKey[] = L"Software\\Movarin\\TaskManagerExcludeList";
constexpr int kFew = 2;
constexpr int kMany = 1000;
constexpr int kMost = 10000;
constexpr int kRounds = 5;

// False when the list could not be written whole: the figures would then measure another list.
bool WriteExclusionList(int programs) {
    RegDeleteTreeW(HKEY_CURRENT_USER, kExclusionKey);  // absent before the first opening
    HKEY created = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kExclusionKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &created, nullptr) != ERROR_SUCCESS)
        return false;
    raii::UniqueHKey key(created);
    for (int i = 0; i < programs; ++i) {
        const std::wstring name = L"hidden" + std::to_wstring(i) + L".exe";
        const DWORD hidden = 0;
        if (RegSetValueExW(key.get(), name.c_str(), 0, REG_DWORD,
                           reinterpret_cast<const BYTE*>(&hidden),
                           sizeof(hidden)) != ERROR_SUCCESS)
            return false;
    }
    return true;
}

struct Opening {
    Stopwatch shown;   // DoModal until the dialog shows
    Stopwatch listed;  // until every row is in the list and the last one shows its name
    Stopwatch end;     // the list scrolled to its end until the last row's name is read
    int rows = 0;
    bool lastNamed = true;  // every opening's last row showed a program the bench stored
};

// The names of the programs the bench stores.
bool IsStoredName(const std::wstring& text) {
    return text.size() > 10 && text.compare(0, 6, L"hidden") == 0 &&
           text.compare(text.size() - 4, 4, L".exe") == 0;
}

// One opening of the dialog on a fresh model over `programs` hidden programs.
bool OpenOnce(int programs, Opening& opening) {
    if (!WriteExclusionList(programs)) {
        std::printf("the exclusion list of %d programs could not be written\n", programs);
        return false;
    }
    std::unique_ptr<TaskPanelModel> model = MakeTaskManagerModel();
    TaskOptionsDialog dialog(model->Options());
    Stopwatch listed;
    fw::SetModalDialogHook([&](HWND d) {
        opening.shown.Stop();
        HWND list = GetDlgItem(d, IDC_TASK_EXCLUDED);
        // Looked at after every message: the icons' slices follow the rows' without a pause,
        // and a pump that empties the queue first would time them too.
        PumpEachUntil(600000, [&] { return ListView_GetItemCount(list) >= programs; });
        // The person scrolls to the end and reads the last row, which the list asks for as
        // it draws it.
        opening.end.Start();
        const int last = ListView_GetItemCount(list) - 1;
        ListView_EnsureVisible(list, last, FALSE);
        UpdateWindow(list);
        wchar_t text[64] = {};
        ListView_GetItemText(list, last, 0, text, 64);
        opening.end.Stop();
        opening.listed.Stop();
        opening.lastNamed &= IsStoredName(text);
        opening.rows = ListView_GetItemCount(list);
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    opening.shown.Start();
    opening.listed.Start();
    dialog.DoModal();
    fw::SetModalDialogHook(nullptr);
    return true;
}

}  // namespace

int main() {
    raii::ComInit com(COINIT_APARTMENTTHREADED);
    if (!RegisterServices()) return 1;
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    Opening few, many, most;
    for (int round = 0; round < kRounds; ++round) {
        if (!OpenOnce(kFew, few) || !OpenOnce(kMany, many) || !OpenOnce(kMost, most)) return 1;
    }
    std::printf("Task manager options dialog: %d, %d and %d hidden programs, %d openings each\n",
                kFew, kMany, kMost, kRounds);
    std::printf("%-44s %10s %10s\n", "measure", "rows", "ms each");
    const struct {
        const char* name;
        const Opening& opening;
        const Stopwatch& watch;
    } rows[] = {
        {"shown, 2 hidden programs", few, few.shown},
        {"shown, 1,000 hidden programs", many, many.shown},
        {"every row listed, 2 hidden programs", few, few.listed},
        {"every row listed, 1,000 hidden programs", many, many.listed},
        {"every row listed, 10,000 hidden programs", most, most.listed},
        {"of which the last row shown, 2 hidden", few, few.end},
        {"of which the last row shown, 10,000 hidden", most, most.end},
    };
    for (const auto& row : rows)
        std::printf("%-44s %10d %10.1f\n", row.name, row.opening.rows, row.watch.Mean() / 1000);
    if (!few.lastNamed || !many.lastNamed || !most.lastNamed)
        std::printf("a list scrolled to its end did not show a stored program's name last\n");
    const double ratio = few.shown.Mean() > 0 ? many.shown.Mean() / few.shown.Mean() : 0;
    std::printf("\nshown with 1,000 hidden programs: %.2f times with 2 (goal at most 2): %s\n",
                ratio, Verdict(ratio > 0 && ratio <= 2 && many.rows == kMany));
    const double listing = few.listed.Mean() > 0 ? most.listed.Mean() / few.listed.Mean() : 0;
    std::printf("every row listed with 10,000 hidden programs: %.2f times with 2 (goal at most 3): "
                "%s\n",
                listing,
                Verdict(listing > 0 && listing <= 3 && most.rows == kMost && most.lastNamed));
    return 0;
}
