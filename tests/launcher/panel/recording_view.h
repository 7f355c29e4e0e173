#pragma once
// A view that records what the panel object asks of it and answers as a test sets.
#include <functional>
#include <string>
#include <vector>

#include "panel_view.h"

class RecordingView : public PanelView {
public:
    struct PaintCall {
        HDC dc;
        RECT rect;
        BOOL selected;
        HWND desktopWindow;
        COLORREF highlight;
        LONG fontHeight;  // of the font the context holds
    };

    int HeightForWidth(int width) override {
        calls.push_back(L"HeightForWidth");
        lastWidth = width;
        return height;
    }
    int SelectNext(BOOL byRow) override {
        calls.push_back(byRow ? L"SelectNextRow" : L"SelectNext");
        return byRow ? rowStepResult : 0;
    }
    int SelectPrevious(BOOL byRow) override {
        calls.push_back(byRow ? L"SelectPreviousRow" : L"SelectPrevious");
        return byRow ? rowStepResult : 1;
    }
    void ClickFeedback(int touch) override {
        calls.push_back(touch == 0 ? L"ClickFeedback0" : L"ClickFeedback1");
    }
    void ActivateSelection() override { calls.push_back(L"ActivateSelection"); }
    void SetHighlightColor(COLORREF color) override { highlight = color; }
    void Paint(HDC dc, int left, int top, int right, int bottom, BOOL selected,
               HWND desktopWindow) override {
        calls.push_back(L"Paint");
        LOGFONTW font = {};
        GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof(font), &font);
        paints.push_back({dc, {left, top, right, bottom}, selected, desktopWindow, highlight,
                          font.lfHeight});
    }
    void DropRowBitmaps() override { calls.push_back(L"DropRowBitmaps"); }
    void OnMouse(int x, int y, UINT message) override {
        calls.push_back(L"OnMouse");
        mouse.push_back({x, y, message});
        // Last: what the touch runs may end this view.
        if (duringTouch) duringTouch();
    }
    BOOL AnimationStep() override {
        calls.push_back(L"AnimationStep");
        return animationMoved;
    }
    BOOL Refresh() override {
        calls.push_back(L"Refresh");
        if (heightAfterRefresh >= 0) height = heightAfterRefresh;
        return refreshChanged;
    }
    BOOL IsAnimating() override { return animating; }
    HRESULT RunDetails(LONG type) override {
        calls.push_back(L"RunDetails " + std::to_wstring(type));
        return S_OK;
    }

    struct Mouse {
        int x, y;
        UINT message;
    };

    // Answers.
    int height = 60;
    int rowStepResult = 0;  // of SelectNext/SelectPrevious by row
    BOOL animationMoved = FALSE;
    BOOL refreshChanged = FALSE;
    int heightAfterRefresh = -1;  // a reload that changes the height
    BOOL animating = FALSE;
    // Runs inside a touch, as the message loop of a dialog or box that the touch opened would.
    std::function<void()> duringTouch;

    // What was asked.
    std::vector<std::wstring> calls;
    std::vector<PaintCall> paints;
    std::vector<Mouse> mouse;
    COLORREF highlight = 0;
    int lastWidth = -1;
};
