#include "view_commands.h"

#include <algorithm>
#include <string>
#include <utility>

#include "default_item_list.h"
#include "dialog_guard.h"
#include "exception.h"
#include "change_not_counted.h"
#include "details_dialog_ids.h"
#include "dialog_ids.h"
#include "item_picker_dialog.h"
#include "item_store.h"
#include "launcher_item.h"
#include "launcher_view.h"
#include "settings_file.h"
#include "test_hooks/test_seams.h"
#include "translation.h"

namespace {

constexpr UINT kTitleString = IDS_LAUNCHER_TITLE;
constexpr UINT kExportFailedString = IDS_EXPORT_FAILED;
constexpr UINT kExportDoneString = IDS_EXPORT_DONE;
constexpr UINT kImportFailedString = IDS_IMPORT_FAILED;
constexpr UINT kImportDoneString = IDS_IMPORT_DONE;
// The insertion point of AddItems looks this far past the selection for an item.
constexpr int kInsertionScanLimit = 100;

// The launcher's settings as a settings file would hold them, without the re-open guard's
// heartbeat (the open details dialog stamps it meanwhile): two snapshots differ when an import
// changed a setting. Empty when the settings cannot be read, which compares as changed.
std::wstring SettingsSnapshot(SettingsKey& settings) {
    std::wstring text;
    try {
        ExportKeyTree(settings, kLauncherSettingsRoot, text, true);
    } catch (const CException&) {
        // Dropped on purpose: an unreadable key counts as changed, so panels read it again.
        return std::wstring();
    }
    const DialogGuardValues& guard = GuardValuesOf(GuardedDialog::LauncherDetails);
    std::wstring kept;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        end = end == std::wstring::npos ? text.size() : end + 1;
        const std::wstring line = text.substr(start, end - start);
        const bool heartbeat = line.rfind(L"\"" + std::wstring(guard.hwndValue) + L"\"", 0) == 0 ||
                               line.rfind(L"\"" + std::wstring(guard.tickValue) + L"\"", 0) == 0;
        if (!heartbeat) kept += line;
        start = end;
    }
    return kept;
}

void Report(SettingsKey& key, UINT textId, const std::wstring& detail, UINT flags) {
    const std::wstring text = LoadTranslatedString(textId, &key) + detail;
    const std::wstring caption = LoadTranslatedString(kTitleString, &key);
    seams::ShowMessageBox(nullptr, text.c_str(), caption.c_str(), flags);
}

}  // namespace

namespace {

// A store step is done once the list changed; a save that failed leaves the list out of step
// with what is stored, so that the next look at the store reads it again.
int Saved(ItemStore& store, HRESULT result, HRESULT* saved) {
    if (FAILED(result)) store.ForgetStoredList();
    if (saved) *saved = result;
    return 1;
}

}  // namespace

int StoreMoveUp(ItemStore& store, HRESULT* saved) {
    ItemList& items = store.Items();
    const int at = store.CurrentIndex();
    if (at <= 0 || at >= int(items.size())) return 0;
    std::swap(items[at], items[at - 1]);
    store.SetCurrentIndex(at - 1);
    return Saved(store, store.SaveMove(at, at - 1), saved);
}

int StoreMoveDown(ItemStore& store, HRESULT* saved) {
    ItemList& items = store.Items();
    const int at = store.CurrentIndex();
    if (at < 0 || at >= int(items.size()) - 1) return 0;
    std::swap(items[at], items[at + 1]);
    store.SetCurrentIndex(at + 1);
    return Saved(store, store.SaveMove(at, at + 1), saved);
}

int StoreDelete(ItemStore& store, int* removedSlot, HRESULT* saved) {
    if (removedSlot) *removedSlot = -1;
    ItemList& items = store.Items();
    const int at = store.CurrentIndex();
    if (at < 0 || at >= int(items.size())) return 0;
    // Kept until its slot is written over: the save finds it by its values.
    std::unique_ptr<LauncherItem> removed = std::move(items[at]);
    items.erase(items.begin() + at);
    if (at >= int(items.size()) && at > 0) store.SetCurrentIndex(at - 1);
    // An empty slot in the list stands for nothing stored: the list is saved as it is.
    const HRESULT result =
        removed ? store.SaveRemoval(at, *removed, removedSlot) : store.SaveItemList(true);
    return Saved(store, result, saved);
}

int ViewCommands::RunExport(HWND parent) {
    ItemStore* store = view_.Store();
    std::wstring error;
    if (!ExportSettings(store->Settings(), parent, kLauncherSettingsRoot,
                        kLauncherSettingsExtension, kLauncherSettingsDescription, &error)) {
        // A cancelled file dialog leaves the text empty: not done, but no failure to tell.
        if (!error.empty()) Report(store->Settings(), kExportFailedString, error, MB_ICONHAND);
        return 0;
    }
    Report(store->Settings(), kExportDoneString, L"", 0);
    return 1;
}

int ViewCommands::RunImport(HWND parent) {
    ItemStore* store = view_.Store();
    const std::wstring before = SettingsSnapshot(store->Settings());
    std::wstring error;
    if (!ImportSettings(store->Settings(), parent, kLauncherSettingsRoot,
                        kLauncherSettingsExtension, kLauncherSettingsDescription, &error)) {
        if (!error.empty()) Report(store->Settings(), kImportFailedString, error, MB_ICONHAND);
        return 0;
    }
    // The file holds no "cfgid": running panels, the home screen's and the Today screen's, read
    // an import that changed anything once the counter moves, one step for the whole file.
    const std::wstring after = SettingsSnapshot(store->Settings());
    if (before.empty() || after != before) store->RaiseChangeCounter();
    Report(store->Settings(), kImportDoneString, L"", 0);
    // Imported all the same: a counter that could not be raised only keeps running panels on
    // the settings they showed, and the user is told so.
    TellChangeNotCounted(nullptr, LoadTranslatedString(kTitleString, &store->Settings()),
                         &store->Settings(), store->TakeChangeNotCounted());
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    view_.Rebuild();
    SetCursor(previous ? previous : LoadCursorW(nullptr, IDC_ARROW));
    return 1;
}

int ViewCommands::SwapWithNext(int upper, int newSelection,
                               int (*storeStep)(ItemStore&, HRESULT*), int storeIndex,
                               HRESULT* saved) {
    auto& entries = view_.items_;
    ViewEntry& p = *entries[upper];
    ViewEntry& q = *entries[upper + 1];
    if (p.isBreak && q.isBreak) return 0;
    view_.selection_ = newSelection;
    std::swap(entries[upper], entries[upper + 1]);
    // An item moved over a break marker only changes rows; the store order stays.
    if (p.isBreak || q.isBreak) return 1;
    ItemStore* store = view_.Store();
    store->SetCurrentIndex(storeIndex);
    if (!storeStep(*store, saved)) return 0;
    std::swap(p.index, q.index);
    return 1;
}

int ViewCommands::MoveUp(HRESULT* saved) {
    if (saved) *saved = S_OK;
    const int s = view_.selection_;
    if (s <= 0 || s >= view_.ItemCount()) return 0;
    return SwapWithNext(s - 1, s - 1, StoreMoveUp, view_.items_[s]->index, saved);
}

int ViewCommands::MoveDown(HRESULT* saved) {
    if (saved) *saved = S_OK;
    const int s = view_.selection_;
    if (s < 0 || s >= view_.ItemCount() - 1) return 0;
    return SwapWithNext(s, s + 1, StoreMoveDown, view_.items_[s]->index, saved);
}

int ViewCommands::DeleteSelected(int* removedSlot, HRESULT* saved) {
    if (removedSlot) *removedSlot = -1;
    if (saved) *saved = S_OK;
    auto& entries = view_.items_;
    const int s = view_.selection_;
    if (s < 0 || s >= int(entries.size())) return 0;
    if (entries[s]->isBreak) {
        entries.erase(entries.begin() + s);
        const HRESULT stored = RowsFromBreaks();
        if (saved) *saved = stored;
    } else {
        ItemStore* store = view_.Store();
        store->SetCurrentIndex(entries[s]->index);
        if (!StoreDelete(*store, removedSlot, saved)) return 0;
        // The entry pointed at the item just destroyed.
        entries.erase(entries.begin() + s);
        for (int i = s; i < int(entries.size()); ++i) {
            ViewEntry& entry = *entries[i];
            if (entry.isBreak) continue;
            if (entry.index < 1) break;
            --entry.index;
        }
    }
    if (s >= int(entries.size()) && s > 0) view_.selection_ = int(entries.size()) - 1;
    return 1;
}

int ViewCommands::AddItems(CWnd* parent) {
    auto& entries = view_.items_;
    const int oldSelection = view_.selection_;
    int insertAt = 0;
    if (oldSelection >= 0 && oldSelection < int(entries.size())) {
        for (int i = oldSelection; i < int(entries.size()) && i < oldSelection + kInsertionScanLimit;
             ++i) {
            if (!entries[i]->isBreak) {
                insertAt = entries[i]->index;
                break;
            }
        }
    }

    ItemStore* store = view_.Store();
    store->SetCurrentIndex(insertAt);
    bool storedChange = false;
    if (!OpenItemPicker(*store, parent, &storedChange)) return 0;

    // The picker put new items behind the insertion point; the row holding that point takes
    // one more, so that the rows below keep their items. Only once the picker stored a change:
    // a picker closed with nothing changed leaves the rows as they are stored. The rows are
    // read as stored now, over the list as it was: another program may have moved a break
    // while the picker was open.
    if (storedChange) {
        RemoveBreaks();
        ForgetLines();
        view_.BuildRows();
        for (int r = 0; r < view_.RowListSize(); ++r) {
            IconRow& row = *view_.Row(r);
            if (row.First() + row.Count() > insertAt) {
                GrowRow(r);
                break;
            }
        }
        view_.SaveLineBreaks(0);
    }

    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    view_.Rebuild();
    InsertRowBreaks();
    view_.selection_ = std::min(oldSelection + 1, view_.ItemCount() - 1);
    SetCursor(previous ? previous : LoadCursorW(nullptr, IDC_ARROW));
    return 1;
}

int ViewCommands::GrowRow(int r) {
    IconRow* row = view_.Row(r);
    IconRow* next = view_.Row(r + 1);
    if (!row || !next || next->Count() < 1) return 0;
    row->SetRange(row->First(), row->Count() + 1);
    next->SetRange(next->First() + 1, next->Count() - 1);
    view_.SaveLineBreaks(0);
    return 1;
}

void ViewCommands::RemoveBreaks() {
    auto& entries = view_.items_;
    for (int i = int(entries.size()) - 1; i >= 0; --i)
        if (!entries[i] || entries[i]->isBreak) entries.erase(entries.begin() + i);
}

void ViewCommands::ForgetLines() { view_.lines_.reset(); }

void ViewCommands::InsertRowBreaks() {
    RemoveBreaks();
    auto& entries = view_.items_;
    for (int i = 0; i < int(entries.size()); ++i) entries[i]->index = i;
    // The options dialog may have changed "Lines" since the view read it.
    ForgetLines();
    const int lines = view_.Lines();
    if (lines <= 1) return;
    if (view_.rows_.empty() || int(view_.rows_.size()) != lines) view_.BuildRows();
    int pos = 0;
    const int rowCount = int(view_.rows_.size());
    for (int r = 0; r + 1 < rowCount; ++r) {
        pos += view_.rows_[r]->Count();
        if (pos > int(entries.size())) pos = int(entries.size());
        auto marker = std::make_unique<ViewEntry>();
        marker->isBreak = 1;
        marker->index = r;
        entries.insert(entries.begin() + pos, std::move(marker));
        ++pos;
    }
}

HRESULT ViewCommands::RowsFromBreaks() {
    view_.DeleteRows();
    auto& entries = view_.items_;
    int counted = 0;
    int inRow = 0;
    int breaks = 0;
    for (int i = 0; i <= int(entries.size()); ++i) {
        const bool end = i == int(entries.size());
        const bool marker = !end && (!entries[i] || entries[i]->isBreak);
        if (!end && !marker) {
            ++inRow;
            continue;
        }
        auto row = std::make_unique<IconRow>(&view_, int(view_.rows_.size()));
        row->SetRange(counted, inRow);
        view_.rows_.push_back(std::move(row));
        counted += inRow;
        inRow = 0;
        if (marker) ++breaks;
    }
    SettingsKey& settings = view_.Store()->Settings();
    DWORD lines = DWORD(view_.rows_.size());
    if (breaks == 0) lines = settings.GetDWORD(L"Lines", 1) == 0 ? 0 : 1;
    const LONG status = settings.SetDWORDIfChanged(L"Lines", lines);
    ForgetLines();
    return HRESULT_FROM_WIN32(status);
}

HRESULT ViewCommands::CreateDefaultItemList() {
    view_.Rebuild();
    // One item of the user's own is a list to keep; only nothing or the setup item alone is not.
    if (!view_.IsEmpty()) return S_FALSE;
    view_.ClearAll();
    const HRESULT made = ::CreateDefaultItemList();
    // This view shows the new list (or what of it was stored before a failure) now; others
    // follow "cfgid".
    view_.Rebuild();
    return made;
}
