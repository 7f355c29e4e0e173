#include "excluded_rows.h"

#include "text/text_case.h"

void ExcludedRows::Load(HKEY key, std::unordered_set<std::wstring> running) {
    Clear();
    HKEY own = nullptr;
    if (!key || RegOpenKeyExW(key, nullptr, 0, KEY_QUERY_VALUE, &own) != ERROR_SUCCESS) return;
    key_.reset(own);
    running_ = std::move(running);
    // Watched before it is counted: a change after the count is noticed. A key that cannot be
    // watched is read by name from the start.
    named_ = watch_.Arm(own) != ERROR_SUCCESS;
    DWORD values = 0, longestName = 0;
    if (RegQueryInfoKeyW(own, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                         &longestName, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return;
    name_.assign(longestName + 1, L'\0');
    slots_.resize(values);
    for (DWORD value = 0; value < values; ++value) slots_[value].value = value;
    if (named_) NameSlots();
}

void ExcludedRows::Clear() {
    slots_.clear();
    running_.clear();
    key_.reset();
    watch_ = KeyChangeWatch();
    named_ = false;
}

int ExcludedRows::Read(int row) {
    int taken = 0;
    while (row >= 0 && row < Count() && !slots_[row].row) {
        Slot& slot = slots_[row];
        std::unique_ptr<TaskRow> read = named_ ? ReadByName(slot.name) : ReadByIndex(slot.value);
        // What was read by position counts only when no position moved before it was read.
        if (!named_ && watch_.Changed()) {
            NameSlots();
            continue;
        }
        slot.row = std::move(read);
        if (slot.row) {
            slot.name = slot.row->name;  // the value's name: the row may take the task's later
            break;
        }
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

void ExcludedRows::NameSlots() {
    named_ = true;
    watch_ = KeyChangeWatch();
    std::vector<std::wstring> names;
    ReadKeyNames(key_.get(), KeyNames::Values, &names);
    // The programs the rows read show keep their rows; every other name takes the next slot
    // not read yet, or a new one at the end.
    std::unordered_set<std::wstring> shown;
    for (const Slot& slot : slots_)
        if (slot.row) shown.insert(LowerCase(slot.name));
    size_t next = 0;
    auto nextUnread = [&] {
        while (next < slots_.size() && slots_[next].row) ++next;
        return next;
    };
    for (std::wstring& name : names) {
        if (name.empty() || shown.count(LowerCase(name))) continue;
        if (nextUnread() == slots_.size()) slots_.emplace_back();
        slots_[next++].name = std::move(name);
    }
    // Slots left without a name show nothing and are taken out when read.
    while (nextUnread() < slots_.size()) slots_[next++].name.clear();
}

// A value that is no DWORD of 0 is no hidden program here, as one of 1 is: earlier versions
// wrote that for every program shown, the default.
std::unique_ptr<TaskRow> ExcludedRows::RowOf(const std::wstring& name, DWORD type, DWORD size,
                                             DWORD value) {
    if (type != REG_DWORD || size != sizeof(value) || value != 0 || name.empty() ||
        running_.count(LowerCase(name)))
        return nullptr;
    std::unique_ptr<TaskRow> row = makeRow_();
    row->title = name;
    row->name = name;
    row->detailsDue = true;
    return row;
}

// A value that cannot be read whole (gone, renamed longer) is no hidden program.
std::unique_ptr<TaskRow> ExcludedRows::ReadByIndex(DWORD index) {
    DWORD nameLength = static_cast<DWORD>(name_.size());
    DWORD type = 0, value = 0, size = sizeof(value);
    if (RegEnumValueW(key_.get(), index, name_.data(), &nameLength, nullptr, &type,
                      reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS)
        return nullptr;
    return RowOf(std::wstring(name_.data(), nameLength), type, size, value);
}

std::unique_ptr<TaskRow> ExcludedRows::ReadByName(const std::wstring& name) {
    DWORD type = 0, value = 0, size = sizeof(value);
    if (name.empty() || RegQueryValueExW(key_.get(), name.c_str(), nullptr, &type,
                                         reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS)
        return nullptr;
    return RowOf(name, type, size, value);
}
