#pragma once
// The editing commands of the launcher's view: export and import of the settings, moving and
// deleting entries (also across the row-break markers that the details dialog shows between
// two icon rows), adding items through the item picker, and the first-run item list. The
// store steps of moves and deletes (on the store's own current index) are here too: only these
// commands use them. Everything runs on the thread that owns the view.
#include <windows.h>

class CWnd;
class ItemStore;
class LauncherView;

// The launcher's settings file: the key it holds, its extension and its type name.
constexpr wchar_t kLauncherSettingsRoot[] = L"HKEY_CURRENT_USER\\Software\\Movarin\\Launcher";
constexpr wchar_t kLauncherSettingsExtension[] = L"tgl";
constexpr wchar_t kLauncherSettingsDescription[] = L"Movarin Launcher";

// Store steps on the store's current index; each writes the slots it changed as they are
// stored now (which raises "cfgid") and answers 1, or 0 when the index does not allow the step.
// `saved`, when given, gets the save's result; after a failed save the store's list counts as
// out of step with what is stored (ItemStore::StoredListMoved).
int StoreMoveUp(ItemStore& store, HRESULT* saved = nullptr);
int StoreMoveDown(ItemStore& store, HRESULT* saved = nullptr);
// Removes and destroys the current item; the index steps back when it fell past the end.
// `removedSlot` gets the slot the item was stored in (-1 when none was written).
int StoreDelete(ItemStore& store, int* removedSlot = nullptr, HRESULT* saved = nullptr);

class ViewCommands {
public:
    explicit ViewCommands(LauncherView& view) : view_(view) {}

    // The details dialog's Export and Import with their messages; 1 on success. A
    // successful import reloads the view.
    int RunExport(HWND parent);
    int RunImport(HWND parent);

    // Swap the selected entry with the one above or below; an item moved over a break
    // marker changes rows only, two items are swapped in the store as well. 1 when done.
    // `saved` as for the store steps.
    int MoveUp(HRESULT* saved = nullptr);
    int MoveDown(HRESULT* saved = nullptr);
    // Deletes the selected entry: a break marker joins its two rows, an item goes from the
    // store. 1 when done; `removedSlot` and `saved` as for StoreDelete.
    int DeleteSelected(int* removedSlot = nullptr, HRESULT* saved = nullptr);
    // Opens the item picker behind the selected item; 1 when the picker changed the list
    // (the view is then reloaded with its break markers).
    int AddItems(CWnd* parent);

    // The first-run list, unless the stored list holds an item of the user's (a list of the
    // setup item alone holds none); the view is reloaded either way.
    // S_FALSE when the list holds items already; else what storing the default list answered.
    HRESULT CreateDefaultItemList();

    // The details dialog's list: break markers after every icon row but the last (only with
    // "Lines" 2 or more), every entry's index set to its position first.
    void InsertRowBreaks();
    // Rows from the break markers in the list, and "Lines" from their number; the markers
    // stay in the list. S_OK, or the failed write of "Lines".
    HRESULT RowsFromBreaks();
    void RemoveBreaks();
    // Moves the first item of the next row into row `row`; 1 when done.
    int GrowRow(int row);

private:
    // The shared half of MoveUp and MoveDown: swaps the entries at `upper` and upper + 1.
    int SwapWithNext(int upper, int newSelection, int (*storeStep)(ItemStore&, HRESULT*),
                     int storeIndex, HRESULT* saved);
    void ForgetLines();

    LauncherView& view_;
};
