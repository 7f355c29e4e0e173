#pragma once
// The number menu: a small pop-up list beside a contact's cell with one row per phone number
// (its kind and the number) and a last row "Cancel". It unrolls from the cell in a short
// animation, stays ten seconds, rolls up and closes by itself; releasing the stylus on a row
// calls or messages that number. The grid owns one menu; only its window comes and goes.
//
// The window holds the stylus capture, so every press and release reaches it, outside it too:
// a press and a release close the menu and run the row under the release. The release that
// ends the long press which opened the menu finds no press and leaves it open.
#include <windows.h>

#include <string>

#include "framework/wnd.h"

class ContactEntry;

// Where the menu goes. `cellOrigin` is the cell's top-left corner in desktop coordinates,
// `screen` the phone's screen there, `textWidth` the widest measured row text, `rows` the
// number of rows with "Cancel".
struct NumberMenuPlacement {
    RECT finalRect;    // fully open
    RECT currentRect;  // at the start: the cell's own height, at the cell's top
};
NumberMenuPlacement PlaceNumberMenu(POINT cellOrigin, SIZE cell, int rows, int textWidth,
                                    const RECT& screen);

class CWndMultiCall : public CWnd {
public:
    // Animation phases.
    static constexpr int kClosed = 0;
    static constexpr int kOpen = 10;
    static constexpr int kDone = 20;
    static constexpr UINT_PTR kTimerId = 100;
    static constexpr UINT kStepMs = 50;
    static constexpr UINT kOpenMs = 10000;

    CWndMultiCall() = default;
    ~CWndMultiCall() override { Close(); }

    // Opens the menu for `entry`'s numbers beside its cell (in `anchor`'s client coordinates),
    // closing any open menu first. 1 when it opened; 0 without anchor or entry, for an entry
    // without numbers, or when the window cannot be made.
    int Open(HWND anchor, ContactEntry* entry);
    // 1 when a window was destroyed.
    int Close();
    // The row under a client point, or -1.
    int HitRow(int x, int y);

    int Phase() const { return phase_; }
    const RECT& FinalRect() const { return finalRect_; }
    ContactEntry* Entry() const { return entry_; }

protected:
    LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The text of row `row` (the labelled number, or "Cancel" for the last).
    std::wstring RowText(int row) const;
    // One animation step; the period of the next, 0 when the menu closed.
    UINT Step();
    void Paint(HDC dc, const RECT& client);

    ContactEntry* entry_ = nullptr;
    int pressedRow_ = -1;
    int pressSeen_ = 0;
    RECT finalRect_ = {};
    RECT currentRect_ = {};
    int phase_ = kClosed;
};
