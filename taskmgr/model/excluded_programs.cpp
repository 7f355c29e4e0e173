// The exclusion key "TaskManagerExcludeList": one DWORD per program the person hid (0); a
// program without a value is shown. Lists of earlier versions also hold 1 for every program
// the panel ever showed; they read the same, and the options dialog drops those values. And
// the rows of hidden programs that are not running, for the options dialog.
#include "task_manager_core.h"

#include <cwctype>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "text/text_case.h"

namespace {

constexpr DWORD kMissing = 2;

std::wstring Upper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(towupper(c));
    return text;
}

}  // namespace

std::wstring TaskManagerCore::ProgramKey(TaskRow& row, bool guessFromTitle) {
    if (row.task) {
        raii::Bstr multi;
        CheckCom(row.task->get_MultiProcessName(multi.put()));
        if (*multi.c_str()) return multi.c_str();
    }
    if (guessFromTitle) {
        // A program that keeps one value per window title, when such a value exists.
        const std::wstring combined = Upper(row.name + row.title);
        if (!combined.empty() && exclusion_.GetDWORD(combined.c_str(), kMissing) != kMissing)
            return combined;
    }
    return !row.name.empty() ? row.name : row.title;
}

// Every paint asks this of every row: the answer is kept with the row until its task's data
// changes or a refresh finds the settings saved ("LastModifiedTime"), so the key is read once
// per program. A missing value is not written: the key holds only what the person hid, and
// does not grow with every program and window title the panel shows.
int TaskManagerCore::IsTaskShown(TaskRow& row) {
    if (!row.owner) return 1;
    if (row.shown >= 0) return row.shown;
    const std::wstring key = ProgramKey(row, true);
    if (key.empty()) return row.shown = 1;
    return row.shown = exclusion_.GetDWORD(key.c_str(), kMissing) != 0 ? 1 : 0;
}

LONG TaskManagerCore::SetTaskShown(TaskRow& row, bool shown) {
    const std::wstring key = ProgramKey(row, false);
    if (key.empty()) return ERROR_SUCCESS;
    LONG result = ERROR_SUCCESS;
    if (shown) {
        // Shown is what a program without a value is; a value under its name and title, which
        // IsTaskShown reads first, would keep it hidden. A value already gone is as asked.
        if (HKEY open = exclusion_.OpenForReading()) {
            auto drop = [&](const std::wstring& name) {
                const LONG deleted = RegDeleteValueW(open, name.c_str());
                if (deleted != ERROR_SUCCESS && deleted != ERROR_FILE_NOT_FOUND &&
                    result == ERROR_SUCCESS)
                    result = deleted;
            };
            drop(key);
            const std::wstring combined = Upper(row.name + row.title);
            if (!combined.empty() && combined != key) drop(combined);
        }
    } else {
        result = exclusion_.SetDWORDIfChanged(key.c_str(), 0);
    }
    // Other rows may share the program's key.
    ForgetShownRows();
    return result;
}

void TaskManagerCore::ForgetShownRows() {
    for (auto& row : rows_) row->shown = -1;
    excluded_.ForgetShown();
}

// Cheap for any length of list: the key's values are counted, and each is read when the
// options dialog asks for its row, so the dialog shows at once and reads its rows afterwards.
// Every hidden program gets a row, however many values the key holds. It only reads: the
// dialog that calls it may be closed untouched.
void TaskManagerCore::AddExcludedPrograms() {
    // The programs running now, asked once each: the hidden ones are compared with this set,
    // not each with every row.
    std::unordered_set<std::wstring> running;
    for (const auto& row : rows_) running.insert(LowerCase(row->name));
    excluded_.Load(exclusion_.OpenForReading(), std::move(running));
}

int TaskManagerCore::ReadListedRow(int row) {
    const int rows = static_cast<int>(rows_.size());
    return row < rows ? 0 : excluded_.Read(row - rows);
}

TaskRow& TaskManagerCore::ListedRow(int row) {
    const int rows = static_cast<int>(rows_.size());
    if (row >= 0 && row < rows) return *rows_[row];
    TaskRow* excluded = row >= rows ? excluded_.At(row - rows) : nullptr;
    if (!excluded) throw std::out_of_range("no listed row " + std::to_string(row));
    return *excluded;
}

bool TaskManagerCore::CompleteExcludedRow(TaskRow& row) {
    if (!row.detailsDue) return false;
    row.detailsDue = false;
    if (!services_ && (FAILED(CreateTaskServices(services_.put())) || !services_)) {
        services_.reset();
        return true;
    }
    raii::Bstr exeName(row.name.c_str());
    raii::ComPtr<IDispatch> found;
    CheckCom(services_->GetTaskByExeName(exeName.get(), found.put()));
    raii::ComPtr<IMTask3> task;
    if (found) found.As(task);
    FillTaskRow(row, std::move(task));
    if (IsTaskIconInProgress(row)) iconsFlag_ = true;
    return true;
}
