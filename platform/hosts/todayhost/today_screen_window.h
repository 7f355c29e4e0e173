#pragma once
// The Today screen's window: the item windows stacked top to bottom at the heights the
// items give, the selection on one item, and the messages of the Today contract.
//
// Every kRefreshMs the screen asks each item WM_TODAYCUSTOM_QUERYREFRESHCACHE and lays the
// items out again when one answers TRUE. With nothing selected, Down selects the first
// selectable item; then Up and Down go to the selected item as
// WM_TODAYCUSTOM_USERNAVIGATION; when it answers FALSE the selection moves to the previous
// or next selectable item (WM_TODAYCUSTOM_LOSTSELECTION, then
// WM_TODAYCUSTOM_RECEIVEDSELECTION with the key). Left and Right go to the item only.
// Return sends WM_TODAYCUSTOM_ACTION. An item that posts TODAYM_TOOKSELECTION becomes the
// selected one (the previous one is told it lost the selection).
// kTodayRefreshRoundsMessage answers how many refresh rounds have been answered.
// The screen has settled once its refresh timer has fired: the items make their objects at
// the first refresh that follows their own start. After EndEvents the items are sent nothing.
#include "host_run.h"

#include <owners/raii.h>
#include <today/today_screen.h>

#include <memory>
#include <string>
#include <vector>

constexpr UINT kRefreshMs = 250;

class TodayScreen final : public HostScreen {
public:
    explicit TodayScreen(SIZE size);
    ~TodayScreen();
    TodayScreen(const TodayScreen&) = delete;
    TodayScreen& operator=(const TodayScreen&) = delete;

    bool Create();
    HWND Window() const override { return window_.get(); }
    bool Settled() const override { return refreshedByTimer_; }
    void EndEvents() override;

    // Loads the item's library and calls its export 240; false with a reason when the
    // item shows nothing.
    bool AddItem(std::unique_ptr<TODAYLISTITEM> item, std::wstring* error);
    // Asks the items for their heights, lays them out and shows the window. Nothing is
    // selected until Down or a tap.
    void Show();
    // Destroys the item windows, then unloads their libraries.
    void Close();

private:
    struct Entry {
        std::unique_ptr<TODAYLISTITEM> item;
        raii::UniqueModule library;
    };

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnPaint();
    void OnKey(UINT key);
    LRESULT OnDrawWatermark(const TodayDrawWatermarkInfo* info);
    void OnTookSelection(HWND itemWindow);
    void Refresh();
    void Layout();
    void Select(int index, UINT key);
    bool Selectable(int index) const;

    SIZE size_;
    raii::UniqueWindow window_;
    std::vector<Entry> entries_;
    int selected_ = -1;
    bool refreshedByTimer_ = false;
    // Refresh rounds whose queries every item answered (kTodayRefreshRoundsMessage).
    unsigned refreshRounds_ = 0;
    bool eventsEnded_ = false;
};
