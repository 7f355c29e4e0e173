// What the launcher's details dialog costs with a long item list: a Delete press (on the first,
// the middle and the last item) and a Move Up at 5,000 items against the same press at 20 items
// (the floor, measured in the same run), and the dialog's opening and closing beside them. A
// Delete moves every later slot up by one: its cost per slot moved is set against one write of a
// whole slot, measured in the same run. The dialog is run modally and driven by its buttons, as
// the user drives it; a first opening at 20 items, not counted, pays what any first opening pays.
#include <windows.h>

#include <algorithm>
#include <commctrl.h>

#include <cstdio>
#include <string>

#include "details_dialog.h"
#include "details_dialog_ids.h"
#include "device_state/device_state.h"
#include "item_store.h"
#include "launcher_item.h"
#include "launcher_view.h"
#include "modal_seam.h"
#include "platform_type.h"
#include "owners/raii.h"
#include "registry_calls.h"
#include "bench_support.h"
#include "stopwatch.h"

namespace {

constexpr int kSmall = 20;
constexpr int kLarge = 5000;
constexpr int kPresses = 5;

constexpr wchar_t kSettingsPath[] = L"Software\\Movarin\\Launcher";
// Where the floor's slots are written, away from the launcher's list.
constexpr wchar_t kScratchPath[] = L"Software\\MovarinBench\\slots";
constexpr int kSlotBatch = 20;

void WriteDword(const wchar_t* name, DWORD value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return;
    raii::UniqueHKey owned(key);
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

// `count` documents in one row, as the item picker stores a folder of them.
void StoreDocuments(int count) {
    ItemStore store;
    for (int i = 0; i < count; ++i) {
        const std::wstring name = L"letter" + std::to_wstring(10000 + i) + L".txt";
        store.Items().push_back(std::make_unique<LauncherItem>(
            kKindDocument, L"\\My Documents\\" + name, name, L"", L"", &store));
    }
    store.SaveItemList(true);
    WriteDword(L"Lines", 1);
}

void Settle(HWND dialog) {
    UpdateWindow(dialog);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// A person's press reaches the dialog from its message loop's wait: a short press, and the
// opening, come after a rest, so that those of both lists start alike, whatever work came
// before them (the 5,000 items just stored, the Deletes that moved thousands of slots); a first
// call into the Wine server after a wait or after work costs up to two milliseconds more than
// the calls after it (docs/benchmarks.md). The per-slot presses are long runs of writes,
// measured beside a floor of writes that meets the same state.
void Rest() { Sleep(300); }

void SelectRow(HWND dialog, int row) {
    HWND list = GetDlgItem(dialog, IDC_DETAILS_LIST);
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// A press's cost: the mean of its presses for the table, and the best of them for the goals,
// since on a shared machine the slower presses carry other programs' load.
struct Cost {
    double mean = 0;
    double best = 0;
    double bestOwn = 0;  // the best press outside its registry calls
};

struct Figures {
    double open = 0, close = 0;
    double openOwn = 0;  // the opening outside its registry calls
    long openCalls = 0;
    Cost deleteFirst, deleteMiddle, deleteLast, moveUp;
    // A Delete's microseconds per slot it moved up against one write of a slot, best of its
    // presses.
    double firstPerSlot = 0, middlePerSlot = 0;
    long deleteFirstCalls = 0, deleteLastCalls = 0;
};

// One write of a whole slot: an item saved over a slot that held another, every value of it
// new; the mean of a batch of writes, measured beside each Delete press so that both meet the
// same load.
double SlotWriteFloor() {
    static int round = 0;  // the two items take turns, so every value changes every time
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kScratchPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return 0;
    raii::UniqueHKey owned(key);
    ItemStore store;
    const bool odd = (round++ % 2) != 0;
    Stopwatch watch;
    for (int i = 0; i < kSlotBatch; ++i) {
        const std::wstring name =
            L"letter" + std::to_wstring(10000 + i) + (odd ? L".doc" : L".txt");
        LauncherItem item(odd ? kKindDocument : kKindCustomFile, L"\\My Documents\\" + name,
                          name, odd ? L"\\a.ico" : L"\\b.ico", odd ? L"-a" : L"-b", &store);
        item.SetAppId(odd ? 1 : 2);
        item.SetAppData(odd ? 3 : 4);
        watch.Start();
        const HRESULT saved = item.Save(key, i);
        watch.Stop();
        if (FAILED(saved)) return 0;
    }
    return watch.Mean();
}

// One press of `button` on `row` (a row of the list's count when negative: from its end),
// `kPresses` times, in microseconds. `perSlot`, when given, gets the best ratio of a press's
// microseconds per slot it moved (every item after the deleted one) to one write of a slot
// measured just before it.
Cost Press(HWND dialog, int button, int row, RegistryCallCount& registry, long* calls,
           double* perSlot = nullptr) {
    Stopwatch all;
    Cost cost;
    for (int i = 0; i < kPresses; ++i) {
        const int rows = ListView_GetItemCount(GetDlgItem(dialog, IDC_DETAILS_LIST));
        const int chosen = row >= 0 ? row : rows + row;
        const int moved = rows - chosen - 1;
        SelectRow(dialog, chosen);
        Settle(dialog);
        if (!perSlot) Rest();
        const double floor = perSlot ? SlotWriteFloor() : 0;
        registry.Reset();
        Stopwatch one;
        all.Start();
        one.Start();
        SendMessageW(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
        UpdateWindow(dialog);
        one.Stop();
        all.Stop();
        if (i == 0 && calls) *calls = registry.Count();
        const double own = one.Mean() - MicrosInCalls(registry.Calls());
        if (i == 0 || one.Mean() < cost.best) cost.best = one.Mean();
        if (i == 0 || own < cost.bestOwn) cost.bestOwn = own;
        const double ratio = moved > 0 && floor > 0 ? one.Mean() / moved / floor : 0;
        if (perSlot && (i == 0 || ratio < *perSlot)) *perSlot = ratio;
    }
    cost.mean = all.Mean();
    return cost;
}

Figures Measure(int items) {
    StoreDocuments(items);
    Figures f;
    LauncherView view;
    Stopwatch open, close;
    RegistryCallCount registry;
    registry.KeepCallsOfThisThread();
    fw::SetModalDialogHook([&](HWND dialog) {
        open.Stop();
        f.openOwn = open.Mean() - MicrosInCalls(registry.Calls());
        f.openCalls = registry.Count();
        Settle(dialog);
        // The last item's Deletes come first, while the list of 20 is still longer than the
        // dialog shows: at both counts the list scrolls, and its scroll bar follows each
        // Delete. Later, 10 items fit without one.
        f.deleteLast = Press(dialog, IDC_DETAILS_DELETE, -1, registry, &f.deleteLastCalls);
        f.moveUp = Press(dialog, IDC_DETAILS_UP, items / 2, registry, nullptr);
        f.deleteFirst =
            Press(dialog, IDC_DETAILS_DELETE, 0, registry, &f.deleteFirstCalls, &f.firstPerSlot);
        f.deleteMiddle =
            Press(dialog, IDC_DETAILS_DELETE, items / 2, registry, nullptr, &f.middlePerSlot);
        close.Start();
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Rest();
    registry.Reset();
    open.Start();
    CMovarinLauncherPropertiesDlg(&view).DoModal();
    close.Stop();
    fw::SetModalDialogHook(nullptr);
    f.open = open.Mean();
    f.close = close.Mean();
    return f;
}

void Row(const char* what, double small, double large, double floor) {
    std::printf("%-34s %12.0f %12.0f %10.2f\n", what, small, large, large / floor);
}

}  // namespace

int main() {
    raii::ComInit com(COINIT_APARTMENTTHREADED);
    device::WriteString(L"PlatformType", L"PocketPC");
    platform_type_internal::ResetCaches();
    WriteDword(L"LanguageID", 1033);

    SlotWriteFloor();  // the floor's slots made, so that its writes write values only
    Measure(kSmall);  // the first opening of the process, not counted
    const Figures small = Measure(kSmall);
    const Figures large = Measure(kLarge);
    const double slotWrite = SlotWriteFloor();
    if (small.deleteFirst.mean <= 0 || slotWrite <= 0 || large.firstPerSlot <= 0) {
        std::printf("the details dialog did not run\n");
        return 1;
    }
    std::printf("Launcher details dialog with %d documents against %d (the floor: the same\n"
                "press at %d items), microseconds, mean of %d presses.\n\n",
                kLarge, kSmall, kSmall, kPresses);
    std::printf("%-34s %12s %12s %10s\n", "measure", "20 items", "5000 items", "x floor");
    Row("Delete, first item", small.deleteFirst.mean, large.deleteFirst.mean,
        small.deleteFirst.mean);
    Row("Delete, middle item", small.deleteMiddle.mean, large.deleteMiddle.mean,
        small.deleteMiddle.mean);
    Row("Delete, last item", small.deleteLast.mean, large.deleteLast.mean, small.deleteLast.mean);
    Row("Move Up, middle item", small.moveUp.mean, large.moveUp.mean, small.moveUp.mean);
    Row("opening (to the first message)", small.open, large.open, small.open);
    Row("closing (left soft key)", small.close, large.close, small.close);
    std::printf("\nregistry calls of a Delete: first item %ld at 20, %ld at 5000; last item %ld "
                "at 20, %ld at 5000; of the opening %ld at 20, %ld at 5000\n",
                small.deleteFirstCalls, large.deleteFirstCalls, small.deleteLastCalls,
                large.deleteLastCalls, small.openCalls, large.openCalls);
    // Information: the dialog's own work, outside the registry calls, whose time swings with
    // the Wine server's load.
    std::printf("outside the registry calls: opening %.0f at 20, %.0f at 5000; Delete of the "
                "last item %.0f at 20, %.0f at 5000 (best press)\n",
                small.openOwn, large.openOwn, small.deleteLast.bestOwn, large.deleteLast.bestOwn);
    const double ratioOpen = large.open / small.open;
    const double ratioLast = large.deleteLast.best / small.deleteLast.best;
    const double slotFirst = large.firstPerSlot;
    const double slotMiddle = large.middlePerSlot;
    std::printf("Opening at 5000 against 20 (goal at most 3): %.2f %s\n", ratioOpen,
                Verdict(ratioOpen <= 3));
    std::printf("Delete of the last item at 5000 against 20, best of %d presses (goal at most "
                "3): %.2f %s\n",
                kPresses, ratioLast, Verdict(ratioLast <= 3));
    std::printf("Delete at 5000 per slot moved against one write of a slot (%.0f us now), best "
                "of %d presses (goal at most 2): first %.2f %s, middle %.2f %s\n",
                slotWrite, kPresses, slotFirst, Verdict(slotFirst <= 2), slotMiddle,
                Verdict(slotMiddle <= 2));
    return 0;
}
