// The model that a new panel object gets: the task manager's TaskManagerCore, with its painter
// and actions over it, behind the panel's and the options dialog's contracts with their model.
#include <memory>

#include "task_manager_model.h"

#include "battery_tracker.h"
#include "task_actions.h"
#include "task_manager_core.h"
#include "task_options_model.h"
#include "task_painter.h"

namespace {

class TaskManagerModel final : public TaskPanelModel, public TaskOptionsModel {
public:
    explicit TaskManagerModel(CpuMeterSources meterSources)
        : core_(std::move(meterSources)), painter_(core_), actions_(core_) {}

    // TaskPanelModel.
    int TotalHeight() override { return core_.TotalHeight(); }
    HRESULT KeyDown(UINT key) override { return actions_.KeyDown(key); }
    void SelectedAction() override { actions_.SelectedAction(); }
    HRESULT ClickDispatch(int x, int y, int action) override {
        return actions_.ClickDispatch(x, y, action);
    }
    void SetHighlightColor(COLORREF color) override { painter_.set_highlightColour(color); }
    void LayoutPaint(HDC dc, int left, int top, int right, int bottom, BOOL focused) override {
        painter_.LayoutPaint(dc, left, top, right, bottom, focused != FALSE);
    }
    BOOL RefreshTasks() override { return core_.RefreshTasks() != 0; }
    BOOL RefreshUnfinished() override { return core_.WalkUnfinished(); }
    BOOL AnimationStep() override { return core_.AnimationStep() != 0; }
    void LoadBatterySettings() override { core_.LoadBatterySettings(); }
    void SetAltTabWindow(HWND window) override { core_.set_altTabWindow(window); }
    void RegisterSwitchHotKey() override { core_.RegisterSwitchHotKey(); }
    // The registered key and identifier stay: a later registration compares against them.
    void UnregisterSwitchHotKey() override {
        if (core_.altTabWindow() && core_.hotKeyId() != 0)
            UnregisterHotKey(core_.altTabWindow(), core_.hotKeyId());
    }
    std::wstring VersionText() override { return core_.VersionText(); }
    TaskOptionsModel* Options() override { return this; }

    // TaskOptionsModel.
    SettingsKey& Settings() override { return core_.settings(); }
    int IconIsSmall() override { return core_.IconIsSmall(); }
    int BatteryReportsDetails() override { return ::BatteryReportsDetails() ? 1 : 0; }
    DWORD FullBatteryMinutes() override { return core_.battery().fullMinutes; }
    void SetSmallIconsForced(bool forced) override { core_.set_smallIconsForced(forced); }
    void AddExcludedPrograms() override { core_.AddExcludedPrograms(); }
    int RowCount() override { return core_.ListedRowCount(); }
    int ReadRow(int row) override { return core_.ReadListedRow(row); }
    std::wstring RowTitle(int row) override { return core_.ListedRow(row).title; }
    // A hidden program's row asks the services for its task here, not when it is added.
    HICON RowSmallIcon(int row) override {
        TaskRow& taskRow = core_.ListedRow(row);
        try {
            core_.CompleteExcludedRow(taskRow);
        } catch (const std::exception&) {
            // The services could not tell the program's task (a ComError with their reason):
            // its row keeps the name it has and the icon of its file, which the person can
            // still choose by.
        }
        return core_.FetchTaskIcon(taskRow, true);
    }
    int IsTaskShown(int row) override { return core_.IsTaskShown(core_.ListedRow(row)); }
    LONG SetTaskShown(int row, int shown) override {
        return core_.SetTaskShown(core_.ListedRow(row), shown != 0);
    }

private:
    // The painter and the actions hold the model: they are declared after it, so go first.
    TaskManagerCore core_;
    TaskPainter painter_;
    TaskActions actions_;
};

}  // namespace

std::unique_ptr<TaskPanelModel> MakeTaskManagerModel(CpuMeterSources meterSources) {
    return std::make_unique<TaskManagerModel>(std::move(meterSources));
}

std::unique_ptr<TaskPanelModel> MakeTaskManagerModel() {
    return MakeTaskManagerModel(CpuMeterSources::System());
}
