#pragma once
// A task manager model that records what the panel object asks of it and answers as a test
// sets. Its options model is the options dialog tests' fake.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fake_options_model.h"
#include "task_panel_model.h"

class RecordingModel : public TaskPanelModel {
public:
    struct PaintCall {
        HDC dc;
        RECT rect;
        BOOL focused;
        COLORREF highlight;
        COLORREF textColor;
        HGDIOBJ font;
        LONG fontHeight;  // of that font, read while it exists
        DWORD dcType;
    };
    struct Click {
        int x, y, action;
    };

    int TotalHeight() override {
        Fail();
        return height;
    }
    HRESULT KeyDown(UINT key) override {
        Fail();
        calls.push_back(L"KeyDown " + std::to_wstring(key));
        return keyResult;
    }
    void SelectedAction() override {
        Fail();
        calls.push_back(L"SelectedAction");
    }
    HRESULT ClickDispatch(int x, int y, int action) override {
        Fail();
        clicks.push_back({x, y, action});
        const HRESULT result = clickResult;
        // Last: what the click runs may end this model.
        if (duringClick) duringClick();
        return result;
    }
    void SetHighlightColor(COLORREF color) override { highlight = color; }
    void LayoutPaint(HDC dc, int left, int top, int right, int bottom, BOOL focused) override {
        Fail();
        calls.push_back(L"LayoutPaint");
        LOGFONTW font = {};
        GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof(font), &font);
        paints.push_back({dc, {left, top, right, bottom}, focused, highlight, GetTextColor(dc),
                          GetCurrentObject(dc, OBJ_FONT), font.lfHeight, GetObjectType(dc)});
        if (paintColor != CLR_INVALID) {
            HBRUSH brush = CreateSolidBrush(paintColor);
            RECT rect{left, top, right, bottom};
            FillRect(dc, &rect, brush);
            DeleteObject(brush);
        }
        if (!paintText.empty())
            TextOutW(dc, left + 2, top + 2, paintText.c_str(), int(paintText.size()));
    }
    BOOL RefreshTasks() override {
        Fail();
        calls.push_back(L"RefreshTasks");
        if (heightAfterRefresh >= 0) height = heightAfterRefresh;
        return refreshChanged;
    }
    BOOL RefreshUnfinished() override { return refreshUnfinished; }
    BOOL AnimationStep() override {
        calls.push_back(L"AnimationStep");
        return animating;
    }
    void LoadBatterySettings() override { calls.push_back(L"LoadBatterySettings"); }
    void SetAltTabWindow(HWND window) override { altTabWindow = window; }
    void RegisterSwitchHotKey() override { calls.push_back(L"RegisterSwitchHotKey"); }
    void UnregisterSwitchHotKey() override {
        calls.push_back(L"UnregisterSwitchHotKey");
        if (unregistered) ++*unregistered;
    }
    std::wstring VersionText() override { return version; }
    TaskOptionsModel* Options() override { return &options; }

    size_t Count(const wchar_t* call) const {
        size_t n = 0;
        for (const std::wstring& c : calls) n += c == call;
        return n;
    }

    // Answers.
    int height = 32;
    int heightAfterRefresh = -1;  // a refresh that changes the height
    HRESULT keyResult = S_OK;
    HRESULT clickResult = S_OK;
    BOOL refreshChanged = FALSE;
    BOOL refreshUnfinished = FALSE;  // the refresh left its walk of the programs for the next
    BOOL animating = FALSE;
    bool failing = false;  // the model's calls throw, as a failed task call does
    COLORREF paintColor = CLR_INVALID;  // the colour a paint fills its rectangle with
    std::wstring paintText;  // a line a paint writes in the context's font, as the status line
    std::wstring version;
    FakeOptionsModel options;
    int* unregistered = nullptr;  // counts the unregistrations beyond the model's life
    // Runs inside a click, as a dialog's message loop that the click opened would.
    std::function<void()> duringClick;

    // What was asked.
    std::vector<std::wstring> calls;
    std::vector<PaintCall> paints;
    std::vector<Click> clicks;
    COLORREF highlight = 0;
    HWND altTabWindow = nullptr;

private:
    void Fail() const {
        if (failing) throw std::runtime_error("task call failed");
    }
};
