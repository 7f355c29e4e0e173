// A row's stylus and key input: taps and second taps, the long press on the panel's timer,
// swipes and arrows that page the row, and the left and right keys.
#include <algorithm>
#include <cstdlib>

#include "platform_type.h"
#include "speed_dial_grid.h"
#include "speed_dial_row.h"
#include "translation.h"

namespace {

// AnimateStep paints the hold dots while the counter is 1 to 8 and fires the long press on the
// tick that finds it at 9, so a press fires on the ninth tick after it began.
constexpr int kMaxHold = 9;

// The swipe threshold, computed once per process from the screen's horizontal density.
int Threshold() {
    static const int threshold = SwipeThreshold(ScreenDeviceCaps(LOGPIXELSX));
    return threshold;
}

// Keys wrap past a row's ends only when the platform type has the kPocketPC bit; otherwise
// SelectPrevious and SelectNext stop at the ends.
bool OnTouchPlatform() { return (GetPlatformType() & kPocketPC) != 0; }

}  // namespace

// Returns early when no press is watched, so capture is left alone. It releases capture only when
// the grid's own window holds it, so capture held by another window stays.
void SpeedDialRow::StopHold() {
    if (!holdCounter_) return;
    if (grid_ && grid_->OwnWindow() && GetCapture() == grid_->OwnWindow()) ReleaseCapture();
    holdCounter_ = 0;
}

// Runs in this order: cancels and early exits, swipe detection from the press anchor, paging by
// arrow or swipe, finding the cell, starting a long press, then telling a first tap from an
// activating one. Every path that handles the message returns 0.
int SpeedDialRow::OnInput(int x, int y, UINT message) {
    if (!grid_) return 1;
    if (message == kOutsideRow) {
        StopHold();
        stylusDown_ = 0;
        return 0;
    }
    // A key or a nearest-cell move ends any long press and plays feedback before anything else.
    if (message == WM_KEYDOWN || message == kSelectNearest) {
        StopHold();
        grid_->PlayFeedback(1);
    }
    // On an empty grid the only reaction is that a press or a key activates the current entry;
    // nothing is hit-tested.
    if (grid_->IsEmpty()) {
        if (message == WM_LBUTTONDOWN || message == WM_KEYDOWN) grid_->ActivateCurrent();
        return 0;
    }
    if (message == WM_LBUTTONUP) stylusDown_ = 0;
    else if (message == WM_LBUTTONDOWN || message == WM_MOUSEMOVE) stylusDown_ = 1;
    // While the row scrolls, input is dropped and the stylus counts as up.
    if (IsPagingForward() || IsPagingBack()) {
        StopHold();
        stylusDown_ = 0;
        return 0;
    }

    bool swipeBack = false, swipeForward = false;
    if (message == WM_KEYDOWN) {
        swiped_ = 0;
    } else if (message == WM_LBUTTONDOWN) {
        swiped_ = 0;
        anchorX_ = x;
        anchorY_ = y;
        swallowUp_ = 0;
    } else if (message == WM_MOUSEMOVE || message == WM_LBUTTONUP) {
        // An anchor of (-1, -1) is reset at 122 by other messages, so a move with no recorded
        // press only sets the anchor.
        if (anchorX_ == -1 && anchorY_ == -1) {
            anchorX_ = x;
            anchorY_ = y;
        } else {
            const int dx = std::abs(anchorX_ - x), dy = std::abs(anchorY_ - y);
            // With a threshold of 16 and the anchor at x 100, a move to x 80 gives dx 20, which is
            // a swipe forward. A move to the right pages back. The anchor moves here, so a longer
            // drag can page again.
            if (dx > 0 && dx > dy && dx > Threshold()) {
                swiped_ = 1;
                (x > anchorX_ ? swipeBack : swipeForward) = true;
                anchorX_ = x;
                anchorY_ = y;
            }
        }
        if (message == WM_LBUTTONUP) StopHold();
    } else {
        anchorX_ = anchorY_ = -1;
    }

    // Only a paged row reacts to arrows or swipes, and only on a move or a release.
    if (paged_ && (message == WM_MOUSEMOVE || message == WM_LBUTTONUP)) {
        const bool arrows = grid_->Arrow() != 0;
        if ((arrows && leftArrow_.HitTest(x, y)) || swipeBack) {
            StopHold();
            PageBack();
            return 0;
        }
        if ((arrows && rightArrow_.HitTest(x, y)) || swipeForward) {
            StopHold();
            PageForward();
            return 0;
        }
    }

    // The next translated text reads "LanguageID" again.
    ClearCachedLanguage();

    // The start of 10000 is above any distance. Cells are compared by the horizontal distance of
    // their centre to x. Ties keep the earlier cell.
    int found = -1;
    if (message == kSelectNearest) {
        int nearest = 10000;
        for (int i = 0; i < count_; ++i) {
            ContactEntry* entry = grid_->EntryAt(first_ + i);
            if (!entry || !entry->Shown()) continue;
            const RECT& cell = entry->GetRect();
            const int distance = std::abs((cell.left + cell.right) / 2 - x);
            if (distance < nearest) {
                nearest = distance;
                found = i;
            }
        }
    } else if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
        // The release ending a swipe is not a tap: nothing is found, so the branch at 167 forgets
        // the last tap.
        if (swiped_) {
            swiped_ = 0;
        } else {
            for (int i = 0; i < count_ && found < 0; ++i) {
                ContactEntry* entry = grid_->EntryAt(first_ + i);
                if (entry && entry->Shown() && entry->HitTest(x, y)) found = i;
            }
        }
    }

    if (found < 0) {
        if (message == WM_LBUTTONUP) {
            StopHold();
            lastTapped_ = -1;
        } else if (message == WM_LBUTTONDOWN) {
            StopHold();
            grid_->PlayFeedback(1);
        }
        return 0;
    }

    // A press on a cell starts watching for a long press. Capture makes the release come back to
    // the grid's window even off the cell, and the fast timer drives AnimateStep.
    if (message == WM_LBUTTONDOWN) {
        holdCounter_ = 1;
        if (grid_->OwnWindow()) SetCapture(grid_->OwnWindow());
        grid_->RequestFastTimer();
    }
    grid_->SetCurrent(first_ + found);
    // A zero counter means no press is being watched, as on a release after StopHold at 120 or on
    // a nearest-cell move.
    if (holdCounter_ == 0)
        if (ContactEntry* entry = grid_->EntryAt(first_ + found)) entry->RestartGrow();

    bool secondTap = false;
    // In double-click mode, a release on a new cell only records it, and a release on the recorded
    // cell is the second tap. A press plays feedback only on a cell other than the recorded one.
    // Without that mode, every message except a press sets secondTap.
    if (grid_->DoubleClick()) {
        if (message == WM_LBUTTONDOWN) {
            grid_->PlayFeedback(found != lastTapped_ ? 1 : 0);
        } else if (found == lastTapped_) {
            secondTap = true;
            lastTapped_ = -1;
        } else {
            lastTapped_ = found;
        }
    } else if (message == WM_LBUTTONDOWN) {
        grid_->PlayFeedback(1);
    } else {
        secondTap = true;
    }

    // Activation happens only on a release.
    if (message == WM_LBUTTONUP && secondTap) {
        lastTapped_ = -1;
        // FireHold sets swallowUp_, so the release that ends a long press does not also activate.
        if (swallowUp_) swallowUp_ = 0;
        else grid_->ActivateCurrent();
    }
    return 0;
}

int SpeedDialRow::AnimateStep() {
    // Returns 1 when no press is watched, there is no grid, or the platform lacks the kPocketPC
    // bit. In all those cases the timer has nothing to do here.
    if (!holdCounter_ || !grid_ || !(GetPlatformType() & kPocketPC)) return 1;
    ContactEntry* current = CurrentInRow();
    // Paging, or a current entry outside this row, cancels the watched press at 228.
    if (!IsPagingForward() && !IsPagingBack() && current) {
        if (holdCounter_ < kMaxHold) {
            // Only into the panel's own window: without one the dots wait for the next paint.
            if (HWND window = grid_->OwnWindow()) {
                raii::WindowDC dc(window);
                if (dc) current->PaintHoldDots(dc.get(), holdCounter_);
            }
            ++holdCounter_;
        } else {
            StopHold();
            // Clearing lastTapped_ keeps the coming release from counting as a second tap.
            lastTapped_ = -1;
            FireHold();
        }
        return 0;
    }
    StopHold();
    return 1;
}

void SpeedDialRow::FireHold() {
    if (!grid_) return;
    if (grid_->IsEmpty()) {
        // On an empty grid the long press hands StartCallrun the text "0" instead of acting on a
        // cell.
        grid_->StartCallrun(L"0");
        return;
    }
    if (ContactEntry* current = CurrentInRow()) {
        current->RunClickAction(1);
        swallowUp_ = 1;
    }
}

int SpeedDialRow::SelectPrevious() {
    // Returns 1 if already paging back. It also drops any forward page target so the two
    // directions never run together.
    if (IsPagingBack()) return 1;
    lastTapped_ = -1;
    targetForward_ = -1;
    if (count_ < 1 || !grid_) return 1;
    int cell = -1;
    // With 5 cells and the current entry at cell 0, the target is -1. It wraps to cell 4 when
    // OnTouchPlatform is true; otherwise the method returns 1. A current entry outside the row
    // gives -1 too.
    int target = CurrentInRow(&cell) ? cell - 1 : -1;
    if (target < 0) {
        if (!OnTouchPlatform()) return 1;
        target = count_ - 1;
    }
    ContactEntry* entry = grid_->EntryAt(first_ + target);
    // A target hidden in the last paint brings the previous page in. This works because Paint
    // marks undrawn cells hidden.
    if (paged_ && entry && !entry->Shown()) PageBack();
    grid_->SetCurrent(first_ + target);
    if (entry) entry->RestartGrow();
    return 0;
}

int SpeedDialRow::SelectNext() {
    if (IsPagingForward()) return 1;
    lastTapped_ = -1;
    targetBack_ = -1;
    if (count_ < 1 || !grid_) return 1;
    int cell = -1;
    // A current entry outside the row starts at cell 0. Stepping past the last cell wraps to 0
    // only when OnTouchPlatform is true.
    int target = CurrentInRow(&cell) ? cell + 1 : 0;
    if (target >= count_) {
        if (!OnTouchPlatform()) return 1;
        target = 0;
    }
    ContactEntry* entry = grid_->EntryAt(first_ + target);
    if (paged_ && entry && !entry->Shown()) PageForward();
    grid_->SetCurrent(first_ + target);
    if (entry) entry->RestartGrow();
    return 0;
}
