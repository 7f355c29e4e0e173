// The view's touch input: presses, drags that scroll the rows the finger crossed, flings
// that keep them moving, and the momentum step of each timer event.
#include <algorithm>
#include <cstdlib>

#include "launcher_view.h"
#include "platform_type.h"
#include "test_hooks/tick_source.h"

namespace {

// DragThreshold scales this for DPI; a horizontal move no farther than that from the press still
// counts as a tap, and only the x distance is measured.
constexpr int kDragThresholdPixels = 10;
// A release this long or longer after the press starts no fling.
constexpr DWORD kFlingWindowMs = 1000;
// Momentum is 50 times the pixels from press to release divided by the milliseconds held, with at
// least 10 ms: a 200-pixel flick to the left in 100 ms gives 50*200/100 = 100.
constexpr int kFlingFactor = 50;
constexpr int kShortestFlingMs = 10;
// AnimationStep ends a touch whose last move or release is older than this.
constexpr DWORD kDragTimeoutMs = 4000;

}  // namespace

int LauncherView::DragThreshold() {
    return ScaleForDpi(kDragThresholdPixels);
}

// A row takes part in a drag or fling when its rectangle overlaps the vertical span between the
// topmost and bottommost points of the touch.
bool LauncherView::RowMeetsDrag(IconRow& row) const {
    const RECT& r = row.RowRect();
    return r.top <= bottommostPoint_.y && r.bottom >= topmostPoint_.y;
}

int LauncherView::OnMouse(int x, int y, int message) {
    // A tap may open a message box; the rows walked below stay until this returns.
    HandlerScope handler(*this);
    // With nothing to show, a press or a key first gives the click feedback and runs the
    // activation, then goes on to the usual handling below.
    if (IsEmpty() && (message == kMouseDown || message == kKeyMessage)) {
        ClickFeedback(0);
        ActivateSelection();
    }
    const DWORD now = seams::TickCount();
    const POINT point = {x, y};
    switch (message) {
    case kMouseMove:
        if (!touching_) {
            // A move with no press before it starts the touch here.
            pressPoint_ = lastPoint_ = currentPoint_ = topmostPoint_ = bottommostPoint_ = point;
            moved_ = false;
            pressTick_ = now;
            touching_ = true;
        }
        lastMoveTick_ = now;
        if (!moved_ && std::abs(x - pressPoint_.x) <= DragThreshold()) break;
        selection_ = -1;
        lastTapped_ = -1;
        if (!moved_) {
            // The first move past the threshold only starts the drag.
            lastPoint_ = currentPoint_ = topmostPoint_ = bottommostPoint_ = point;
            moved_ = true;
            return 0;
        }
        {
            const POINT unset = {-1, -1};
            auto isUnset = [&](const POINT& p) { return p.x == unset.x && p.y == unset.y; };
            if (isUnset(lastPoint_)) lastPoint_ = point;
            if (isUnset(topmostPoint_)) topmostPoint_ = point;
            if (isUnset(bottommostPoint_)) bottommostPoint_ = point;
            if (y < topmostPoint_.y) topmostPoint_ = point;
            if (y > bottommostPoint_.y) bottommostPoint_ = point;
            // Positive when the finger moves left; each row met by the drag shifts by the same
            // amount.
            const int delta = lastPoint_.x - x;
            currentPoint_ = lastPoint_ = point;
            for (auto& row : rows_)
                if (RowMeetsDrag(*row) && delta != 0) row->ShiftBy(delta);
            animating_ = true;
        }
        return 0;
    case kMouseUp: {
        const bool wasMoved = moved_;
        lastMoveTick_ = now;
        const DWORD elapsed = now - pressTick_;
        // A fling needs a real drag that is still touching, released under a second after the
        // press away from the press point.
        if (elapsed < kFlingWindowMs && x != pressPoint_.x && moved_ && touching_) {
            const int time = std::max(int(elapsed), kShortestFlingMs);
            momentum_ = kFlingFactor * (pressPoint_.x - x) / time;
            // Only the positive side is limited.
            const int limit = (viewRect_.right - viewRect_.left) / 2;
            if (momentum_ > limit) momentum_ = limit;
        }
        touching_ = false;
        animating_ = true;
        moved_ = false;
        currentPoint_ = lastPoint_ = {-1, -1};
        // A drag or fling takes up the release, so no row sees it as a tap.
        if (momentum_ != 0 || wasMoved) return 0;
        break;
    }
    case kMouseDown:
        moved_ = false;
        touching_ = true;
        pressPoint_ = lastPoint_ = currentPoint_ = topmostPoint_ = bottommostPoint_ = point;
        pressTick_ = lastMoveTick_ = now;
        animating_ = true;
        break;
    default:
        break;
    }
    // Only presses, keys and releases without motion or momentum reach the rows.
    if (moved_ || momentum_ != 0) return 0;
    for (auto& row : rows_) row->OnMouse(x, y, message);
    return 0;
}

int LauncherView::AnimationStep() {
    bool changed = false;
    int shift = 0;
    if (touching_) {
        // A touch that gets no move for 4000 ms is dropped, so momentum and row physics can run
        // again.
        if (lastMoveTick_ + kDragTimeoutMs < seams::TickCount()) {
            touching_ = false;
            moved_ = false;
            changed = true;
        }
    } else if (momentum_ != 0) {
        // Each step shifts by the whole momentum and keeps three quarters of it: 100 shifts 100
        // and leaves 75, then 57. Once its size falls under 4, it stops without a final shift.
        const int decay = momentum_ / 4;
        shift = decay != 0 ? momentum_ : 0;
        momentum_ = decay != 0 ? momentum_ - decay : 0;
    }
    if (!touching_) {
        for (auto& row : rows_) {
            // Rows that the fling moves skip their own physics on this step.
            if (shift != 0 && RowMeetsDrag(*row)) {
                row->ShiftBy(shift);
                changed = true;
                continue;
            }
            if (row->Physics()) changed = true;
            // The key-selected item comes into view on every step, whatever else moved.
            if (row->KeepSelectionVisible()) changed = true;
        }
    }
    return changed || IsAnimating() ? 1 : 0;
}
