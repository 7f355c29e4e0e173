// The exclusion key "TaskManagerExcludeList": one DWORD per program, 1 shown, 0 hidden, and
// the rows of hidden programs that are not running, for the options dialog.
#include "task_manager_core.h"

#include <cwctype>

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
// changes or a refresh finds the settings saved ("LastModifiedTime"), so the key is read, and
// a missing value written, once per program.
int TaskManagerCore::IsTaskShown(TaskRow& row) {
    if (!row.owner) return 1;
    if (row.shown >= 0) return row.shown;
    const std::wstring key = ProgramKey(row, true);
    if (key.empty()) return row.shown = 1;
    const DWORD value = exclusion_.GetDWORD(key.c_str(), kMissing);
    if (value == kMissing) exclusion_.SetDWORD(key.c_str(), 1);
    return row.shown = value != 0 ? 1 : 0;
}

void TaskManagerCore::SetTaskShown(TaskRow& row, bool shown) {
    const std::wstring key = ProgramKey(row, false);
    if (key.empty()) return;
    exclusion_.SetDWORD(key.c_str(), shown ? 1 : 0);
    // Other rows may share the program's key.
    ForgetShownRows();
}

void TaskManagerCore::ForgetShownRows() {
    for (auto& row : rows_) row->shown = -1;
}

void TaskManagerCore::AddExcludedPrograms() {
    const HKEY key = exclusion_.OpenForReading();
    if (!key) return;
    for (DWORD index = 0; index < 1000; ++index) {
        wchar_t name[50] = {};
        DWORD nameLength = 50;
        DWORD type = 0;
        const LONG result =
            RegEnumValueW(key, index, name, &nameLength, nullptr, &type, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS) break;
        if (result != ERROR_SUCCESS || type != REG_DWORD || name[0] == 0) continue;

        bool running = false;
        for (const auto& row : rows_)
            if (_wcsicmp(row->name.c_str(), name) == 0) running = true;
        if (running) continue;

        if (!services_) {
            if (FAILED(CreateTaskServices(services_.put())) || !services_) {
                services_.reset();
                continue;
            }
        }
        raii::Bstr exeName(name);
        raii::ComPtr<IDispatch> found;
        CheckCom(services_->GetTaskByExeName(exeName.get(), found.put()));
        raii::ComPtr<IMTask3> task;
        if (found) found.As(task);
        TaskRow& row = AppendRow();
        FillTaskRow(row, std::move(task));
        if (IsTaskIconInProgress(row)) iconsFlag_ = true;
    }
}
