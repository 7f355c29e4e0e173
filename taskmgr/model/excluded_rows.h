#pragma once
// The options dialog's rows of the programs hidden in the exclusion key that do not run, read
// from the key as the dialog shows them: opening the list counts the key's values and reads
// none, so that a list of thousands costs what is shown, not what is stored. Row i is first
// the key's i-th value, for as long as no other program changes the key: a row once read
// keeps its program. When the positions may have moved, the rows not read yet take the names
// of the key's values that no row shows, so that each program is listed once; the list then
// grows at its end when there are more of them. A value found to be no hidden program (a 1 of
// earlier versions, a program that runs and so has its own row, no DWORD, gone) is taken out
// when it is read, and the rows after it move up.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "owners/raii.h"
#include "registry/registry_names.h"
#include "task_row.h"

class ExcludedRows {
public:
    // Makes a row of the model that owns the list, empty.
    using RowMaker = std::function<std::unique_ptr<TaskRow>()>;

    explicit ExcludedRows(RowMaker makeRow) : makeRow_(std::move(makeRow)) {}

    // One row per value of `key` (the exclusion key; null: none), none read. `running` holds the
    // programs running now, in lower case. The list keeps a handle of its own on the key.
    void Load(HKEY key, std::unordered_set<std::wstring> running);
    void Clear();

    // Rows not read yet count as hidden programs until read.
    int Count() const { return static_cast<int>(slots_.size()); }
    // Reads row `row`'s value when not read yet; a value that is no hidden program is taken
    // out and the next read in its place. Answers how many rows were taken out at `row`; rows
    // may also be added at the end (see above).
    int Read(int row);
    // Row `row`, read first; null when the list has none there.
    TaskRow* At(int row);
    // The rows read ask the exclusion key again whether they are shown.
    void ForgetShown();

private:
    struct Slot {
        DWORD value = 0;               // its index among the key's values, until named
        std::wstring name;             // the value it shows: once read, or once the slots are named
        std::unique_ptr<TaskRow> row;  // null until read
    };
    // The program of a DWORD value `name` of `value`; null when it is no hidden program that
    // does not run.
    std::unique_ptr<TaskRow> RowOf(const std::wstring& name, DWORD type, DWORD size,
                                   DWORD value);
    std::unique_ptr<TaskRow> ReadByIndex(DWORD index);
    std::unique_ptr<TaskRow> ReadByName(const std::wstring& name);
    // The positions may have moved: every slot not read yet takes a name (see above). When the
    // key's names cannot be read, the slots not read yet take none and are taken out.
    void NameSlots();

    RowMaker makeRow_;
    raii::UniqueHKey key_;
    KeyChangeWatch watch_;  // armed while the slots are read by position
    bool named_ = false;    // the slots are read by name
    std::vector<wchar_t> name_;  // room for the longest value name the key held when counted
    std::unordered_set<std::wstring> running_;
    std::vector<Slot> slots_;
};
