#pragma once
// The options dialog's rows of the programs hidden in the exclusion key that do not run, read
// from the key as the dialog shows them: opening the list counts the key's values and reads
// none, so that a list of thousands costs what is shown, not what is stored. Row i is the key's
// i-th value that is a hidden program; a value found to be none (a 1 of earlier versions, a
// program that runs and so has its own row, no DWORD) is taken out when it is read, and the
// rows after it move up.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "owners/raii.h"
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
    // out and the next read in its place. Answers how many rows were taken out at `row`.
    int Read(int row);
    // Row `row`, read first; null when the list has none there.
    TaskRow* At(int row);
    // The rows read ask the exclusion key again whether they are shown.
    void ForgetShown();

private:
    struct Slot {
        DWORD value;                 // its index among the key's values
        std::unique_ptr<TaskRow> row;  // null until read
    };
    // The row of the key's value `index`; null when it is no hidden program that does not run.
    std::unique_ptr<TaskRow> ReadValue(DWORD index);

    RowMaker makeRow_;
    raii::UniqueHKey key_;
    std::vector<wchar_t> name_;  // room for the longest value name the key held when counted
    std::unordered_set<std::wstring> running_;
    std::vector<Slot> slots_;
};
