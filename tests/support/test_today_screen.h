#pragma once
// A Pocket PC Today screen as its custom items see it: the parent window that answers their
// colour queries with fixed colours and paints its watermark in one colour.
#include <windows.h>

#include <vector>

#include "owners/raii.h"

// Far from the black that an item's window starts as, so that the blended edges of a
// scalable font's text show against it.
constexpr COLORREF kTodayText = RGB(255, 255, 0);
constexpr COLORREF kTodayHighlight = RGB(0, 0, 255);
constexpr COLORREF kTodayHighlightedText = RGB(255, 255, 255);
constexpr COLORREF kTodayWatermark = RGB(0, 128, 64);

// A visible 240 x 320 Today screen at the top-left corner of the desktop.
raii::UniqueWindow CreateTestTodayScreen();

// The rectangles that items asked the test Today screens to paint their watermark into, in
// the order asked, each in its item's coordinates; a test empties it when it starts looking.
std::vector<RECT>& TodayWatermarkRequests();
