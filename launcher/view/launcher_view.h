#pragma once
// What the launcher panel shows: the item list in display order (one entry per item of the
// store), the rows that show runs of it, the selection, the touch and momentum state, and the
// painting of the rows. Used only on the thread that owns the panel or the dialog holding it.
#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "icon_row.h"
#include "owners/raii.h"
#include "view_entry.h"

class ItemStore;
class SettingsKey;

class LauncherView {
public:
    LauncherView();
    ~LauncherView();
    LauncherView(const LauncherView&) = delete;
    LauncherView& operator=(const LauncherView&) = delete;

    // The store, created on first use; the view deletes it.
    ItemStore* Store();
    // No items, or one entry that is empty or holds the setup item.
    bool IsEmpty();
    ViewEntry* ItemAt(int index);
    int ItemCount() const { return int(items_.size()); }
    int RowOfItem(int index);
    IconRow* RowHolding(int index);
    int RowListSize() const { return int(rows_.size()); }
    IconRow* Row(int i) { return i >= 0 && i < int(rows_.size()) ? rows_[i].get() : nullptr; }

    // Arrow keys: 0 when the selection moved, 1 when it could not (the host then moves the
    // focus on). byRow 1 moves between rows (Down, Up), 0 within the reading order.
    int SelectNext(int byRow);
    int SelectPrevious(int byRow);
    // -1 with items becomes 0, past the end becomes the last; true when it changed.
    bool ClampSelection();
    int Selection() const { return selection_; }
    void SetSelection(int index) { selection_ = index; }

    // "Lines" as the options dialog offers it: 0 automatic, 1 one row, up to 19 rows.
    static constexpr int kMaxLines = 19;

    // The options of the settings key, read once after each reload. A stored "Lines" outside
    // 0 .. kMaxLines (an imported settings file may hold any number) reads as the nearest end.
    int Animation();
    int ToolTip();
    int DoubleClick();
    int Lines();
    // The screen's width and height in pixels, read once per load: automatic rows without a
    // width fill the screen's width, and the rows draw their icons no larger than its shorter
    // side (0 when the screen does not say).
    int ScreenWidth();
    int ScreenShorterSide();

    // take 1: remember "cfgid"; take 0: whether it differs from what was remembered.
    bool ConfigChanged(int take);
    // Timer work: indicators every 2000 ms, a reload when "cfgid" moved. 1 when it changed
    // what is shown.
    int Refresh();
    // While set, the stores this view makes read their list item by item as items are asked
    // for (ItemStore::SetReadOnDemand): for a list that shows a few rows of thousands.
    void SetReadOnDemand(bool onDemand);
    // Reloads the items from the store; 1 when there is at least one. While a touch or an
    // activation is being handled (a message box it opened lets the host's timer and refresh
    // queries in), the rows and items it uses stay: the reload waits for the first refresh
    // after it, and this answers 0. A list that cannot be read shows as empty until a refresh
    // can read it.
    int Rebuild();
    // Touch input or a row still moves or pulses: the panel keeps its 10 ms timer.
    bool IsAnimating();
    // After the host window moved.
    void DropRowBitmaps();
    void Paint(HDC dc, int left, int top, int right, int bottom, int selected, HWND desktopWindow);
    // The 8-point font of values and bubbles, made once per view.
    HFONT IndicatorFont(HDC dc, int* height);
    void ClearAll();
    void DeleteRows();
    // Touch 0 first touch, 1 second touch: click sound and vibration as the settings ask.
    void ClickFeedback(int touch);
    void ActivateSelection();
    void RunSetupProgram();

    // Row layout.
    int RowCount(int width);
    int HeightForWidth(int width);
    void BuildRows();
    // The items per row that BuildRows makes of `count` items in `lines` rows (2 or more) from
    // the stored "LineBreak%d".
    static std::vector<int> RowCounts(SettingsKey& settings, int lines, int count);
    void BuildEvenRows(int width);
    // Stores each row's count as its line break: ERROR_SUCCESS when all were stored, else the
    // registry's error of the first write that failed (the others are written all the same).
    LONG SaveLineBreaks(int check);

    // Touch input (512 move, 513 press, 514 release, 515 pick nearest, 256 key) and the
    // momentum step of each timer event; 1 when anything moved or still animates.
    int OnMouse(int x, int y, int message);
    int AnimationStep();

    // Read by the rows.
    COLORREF HighlightColour() const { return highlightColour_; }
    void SetHighlightColour(COLORREF colour) { highlightColour_ = colour; }
    COLORREF LabelColour() const { return labelColour_; }
    bool Touching() const { return touching_; }
    bool Moved() const { return moved_; }
    int Momentum() const { return momentum_; }
    int LastTapped() const { return lastTapped_; }
    void SetLastTapped(int index) { lastTapped_ = index; }
    const RECT& ViewRect() const { return viewRect_; }

    // Fonts the item drawing makes and the view deletes.
    raii::UniqueFont& LabelFont(int which) { return labelFonts_[which & 1]; }
    int& LabelFontHeight(int which) { return labelFontHeights_[which & 1]; }

private:
    // The editing commands of the details dialog reshape the item list and the rows.
    friend class ViewCommands;

    struct BackBuffer {
        int width = -1;
        int height = -1;
        raii::UniqueMemDC dc;
        raii::UniqueBitmap bitmap;
        HGDIOBJ replaced = nullptr;
        void Release();
    };

    // Counts the touches and activations being handled on the view's thread.
    class HandlerScope {
    public:
        explicit HandlerScope(LauncherView& view) : view_(view) { ++view_.handlerDepth_; }
        ~HandlerScope() { --view_.handlerDepth_; }
        HandlerScope(const HandlerScope&) = delete;
        HandlerScope& operator=(const HandlerScope&) = delete;

    private:
        LauncherView& view_;
    };
    bool InHandler() const { return handlerDepth_ > 0; }

    int Option(std::optional<int>& cache, const wchar_t* name, int def);
    const SIZE& ScreenSize();
    int Pick(IconRow* row, int x, int y);
    bool RowMeetsDrag(IconRow& row) const;
    bool PrepareBackBuffer(HDC dc, const RECT& rect, HWND desktopWindow);
    int CheckIndicators();
    // Each entry's index is its place in the item list.
    void IndexEntries();
    int DragThreshold();

    std::map<int, raii::UniqueFont> fonts_;
    std::map<int, int> fontHeights_;
    std::vector<std::unique_ptr<ViewEntry>> items_;
    std::vector<std::unique_ptr<IconRow>> rows_;
    std::unique_ptr<ItemStore> store_;
    bool readOnDemand_ = false;
    RECT viewRect_ = {0, 0, 0, 0};
    raii::UniqueFont labelFonts_[2];
    DWORD lastIndicatorCheck_ = 0;
    // "cfgid" at the last reload; none before the first, which happens whatever it holds.
    std::optional<DWORD> changeSnapshot_;
    int selection_ = 0;
    COLORREF highlightColour_ = 0xFFFFFF;
    COLORREF labelColour_ = 0xFFFFFF;
    int labelFontHeights_[2] = {10, 10};
    bool moved_ = false;
    POINT pressPoint_ = {0, 0};
    POINT lastPoint_ = {0, 0};
    POINT currentPoint_ = {0, 0};
    POINT topmostPoint_ = {-1, -1};
    POINT bottommostPoint_ = {-1, -1};
    DWORD pressTick_ = 0;
    DWORD lastMoveTick_ = 0;
    bool touching_ = false;
    int momentum_ = 0;
    bool animating_ = false;
    int lastTapped_ = -1;
    BackBuffer backBuffer_;
    bool wasSelected_ = false;
    int handlerDepth_ = 0;
    // A reload asked for while a handler ran, or one whose load failed: the next refresh
    // loads again.
    bool reloadDue_ = false;
    // A new row layout asked for while a handler ran.
    bool layoutDeferred_ = false;

    std::optional<int> animation_, toolTip_, doubleClick_, lines_;
    std::optional<SIZE> screenSize_;
};
