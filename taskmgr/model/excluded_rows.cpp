#include "excluded_rows.h"

#include "text/text_case.h"

void ExcludedRows::Load(HKEY key, std::unordered_set<std::wstring> running) {
    Clear();
    HKEY own = nullptr;
    if (!key || RegOpenKeyExW(key, nullptr, 0, KEY_QUERY_VALUE, &own) != ERROR_SUCCESS) return;
    key_.reset(own);
    DWORD values = 0, longestName = 0;
    if (RegQueryInfoKeyW(own, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                         &longestName, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return;
    name_.assign(longestName + 1, L'\0');
    running_ = std::move(running);
    slots_.reserve(values);
    for (DWORD value = 0; value < values; ++value) slots_.push_back(Slot{value, nullptr});
}

void ExcludedRows::Clear() {
    slots_.clear();
    running_.clear();
    key_.reset();
}

int ExcludedRows::Read(int row) {
    int taken = 0;
    while (row >= 0 && row < Count() && !slots_[row].row) {
        slots_[row].row = ReadValue(slots_[row].value);
        if (slots_[row].row) break;
        slots_.erase(slots_.begin() + row);
        ++taken;
    }
    return taken;
}

TaskRow* ExcludedRows::At(int row) {
    Read(row);
    return row >= 0 && row < Count() ? slots_[row].row.get() : nullptr;
}

void ExcludedRows::ForgetShown() {
    for (Slot& slot : slots_)
        if (slot.row) slot.row->shown = -1;
}

// A value that cannot be read whole (gone, renamed longer, no DWORD) is no hidden program here,
// as one of 1 is: earlier versions wrote that for every program shown, the default.
std::unique_ptr<TaskRow> ExcludedRows::ReadValue(DWORD index) {
    DWORD nameLength = static_cast<DWORD>(name_.size());
    DWORD type = 0, value = 0, size = sizeof(value);
    if (RegEnumValueW(key_.get(), index, name_.data(), &nameLength, nullptr, &type,
                      reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(value) || value != 0 || nameLength == 0)
        return nullptr;
    std::wstring program(name_.data(), nameLength);
    if (running_.count(LowerCase(program))) return nullptr;
    std::unique_ptr<TaskRow> row = makeRow_();
    row->title = program;
    row->name = std::move(program);
    row->detailsDue = true;
    return row;
}
