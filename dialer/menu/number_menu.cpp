/*
 * Places, animates, paints and hit-tests the number menu's pop-up window. Open measures every row
 * with PaintPhoneList in measure mode and gets the open and starting rectangles from
 * PlaceNumberMenu. It then creates and subclasses a topmost window at the starting rectangle,
 * takes the capture and starts the timer at phase 1. Each WM_TIMER runs Step, which grows the
 * window through phases 1 to kOpen, waits kOpenMs, then shrinks it toward its middle until kDone
 * calls Close. A release after a press closes the menu and hands the release's row to the entry's
 * RunMenuChoice under a DialogScope.
 */
#include "number_menu.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "colour_tables.h"
#include "contact_entry.h"
#include "dialer_strings.h"
#include "framework/app.h"
#include "screen/phone_screen.h"
#include "owners/raii.h"
#include "speed_dial_grid.h"

namespace {

constexpr DWORD kMenuStyle = 0x90000000;  // WS_POPUP | WS_VISIBLE
constexpr COLORREF kNoGridBackground = 0x808080;

// Client coordinates of a stylus message (signed, as the capture reports points outside).
int PointX(LPARAM lParam) { return short(LOWORD(lParam)); }
int PointY(LPARAM lParam) { return short(HIWORD(lParam)); }

// Moves `value` toward `target` by `step`, stopping on it.
LONG Toward(LONG value, LONG target, LONG step) {
    // Example: Toward(100, 40, 13) gives 87, and Toward(45, 40, 13) stops at 40.
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

}  // namespace

NumberMenuPlacement PlaceNumberMenu(POINT cellOrigin, SIZE cell, int rows, int textWidth,
                                    const RECT& screen) {
    const LONG screenWidth = screen.right - screen.left;
    const LONG screenHeight = screen.bottom - screen.top;
    // The width is the wider of the widest text and the cell, plus 4: text 90 and cell 60 give 94.
    const LONG menuWidth = std::max<LONG>(textWidth, cell.cx) + 4;
    const LONG rowHeight = cell.cy;
    LONG height = rowHeight * rows;
    // One row is kept free for the top clamp below: rows of 40 on a 320 screen with 9 rows give
    // 360, and 40 + 360 > 320 cuts it to 280.
    if (screenHeight > rowHeight && rowHeight + height > screenHeight)
        height = screenHeight - rowHeight;

    // The cell's place on the phone's screen.
    const LONG x = cellOrigin.x - screen.left;
    LONG left;
    // A cell whose centre is left of the screen's middle gets the menu on its right, pulled back
    // to stay on screen; otherwise the menu goes on its left, clamped to 0. Example: screen 240,
    // cell x 20 width 60, menu 94: 50 < 120, left 80, 174 fits.
    if (x + cell.cx / 2 < screenWidth / 2) {
        left = x + cell.cx;
        if (left + menuWidth > screenWidth) left = screenWidth - menuWidth;
    } else {
        left = x < menuWidth ? 0 : x - menuWidth;
    }
    // Back to desktop coordinates, as the window is placed there.
    left += screen.left;
    // The menu ends at the cell's top, or starts one row down when there is no room above.
    const LONG top = std::max(cellOrigin.y - height, screen.top + rowHeight);
    NumberMenuPlacement placement;
    placement.finalRect = {left, top, left + menuWidth, top + height};
    // The start strip has the final width but only the cell's height, at the cell's top; Step
    // moves its edges to finalRect.
    placement.currentRect = {left, cellOrigin.y, left + menuWidth, cellOrigin.y + rowHeight};
    return placement;
}

BEGIN_MESSAGE_MAP(CWndMultiCall, CWnd)
    ON_MESSAGE(WM_PAINT, OnPaint)
    ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDown)
    ON_MESSAGE(WM_LBUTTONUP, OnLButtonUp)
    ON_MESSAGE(WM_TIMER, OnTimer)
END_MESSAGE_MAP()

std::wstring CWndMultiCall::RowText(int row) const {
    // Rows below CountPhones() are numbers asked for without the SMS flag; any later row is the
    // grid's Cancel text, empty without a grid.
    if (!entry_) return {};
    if (row < entry_->CountPhones()) return entry_->GetPhoneText(row, false, nullptr);
    SpeedDialGrid* grid = entry_->GetGrid();
    return grid ? grid->Text(kStrCancel) : std::wstring();
}

int CWndMultiCall::Open(HWND anchor, ContactEntry* entry) {
    // Close also clears entry_ and the press state, so a failed Open leaves Entry() null.
    Close();
    if (!entry || !anchor) return 0;
    const int numbers = entry->CountPhones();
    if (numbers < 1) return 0;
    entry_ = entry;
    // The phone's screen as it lies on the desktop that runs the stand-ins.
    const RECT screen = PhoneScreenRect();

    int widest = 0;
    {
        raii::WindowDC dc(anchor);
        // Every row, Cancel included (row == numbers), is measured in a square as wide as the
        // screen; widest keeps the largest width the measurement reports.
        for (int row = 0; row <= numbers; ++row) {
            const LONG width = screen.right - screen.left;
            RECT area = {0, 0, width, width};
            widest = std::max(widest, entry->PaintPhoneList(dc.get(), area, RowText(row), true,
                                                            row < numbers));
        }
    }
    const RECT& cell = entry->GetRect();
    POINT origin = {cell.left, cell.top};
    // PlaceNumberMenu needs desktop coordinates; on failure entry_ is dropped again.
    if (!ClientToScreen(anchor, &origin)) {
        entry_ = nullptr;
        return 0;
    }
    const NumberMenuPlacement placement =
        PlaceNumberMenu(origin, SIZE{cell.right - cell.left, cell.bottom - cell.top}, numbers + 1,
                        widest, screen);
    finalRect_ = placement.finalRect;
    currentRect_ = placement.currentRect;
    HWND window = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"Movarin Dialer", kMenuStyle,
                                  currentRect_.left, currentRect_.top,
                                  currentRect_.right - currentRect_.left,
                                  currentRect_.bottom - currentRect_.top, anchor, nullptr,
                                  fw::ModuleInstance(), nullptr);
    // A failed creation or subclassing undoes what Open set, so Entry() and FinalRect() read as
    // closed.
    if (!window || !SubclassWindow(window)) {
        if (window) ::DestroyWindow(window);
        entry_ = nullptr;
        finalRect_ = currentRect_ = RECT{};
        return 0;
    }
    SetCapture(m_hWnd);
    // Phase 1 with a kStepMs timer starts the unrolling in Step.
    phase_ = 1;
    SetTimer(kTimerId, kStepMs);
    return 1;
}

int CWndMultiCall::Close() {
    entry_ = nullptr;
    pressedRow_ = -1;
    pressSeen_ = 0;
    // Without a window only the entry and press state are reset; the rectangles and phase stay and
    // 0 is returned.
    if (!m_hWnd) return 0;
    finalRect_ = currentRect_ = RECT{};
    phase_ = kClosed;
    if (GetCapture() == m_hWnd) ReleaseCapture();
    // The window was made as a plain "STATIC"; it goes with the menu.
    HWND window = m_hWnd;
    UnsubclassWindow();
    ::DestroyWindow(window);
    return 1;
}

int CWndMultiCall::HitRow(int x, int y) {
    if (!entry_ || !entry_->GetGrid() || !m_hWnd) return -1;
    RECT client = {};
    GetClientRect(m_hWnd, &client);
    if (client.right - client.left <= 0) return -1;
    const int rows = entry_->CountPhones() + 1;
    // Rows are equal slices of the client height: 200 high with 3 numbers gives 4 rows of 50, and
    // y 120 is row 2. Points outside the client, or in the division's remainder at the bottom,
    // give -1.
    const int rowHeight = (client.bottom - client.top) / rows;
    const POINT point = {x, y};
    for (int i = 0; i < rows; ++i) {
        const RECT row = {client.left, client.top + i * rowHeight, client.right,
                          client.top + (i + 1) * rowHeight};
        if (PtInRect(&row, point)) return i;
    }
    return -1;
}

UINT CWndMultiCall::Step() {
    const LONG height = std::labs(finalRect_.bottom - finalRect_.top);
    if (phase_ >= 1 && phase_ < kOpen) {
        ++phase_;
        // Each opening tick moves both edges by a tenth of the final height plus one (21 for 200).
        // As phase_ counts ticks, the window snaps to finalRect after at most nine steps.
        const LONG step = height / 10 + 1;
        currentRect_.top = Toward(currentRect_.top, finalRect_.top, step);
        currentRect_.bottom = Toward(currentRect_.bottom, finalRect_.bottom, step);
        UINT period = kStepMs;
        if ((currentRect_.top == finalRect_.top && currentRect_.bottom == finalRect_.bottom) ||
            phase_ >= kOpen) {
            currentRect_ = finalRect_;
            phase_ = kOpen;
            // The next tick comes only after kOpenMs, the stay while fully open.
            period = kOpenMs;
        }
        MoveWindow(m_hWnd, currentRect_.left, currentRect_.top,
                   currentRect_.right - currentRect_.left, currentRect_.bottom - currentRect_.top,
                   TRUE);
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return period;
    }
    // This tick only enters the closing phases; the window keeps its full size.
    if (phase_ == kOpen) {
        phase_ = kOpen + 1;
        return kStepMs;
    }
    if (phase_ > kOpen && phase_ < kDone) {
        ++phase_;
        // The window closes toward its middle.
        const LONG step = height / 20 + 1;
        currentRect_.top += step;
        currentRect_.bottom -= step;
        // The window also closes once phase_ reaches kDone, after at most nine closing ticks;
        // returning 0 stops the timer.
        if (currentRect_.bottom - currentRect_.top <= step) phase_ = kDone;
        if (phase_ == kDone) {
            Close();
            return 0;
        }
        MoveWindow(m_hWnd, currentRect_.left, currentRect_.top,
                   currentRect_.right - currentRect_.left, currentRect_.bottom - currentRect_.top,
                   TRUE);
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return kStepMs;
    }
    // kClosed or kDone do nothing, and 0 keeps the timer from being set again.
    return 0;
}

LRESULT CWndMultiCall::OnTimer(WPARAM wParam, LPARAM lParam) {
    DefWindowProc(WM_TIMER, wParam, lParam);
    if (wParam != kTimerId) return 0;
    // One timer id carries both the kStepMs steps and the long stay; none is set again when Step
    // returned 0 or the window is gone.
    KillTimer(kTimerId);
    const UINT period = Step();
    if (period && m_hWnd) SetTimer(kTimerId, period);
    return 0;
}

LRESULT CWndMultiCall::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
    DefWindowProc(WM_LBUTTONDOWN, wParam, lParam);
    // A press outside the window, seen through the capture, gives row -1.
    pressedRow_ = HitRow(PointX(lParam), PointY(lParam));
    pressSeen_ = 1;
    return 0;
}

LRESULT CWndMultiCall::OnLButtonUp(WPARAM wParam, LPARAM lParam) {
    DefWindowProc(WM_LBUTTONUP, wParam, lParam);
    if (!pressSeen_) return 0;
    // The row is hit-tested and entry_ saved before Close, which destroys the window and clears
    // entry_.
    const int row = HitRow(PointX(lParam), PointY(lParam));
    ContactEntry* entry = entry_;
    Close();
    if (!entry) return 0;
    // The call may show a message box, whose loop lets the host's ticks in: no reload may
    // delete the entry meanwhile.
    std::optional<SpeedDialGrid::DialogScope> choice;
    if (SpeedDialGrid* grid = entry->GetGrid()) choice.emplace(*grid);
    // A release outside the rows passes -1, for which RunMenuChoice runs nothing.
    entry->RunMenuChoice(row);
    return 0;
}

void CWndMultiCall::Paint(HDC dc, const RECT& client) {
    SpeedDialGrid* grid = entry_ ? entry_->GetGrid() : nullptr;
    const int width = client.right - client.left, height = client.bottom - client.top;
    if (!grid || width <= 0 || height <= 0) return;
    raii::UniqueMemDC memory(CreateCompatibleDC(dc));
    raii::UniqueBitmap canvas(CreateCompatibleBitmap(dc, width, height));
    if (!memory || !canvas) return;
    raii::SelectObjectScope select(memory.get(), canvas.get());
    const RECT whole = {0, 0, width, height};
    // The whole bitmap takes the text colour's fill first; each row then paints its own cell over
    // its slice.
    const raii::UniqueBrush background(CreateSolidBrush(FillColour(int(grid->TextColor()))));
    FillRect(memory.get(), &whole, background.get());

    const int numbers = entry_->CountPhones();
    const int rows = numbers + 1;
    // Rows without text until the menu is more than half open.
    const bool withText = (currentRect_.bottom - currentRect_.top) * 2 >
                          (finalRect_.bottom - finalRect_.top);
    for (int e = 0; e < rows; ++e) {
        // Edges computed as e * height / rows leave no gap: 202 high with 4 rows gives 0, 50, 101,
        // 151, 202.
        RECT row = {0, e * height / rows, width, (e + 1) * height / rows};
        entry_->PaintPhoneList(memory.get(), row, withText ? RowText(e) : std::wstring(), false,
                               e < numbers);
    }
    // All rows are drawn into the memory bitmap first and copied once, so partly painted rows are
    // never shown.
    BitBlt(dc, 0, 0, width, height, memory.get(), 0, 0, SRCCOPY);
}

LRESULT CWndMultiCall::OnPaint(WPARAM, LPARAM) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    RECT client = {};
    GetClientRect(m_hWnd, &client);
    if (dc) {
        if (entry_ && entry_->GetGrid()) {
            Paint(dc, client);
        } else {
            // Without an entry or grid there are no colours to read, so the client is filled plain
            // grey.
            raii::UniqueBrush grey(CreateSolidBrush(kNoGridBackground));
            FillRect(dc, &client, grey.get());
        }
    }
    // EndPaint runs even when BeginPaint gave no DC.
    EndPaint(m_hWnd, &paint);
    return 0;
}
