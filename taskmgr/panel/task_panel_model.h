#pragma once
// What the task manager's panel object asks of its model. The model proper (TaskManagerCore)
// owns the rows, the meters, the selection and press state and the Alt+Tab hot key; the panel
// object only turns host events into these calls. Every call arrives on the host's thread.
#include <windows.h>

#include <memory>
#include <string>

class TaskOptionsModel;

class TaskPanelModel {
public:
    virtual ~TaskPanelModel() = default;

    // Cell size times the number of grid lines: the panel's height.
    virtual int TotalHeight() = 0;

    // A key event: S_OK when the key was used, S_FALSE when the host should move on.
    virtual HRESULT KeyDown(UINT key) = 0;
    // The action event: opens, switches or closes the view of the selected row.
    virtual void SelectedAction() = 0;
    // A tap (action 0 pen down, 1 pen up) or the Alt+Tab hot key (action 2, x its
    // identifier): S_OK when it was used, S_FALSE when not.
    virtual HRESULT ClickDispatch(int x, int y, int action) = 0;

    // The selection background of the next paint.
    virtual void SetHighlightColor(COLORREF color) = 0;
    virtual void LayoutPaint(HDC dc, int left, int top, int right, int bottom, BOOL focused) = 0;

    // One refresh of the rows and meters; TRUE when anything shown changed.
    virtual BOOL RefreshTasks() = 0;
    // TRUE when the last refresh left its walk of the programs for the next one to go on.
    virtual BOOL RefreshUnfinished() = 0;
    // One step of the row animation and press state, bringing one dropped icon's successor;
    // TRUE while something still moves or an icon came.
    virtual BOOL AnimationStep() = 0;
    // Reads the battery estimate's settings ("BatteryMinutes", "IsAutoBattery").
    virtual void LoadBatterySettings() = 0;

    // The window that holds the Alt+Tab hot key, and the key registered on it from "HotKey".
    virtual void SetAltTabWindow(HWND window) = 0;
    virtual void RegisterSwitchHotKey() = 0;
    // Takes the registered hot key off the Alt+Tab window; what was registered is remembered.
    virtual void UnregisterSwitchHotKey() = 0;

    // The version line of the about page, read from the install folder once found.
    virtual std::wstring VersionText() = 0;
    // The model as the options dialog edits it.
    virtual TaskOptionsModel* Options() = 0;
};

// The task manager's model for a new panel object.
std::unique_ptr<TaskPanelModel> MakeTaskManagerModel();
