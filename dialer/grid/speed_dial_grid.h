#pragma once
// The speed dialer's model: the ordered list of contact entries, the rows that show them, the
// current entry, and what the entries and rows share: the settings and services of
// DialerSettings, the USSD sender, the number menu, the panel's window and its colours.
//
// The grid owns its entries, rows and number menu. Its operations are defined by the modules
// whose Parts give them: PlaceCall in calls/, ActivateCurrent and ShowNumberMenu in menu/,
// IsAnimating in rows/; construction, the lists, storage, rows, paint and input here; the
// editing, navigation, contact chooser and first-run import in import/.
//
// Rows cover ranges of entries and reach them only through EntryAt. While the details dialog
// edits the list it also holds row-break entries (one after each row); everywhere else the
// list holds none.
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "change_counter.h"
#include "contact_entry.h"
#include "dialer_settings.h"
#include "ussd_sender.h"

class CWndMultiCall;
class SpeedDialRow;
struct RowValues;

class SpeedDialGrid : public DialerSettings {
public:
    SpeedDialGrid();
    ~SpeedDialGrid() override;

    // Entries in list order.
    int EntryCount() const { return int(entries_.size()); }
    // The entry at `index`, or null outside the list.
    ContactEntry* EntryAt(int index) const {
        return index >= 0 && index < EntryCount() ? entries_[size_t(index)].get() : nullptr;
    }
    void AppendEntry(std::unique_ptr<ContactEntry> entry);
    // Inserts at `index` (appends past the end); removes and hands back the entry at `index`
    // (null outside the list); swaps two entries of the list.
    void InsertEntry(int index, std::unique_ptr<ContactEntry> entry);
    std::unique_ptr<ContactEntry> TakeEntry(int index);
    void SwapEntries(int a, int b);
    // The entry that has the selection; SetCurrent ignores an index outside the list.
    int GetCurrent() const { return current_; }
    void SetCurrent(int index) {
        if (index >= 0 && index < EntryCount()) current_ = index;
    }
    // A negative index becomes 0 and one past the end the last (-1 for an empty list).
    void ClampCurrent();
    // No entry, or one entry without contact (the "Options" cell).
    bool IsEmpty() const {
        return entries_.empty() || (entries_.size() == 1 && entries_[0]->GetContactId() == 0);
    }

    // Rows from the top.
    int RowListSize() const { return int(rows_.size()); }
    SpeedDialRow* RowAt(int index) const {
        return index >= 0 && index < RowListSize() ? rows_[size_t(index)].get() : nullptr;
    }
    void AppendRow(std::unique_ptr<SpeedDialRow> row);
    // Some row needs frequent repaints (rows/).
    bool IsAnimating();

    // ---- Storage (grid_load_save.cpp) ----
    // Everything again from the registry: entries, "Options" for an empty list, fixed rows;
    // closes the number menu first. A "ContactNumber" is a count when the stored entries back
    // it (its last entry is there, or none is for 0); otherwise the stored entries are taken
    // while they are there.
    void Load();
    // The user's changes since the list was read here (entries added, deleted, moved; fields
    // edited) onto the list as stored now, which another process may have saved meanwhile;
    // every other entry stays as stored. Writes only values that differ; raises "cfgid" when
    // it wrote anything or `storedBefore` (the caller stored other values: the row breaks, an
    // import). The list held then shows the merged one (row-break entries stay after the
    // entry they followed). Answers ERROR_SUCCESS, or the registry's error of a write that
    // failed (the save goes on with the other values).
    LONG Save(bool storedBefore = false);
    // `entry`'s changes stored into that entry wherever it is stored now, and nowhere when
    // another process deleted it; the other entries are not read when its place still holds it
    // as read (only then are a dialog's many small saves cheap on a long list). Raises "cfgid"
    // when it wrote anything. Answers as Save.
    LONG SaveEntry(ContactEntry& entry);
    // `edit` applied to `entry` (it should change only the fields the user edited), then
    // SaveEntry.
    LONG SaveEdited(ContactEntry& entry, const std::function<void(ContactEntry&)>& edit);
    // The timer's check: 1 when a repaint is due (a row animates, or another process changed
    // the settings and they were loaded again), else 0. While a dialog is open on the grid a
    // due reload waits and only the repaint is asked for. A raise of "cfgid" left pending is
    // tried again first.
    int ReloadIfChanged();
    // "cfgid" raised by a save of this process (the list, a dialog's settings); the new value
    // is known, so that this grid does not reload for it, unless another process had raised
    // it since the last load. ERROR_SUCCESS, or why it could not be raised, which is also kept
    // for TakeChangeNotCounted (the saves raise it themselves and answer what they stored).
    // Once RaiseWithoutWaiting, a raise that finds the counter's lock held is no failure: it
    // stays pending and ReloadIfChanged makes it.
    LONG RaiseChangeCounter();
    // A home screen or a Today item drives the grid: its thread never waits for the counter's
    // lock. Without, the grid serves an opener's dialogs, which wait for it a bounded time.
    void RaiseWithoutWaiting() { raiseWithoutWaiting_ = true; }
    // Why the last raise failed while a change stored since is not counted; ERROR_SUCCESS when
    // every change was counted. Taking it forgets it: whoever ran the save tells the user.
    LONG TakeChangeNotCounted() {
        const LONG failure = notCounted_;
        notCounted_ = ERROR_SUCCESS;
        return failure;
    }
    // 1, remembering the stored "cfgid", when it differs from the one known.
    int ChangeCounterChanged();
    // The translated "Options" entry without contact after the current one, made current;
    // then Save, whose answer it gives.
    LONG AddOptionsItem();
    // Every entry and row deleted, current index 0.
    void ClearEntries();
    // While a dialog scope is held, the rows leave the grid but stay alive until the last scope
    // ends: the row whose press or long press opened the dialog is still running beneath it.
    void DeleteRows();

    // ---- Rows (grid_rows.cpp) ----
    // A row's values were written in this process (a settings dialog, a copy to all rows, a
    // new row count): every row reads its values again and the height is computed again, as
    // this process's own save does not reload the grid.
    void RowValuesWritten() {
        ++rowValuesVersion_;
        totalHeight_ = -1;
    }
    unsigned RowValuesVersion() const { return rowValuesVersion_; }
    // "Lines" as the layout takes it: 1..9 fixed rows, 0 automatic (0 and 10 or more alike).
    int FixedLines();
    // Rows for a panel of `rect` (an empty one: the last painted): "Lines" 1..9, otherwise as
    // many as the entries need at row 1's cell pitch; 1..100.
    int RowCount(const RECT& rect);
    // The rows' height, 4..2000, kept until the next load or change of layout.
    int TotalHeight(const RECT& rect);
    // Even rows for the paint (RowCount of them).
    void BuildRows(const RECT& rect);
    // Rows of "Lines" with the stored "LineBreak%d" counts; without `force`, automatic
    // builds none (with it, one row).
    void BuildFixedRows(bool force);
    // The details list's row breaks: one row-break entry after each row, entries numbered.
    void InsertRowBreaks();
    // Whether the row-break entries now divide the list otherwise than when last laid out
    // (a break deleted or moved; an entry added, deleted or moved across a break).
    bool RowBreaksChanged() const;
    // Whether the number of rows comes from another program: it stored another "Lines" since
    // the breaks were laid out, and the user kept the number of rows laid out. The user's
    // breaks then divide rows that are no longer stored, and stay unsaved.
    bool RowsChosenElsewhere();
    // The rows again from the row-break entries, which then leave the list.
    void RowsFromBreaks();
    // "LineBreak%d" of the rows (and "Lines" their number); "LineBreak0" -1 for one row.
    void SaveLineBreaks();
    // The options dialog's lines setter: "Lines" = rows, stored breaks dropped, new rows
    // taking their geometry from the last old one (or every row from row 1 around automatic).
    void ChangeRowCount(int rows);
    // The row whose range holds entry `index`: its position, or -1; the row, or null.
    int RowIndexOfEntry(int index) const;
    SpeedDialRow* RowOfEntry(int index) const;
    // One geometry for rows 1..11, written through row objects of those numbers.
    void ApplyToAllRows(const RowValues& values);

    // ---- Host events (grid_events.cpp) ----
    // The rows into `left, top, right, bottom`, the selected one marked when `selected`. With
    // `ownWindow` (the Today item) through a memory bitmap over the Today screen's watermark.
    void Paint(HDC dc, int left, int top, int right, int bottom, bool selected, HWND ownWindow);
    // Stylus and key codes (512, 513, 514, 256): the row under the point gets the code, every
    // other row kOutsideRow; an empty grid activates on a press or key.
    void OnInput(int x, int y, UINT code, LONG* result);
    // Each row's timer step; 0 while a row watches a long press, else 1.
    int AdvanceRows();

    // ---- Open dialogs ----
    // Held while a dialog, a message box or input that may show one runs on the grid. Host
    // events still arrive then (a modal loop serves them), but no reload deletes the entries
    // and rows in use until the last scope ends, and rows that a dialog replaces (a new
    // "Lines") are freed only then.
    class DialogScope {
    public:
        explicit DialogScope(SpeedDialGrid& grid) : grid_(grid) { ++grid_.openDialogs_; }
        ~DialogScope();
        DialogScope(const DialogScope&) = delete;
        DialogScope& operator=(const DialogScope&) = delete;

    private:
        SpeedDialGrid& grid_;
    };
    bool DialogOpen() const { return openDialogs_ > 0; }

    // ---- Contact store and editing (import/) ----
    // The platform's contact chooser; the chosen contact added (AddContact). Null when
    // nothing was chosen.
    ContactEntry* AddContactFromChooser();
    // A new entry after the current one (before a trailing row break), made current.
    ContactEntry* AddContact(DWORD contactId, const wchar_t* name, const wchar_t* number);
    // 1 when the list changed. The last entry never moves up, nor the one before it down, and
    // two row breaks never swap.
    int DeleteCurrent();
    int MoveCurrentUp();
    int MoveCurrentDown();
    // Every entry takes `source`'s fill and (between text figures) its figure. 1 without source.
    int CopyViewToAll(ContactEntry* source);
    // Keys across rows: `vertical` for down and up, otherwise right and left. 1 when the move
    // would leave the grid (the host moves the focus on), else the row's answer.
    int MoveForward(bool vertical);
    int MoveBack(bool vertical);
    // Registration's first run: an empty list becomes the store's contacts with pictures.
    void ImportPimContacts();

    // The panel's highlight colour, set before each paint, and the second text colour.
    COLORREF HighlightColour() const { return highlight_; }
    void SetHighlightColour(COLORREF colour) { highlight_ = colour; }
    COLORREF SecondTextColour() const { return secondText_; }
    void SetSecondTextColour(COLORREF colour) { secondText_ = colour; }

    // The panel's own window (the Today item's, or one an opener gave), null on the home
    // screen: the number menu's parent and the long press's capture and drawing.
    HWND OwnWindow() const { return ownWindow_; }
    void SetOwnWindow(HWND window) { ownWindow_ = window; }

    // A row's request for the panel's 10 ms timer (a press, a page scroll); the panel takes it.
    void RequestFastTimer() { fastTimerRequested_ = true; }
    bool TakeFastTimerRequest() {
        const bool requested = fastTimerRequested_;
        fastTimerRequested_ = false;
        return requested;
    }

    // The tap-again action of the current entry, or Callrun when the grid is empty (menu/).
    void ActivateCurrent();
    // A call to `number`, or a USSD request for a service code (failures of which are shown);
    // 1 when placed or handed over, 0 otherwise (calls/).
    int PlaceCall(const wchar_t* number);
    // Opens the number menu beside `entry`'s cell, in the own window (menu/); 1 when it opened.
    int ShowNumberMenu(ContactEntry* entry);
    CWndMultiCall& NumberMenu() { return *numberMenu_; }
    UssdSender& Ussd() { return ussd_; }

private:
    // This process raised "cfgid" from `stored`: the new value is known when `stored` was.
    void RaisedFrom(DWORD stored);

    UssdSender ussd_;
    std::unique_ptr<CWndMultiCall> numberMenu_;
    std::vector<std::unique_ptr<ContactEntry>> entries_;
    std::vector<std::unique_ptr<SpeedDialRow>> rows_;
    // Rows deleted while a dialog scope is held; freed when the last one ends.
    std::vector<std::unique_ptr<SpeedDialRow>> retiredRows_;
    // Entries another process deleted, which a dialog may still hold: freed with the rows.
    std::vector<std::unique_ptr<ContactEntry>> retiredEntries_;
    int current_ = 0;
    COLORREF highlight_ = 0xFFFFFF;
    COLORREF secondText_ = 0xFFFFFF;
    HWND ownWindow_ = nullptr;
    bool fastTimerRequested_ = false;
    RECT lastPaint_ = {};
    // "cfgid" as of the last load, once there was one (any value may be stored).
    bool counterKnown_ = false;
    // The failure of the last raise of "cfgid", while a stored change is not counted.
    LONG notCounted_ = ERROR_SUCCESS;
    // Set once a home screen drives the grid; the raise its thread could not make yet.
    bool raiseWithoutWaiting_ = false;
    PendingChangeCount pendingRaise_;
    DWORD knownCounter_ = 0;
    // The list as the last load read it or the last save stored it, by place: what a save
    // tells the user's changes from; empty before the first.
    std::vector<ContactEntry::StoredValues> read_;
    bool listRead_ = false;
    // Entries in each row, as the details list's row breaks were last laid out.
    std::vector<int> laidOutRows_;
    // "Lines" as stored when the row breaks were last laid out.
    DWORD laidOutLines_ = 0;
    int totalHeight_ = -1;
    unsigned rowValuesVersion_ = 0;
    int openDialogs_ = 0;
};
