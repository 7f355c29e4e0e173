#include "icon_row.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "colour_key_blit.h"
#include "dib_cache.h"
#include "gdi_primitives.h"
#include "item_store.h"
#include "launcher_item.h"
#include "launcher_view.h"
#include "platform_type.h"
#include "test_hooks/tick_source.h"
#include "translation.h"
#include "view_entry.h"
#include "view_item_drawing.h"

namespace {

constexpr UINT kStrClickHereToAdd = 143;  // "Click here to add shortcut"
constexpr UINT kStrClickAgain = 276;      // "Click again"

// How long the pressed look lasts, and the fade after it.
constexpr DWORD kPressedMs = 100;
constexpr DWORD kFadeMs = 2000;

bool OnSmartphone() { return GetPlatformType() == kSmartphone; }

bool Contains(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Kinds whose label carries their current value.
bool LabelShowsValue(int kind) {
    switch (kind) {
    case kKindBattery: case kKindMemory: case kKindMail: case kKindMissedCalls: case kKindSms:
    case kKindStorageCard: case kKindMainStorage: return true;
    default: return false;
    }
}

}  // namespace

IconRow::IconRow(LauncherView* view, int rowNumber) : view_(view), rowNumber_(rowNumber) {}

IconRow::~IconRow() { DropBitmap(); }

int IconRow::Setting(std::optional<int> IconRow::*cache, int (IconRowSettings::*read)()) {
    std::optional<int>& mine = this->*cache;
    if (!mine) {
        // Automatic rows all have the first row's look: it is read once for all of them.
        IconRow* first = view_ && rowNumber_ > 0 && view_->Lines() == 0 ? view_->Row(0) : nullptr;
        if (first && first != this && first->rowNumber_ == 0) {
            mine = first->Setting(cache, read);
        } else {
            IconRowSettings settings(view_ ? &view_->Store()->Settings() : nullptr, rowNumber_);
            mine = (settings.*read)();
        }
    }
    return *mine;
}

int IconRow::GapX() { return Setting(&IconRow::gapX_, &IconRowSettings::GapX); }
int IconRow::GapY() { return Setting(&IconRow::gapY_, &IconRowSettings::GapY); }
int IconRow::Align() { return Setting(&IconRow::align_, &IconRowSettings::Align); }
int IconRow::IconSize() {
    // The settings accept up to 999 pixels; a row shows its icons no larger than the phone's
    // screen, whose shorter side bounds what one row can show. Every item of every paint and
    // tick asks, so the screen comes from the view, which reads it once per load.
    const int stored = Setting(&IconRow::iconSize_, &IconRowSettings::IconSize);
    const int screen = view_ ? view_->ScreenShorterSide() : 0;
    return screen > 0 ? std::min(stored, screen) : stored;
}

void IconRow::SetGapX(int value) {
    IconRowSettings(view_ ? &view_->Store()->Settings() : nullptr, rowNumber_).SetGapX(value);
    gapX_.reset();
}
void IconRow::SetGapY(int value) {
    IconRowSettings(view_ ? &view_->Store()->Settings() : nullptr, rowNumber_).SetGapY(value);
    gapY_.reset();
}
void IconRow::SetAlign(int value) {
    IconRowSettings(view_ ? &view_->Store()->Settings() : nullptr, rowNumber_).SetAlign(value);
    align_.reset();
}
void IconRow::SetIconSize(int value) {
    IconRowSettings(view_ ? &view_->Store()->Settings() : nullptr, rowNumber_).SetIconSize(value);
    iconSize_.reset();
}

int IconRow::Slot() { return IconSize() + GapX(); }
double IconRow::Pitch() { return Slot() + extraSpacing_; }
int IconRow::Height() { return IconSize() + GapY(); }

int IconRow::ContentWidth() {
    if ((view_ && view_->IsEmpty()) || IconSize() < 1) return RowWidth();
    if (extraSpacing_ != 0.0 && count_ > 0) return int((Slot() + extraSpacing_) * count_);
    return count_ * Slot();
}

RECT IconRow::ItemRect(int position) {
    if (position < 0 || position >= count_) return {-1, -1, -1, -1};
    const int size = IconSize();
    const double left = Pitch() * position + GapX() / 2 + extraSpacing_ * 0.5 +
                        (rowRect_.left - offset_);
    const int top = rowRect_.top + GapY() / 2;
    const int x = int(left);
    return {x, top, x + size, top + size};
}

ViewEntry* IconRow::ItemAt(int position) {
    if (!view_) return nullptr;
    if (position < 0) position += count_;
    if (position >= count_) position -= count_;
    if (position < 0 || position >= count_) return nullptr;
    return view_->ItemAt(first_ + position);
}

int IconRow::SelectionInRow() const {
    const int p = view_ ? view_->Selection() - first_ : -1;
    return p >= 0 && p < count_ ? p : -1;
}

int IconRow::OnMouse(int x, int y, int message) {
    if (!view_ || message < kMouseMove || message > kPickNearest) return 1;
    selectedPosition_ = -1;
    if (!Contains(rowRect_, x, y) && message != kPickNearest) {
        tapTick_ = 0;
        return 1;
    }
    // Only the items about the point are asked: the one the offset puts there and its
    // neighbours (nearest of all to the point, in the order of the row).
    int from = 0, to = count_;
    const double pitch = Pitch();
    if (pitch > 0 && count_ > 0) {
        const double along = std::floor((x - rowRect_.left + offset_) / pitch);
        const int guess = int(std::clamp(along, -1.0, double(count_)));
        from = std::clamp(guess - 1, 0, count_ - 1);
        to = std::clamp(guess + 2, from + 1, count_);
    }
    for (int i = from; i < to; ++i) {
        if (!Contains(ItemRect(i), x, y)) continue;
        const int index = first_ + i;
        view_->SetSelection(index);
        if (message != kMouseUp) {
            ArmTap();
            return 0;
        }
        if (view_->DoubleClick()) {
            if (view_->LastTapped() == index && TapFade() != 0) {
                view_->ClickFeedback(1);
                tapTick_ = 0;
                view_->ActivateSelection();
            } else if (view_->LastTapped() == index) {
                view_->ClickFeedback(0);
                ArmTap();
            } else {
                view_->ClickFeedback(0);
                view_->SetLastTapped(index);
                ArmTap();
            }
        } else {
            view_->ClickFeedback(0);
            tapTick_ = 0;
            view_->SetLastTapped(index);
            view_->ActivateSelection();
        }
        return 0;
    }
    if (message == kPickNearest && count_ > 0) {
        int nearest = from, best = 10000;
        for (int i = from; i < to; ++i) {
            const RECT r = ItemRect(i);
            const int distance = abs((r.left + r.right) / 2 - x);
            if (distance < best) {
                best = distance;
                nearest = i;
            }
        }
        view_->SetSelection(first_ + nearest);
        ArmTap();
        return 0;
    }
    view_->SetSelection(-1);
    tapTick_ = 0;
    return 0;
}

int IconRow::SelectNextInRow() {
    if (!view_ || count_ <= 0) return 1;
    int next = SelectionInRow() + 1;
    if (next >= count_) {
        if (OnSmartphone()) return 1;
        next = 0;
    }
    view_->SetSelection(first_ + next);
    selectedPosition_ = next;
    ArmTap();
    return 0;
}

int IconRow::SelectPreviousInRow() {
    if (!view_ || count_ <= 0) return 1;
    const int current = SelectionInRow();
    int previous = current - 1;
    // With no selection in the row, stepping back starts from its end.
    if (current < 0 || previous < 0) {
        if (OnSmartphone()) return 1;
        previous = count_ - 1;
    }
    view_->SetSelection(first_ + previous);
    selectedPosition_ = previous;
    ArmTap();
    return 0;
}

namespace {

// A quarter of the way to 0, then one pixel more while not there.
int DecayTowardZero(int offset) {
    if (offset < 0) {
        offset -= offset / 4;
        if (offset < 0) offset += 1;
    } else if (offset > 0) {
        offset -= offset / 4;
        if (offset > 0) offset -= 1;
    }
    return offset;
}

}  // namespace

int IconRow::Physics() {
    const int old = offset_;
    const int rowWidth = RowWidth();
    const int contentWidth = ContentWidth();
    // Far offsets are cut to 5000 pixels either way, or to the content's width for a row
    // longer than that, whose far items must stay within reach.
    offset_ = std::clamp(offset_, -5000, std::max(5000, contentWidth));
    if (contentWidth == rowWidth) {
        offset_ = DecayTowardZero(offset_);
    } else if (contentWidth > rowWidth) {
        if (offset_ < 0) {
            offset_ = DecayTowardZero(offset_);
        } else if (offset_ > 0 && contentWidth - offset_ < rowWidth) {
            offset_ += (contentWidth - rowWidth - offset_) / 4;
            if (contentWidth - offset_ < rowWidth && offset_ > 0) offset_ -= 1;
        }
        const double pitch = Pitch();
        if (offset_ == old && offset_ > 0 && pitch > 0) {
            // Come to rest on the item grid, in the direction the row last travelled.
            const double r = std::fmod(double(offset_), pitch);
            if (r > 1 && r < pitch - 1 && offset_ > 1) {
                if (previousOffset_ > offset_) {
                    if (r >= 4) offset_ -= int(r / 4);
                    else if (r >= 2) offset_ -= 2;
                } else {
                    const double s = pitch - r - 1;
                    if (s >= 4) offset_ += int(s / 4);
                    else if (s >= 2) offset_ += 2;
                }
                if (offset_ < 0) offset_ = 0;
            }
        }
    } else {
        int target = 0;
        const int align = Align();
        if (align == 1) target = -(rowWidth - contentWidth) / 2;
        else if (align == 3) target = contentWidth - rowWidth;
        if (offset_ > target) {
            offset_ -= (offset_ - target) / 4;
            if (offset_ > target) offset_ -= 1;
        } else if (offset_ < target) {
            offset_ += (target - offset_) / 4;
            if (offset_ < target) offset_ += 1;
        }
    }
    if (offset_ == old) return 0;
    previousOffset_ = old;
    return 1;
}

int IconRow::KeepSelectionVisible() {
    const int p = selectedPosition_;
    if (p < 0 || p >= count_) return 0;
    const double pitch = Pitch();
    const int left = int(pitch * p - offset_);
    if (left < 0 && offset_ > 0) {
        offset_ += left / 2;
        if (int(pitch * p - offset_) < 0) offset_ -= 1;
        if (offset_ < 0) offset_ = 0;
        return 1;
    }
    const int rowWidth = RowWidth();
    const int right = int(pitch * (p + 1) - offset_);
    if (right <= rowWidth) return 0;
    offset_ += (right - rowWidth) / 2;
    if (int(pitch * (p + 1) - offset_) > rowWidth) offset_ += 1;
    return 1;
}

bool IconRow::SelectionScrollPending() {
    const int p = selectedPosition_;
    if (p < 0 || p >= count_) return false;
    const double pitch = Pitch();
    return (int(pitch * p - offset_) < 0 && offset_ > 0) ||
           int(pitch * (p + 1) - offset_) > RowWidth();
}

void IconRow::ArmTap() {
    const DWORD now = seams::TickCount();
    if (tapTick_ == 0) {
        tapTick_ = now + kPressedMs;
        return;
    }
    const DWORD ahead = tapTick_ - now;
    if (int(ahead) > 0 && ahead <= kPressedMs) return;
    tapTick_ = now;
}

int IconRow::TapFade() {
    if (tapTick_ == 0) return 0;
    if (SelectionInRow() >= 0) {
        const DWORD now = seams::TickCount();
        const DWORD ahead = tapTick_ - now;
        if (int(ahead) > 0 && ahead <= kPressedMs) return 512;
        const DWORD elapsed = now - tapTick_;
        if (int(elapsed) >= 0 && elapsed <= kFadeMs) return 255 - int(elapsed * 254 / kFadeMs);
    }
    tapTick_ = 0;
    return 0;
}

int IconRow::CheckIndicators() {
    if (animating_ || !view_) return 0;
    bool changed = false;
    for (int i = count_ - 1; i >= 0; --i) {
        ViewEntry* entry = view_->ItemAt(first_ + i);
        if (!entry || !entry->item || !entry->item->IsStatusKind()) continue;
        // Every item is asked, so each one's last reading moves on.
        if (entry->item->IndicatorChanged()) changed = true;
    }
    if (!changed) return 0;
    DropBitmap();
    return 1;
}

void IconRow::DropBitmap() {
    if (memoryDc_ && replacedBitmap_) SelectObject(memoryDc_.get(), replacedBitmap_);
    replacedBitmap_ = nullptr;
    rowBitmap_.reset();
    memoryDc_.reset();
    extraSpacing_ = 0.0;
    pictureLeft_ = pictureRight_ = 0;
}

std::wstring IconRow::ItemLabel(ViewEntry& entry) {
    if (!entry.item) return L"";
    LauncherItem& item = *entry.item;
    if (!LabelShowsValue(item.Kind())) return item.Title();
    int value = 0;
    const std::wstring text = item.IndicatorText(&value);
    wchar_t label[512];
    swprintf(label, 512, L"%ls (%ls)", item.Title().c_str(), text.c_str());
    return label;
}

bool IconRow::BuildBitmap(HDC dc, int selected) {
    DropBitmap();
    const int rowWidth = RowWidth();
    const int rowHeight = rowRect_.bottom - rowRect_.top;
    if (rowWidth <= 1 || rowHeight <= 1) return false;
    memoryDc_.reset(CreateCompatibleDC(dc));
    if (!memoryDc_) return false;

    // Whole slots fill the visible width of a long row; a short row aligned by width spreads
    // its items over the whole width.
    const int slot = Slot();
    const int naturalWidth = count_ * slot;
    if (naturalWidth > rowWidth && slot > 0) {
        const int perRow = rowWidth / slot;
        if (perRow > 0 && double(rowWidth) / perRow > slot)
            extraSpacing_ = double(rowWidth) / perRow - slot;
    } else if (naturalWidth < rowWidth && Align() == 0 && count_ > 0) {
        extraSpacing_ = std::max(0.0, double(rowWidth) / count_ - slot);
    }

    contentRect_ = {0, 0, ContentWidth(), Height()};
    // Only the items in view and a row's width on either side are drawn, whatever the row
    // holds: a long row costs what a screen of it costs. The picture starts and ends on item
    // boundaries, so no item is cut at its edges.
    const double pitch = Pitch();
    int firstItem = 0, endItem = count_;
    if (pitch > 0 && count_ > 0) {
        const int from = std::max(offset_, 0) - rowWidth;
        const int to = std::max(offset_, 0) + 2 * rowWidth;
        firstItem = std::clamp(int(std::floor(from / pitch)), 0, count_);
        endItem = std::clamp(int(std::ceil(to / pitch)), firstItem, count_);
    }
    pictureLeft_ = firstItem == 0 ? 0 : int(pitch * firstItem);
    pictureRight_ = endItem == count_ ? int(contentRect_.right) : int(pitch * endItem);
    const int pictureWidth = pictureRight_ - pictureLeft_;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = pictureWidth;
    info.bmiHeader.biHeight = contentRect_.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    // A new DIB section is all zeros: fully transparent for the per-pixel blend.
    rowBitmap_.reset(pictureWidth > 0 && contentRect_.bottom > 0
                         ? CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0)
                         : nullptr);
    if (!rowBitmap_) {
        DropBitmap();
        return false;
    }
    replacedBitmap_ = SelectObject(memoryDc_.get(), rowBitmap_.get());

    // Items are drawn where the picture holds them, not where the row shows them.
    const RECT savedRow = rowRect_;
    const int savedOffset = offset_;
    rowRect_ = {0, 0, pictureWidth, contentRect_.bottom};
    offset_ = pictureLeft_;
    for (int i = firstItem; i < endItem; ++i) {
        ViewEntry* entry = view_->ItemAt(first_ + i);
        if (!entry) break;
        DrawViewItem(*entry, memoryDc_.get(), ItemRect(i), 0, *view_, false, false);
    }
    // The hint follows the lone setup item wherever the alignment put it.
    const int hintLeft = count_ > 0 ? int(ItemRect(0).right) : IconSize();
    rowRect_ = savedRow;
    offset_ = savedOffset;
    if (view_->IsEmpty()) DrawHint(dc, selected, hintLeft);
    return true;
}

void IconRow::DrawHint(HDC dc, int selected, int left) {
    // The hint's row is never longer than the row, so the picture holds all of it.
    RECT area = contentRect_;
    DibSurface surface;
    // Without a surface the picture shows no hint until it is made again (a move of the host
    // window, a changed indicator); the items are drawn all the same.
    if (!DibCache::Instance().Lookup(memoryDc_.get(), &area, &surface)) return;
    if (selected && count_ == 0) FillSolidRect(surface.dc, area, view_->HighlightColour());
    const std::wstring hint =
        LoadTranslatedString(kStrClickHereToAdd, &view_->Store()->Settings());
    RECT text = area;
    text.left = left;
    {
        raii::SelectObjectScope font(surface.dc, GetCurrentObject(dc, OBJ_FONT));
        const COLORREF oldColour = SetTextColor(surface.dc, view_->LabelColour());
        const int oldMode = SetBkMode(surface.dc, TRANSPARENT);
        DrawTextW(surface.dc, hint.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK);
        SetBkMode(surface.dc, oldMode);
        SetTextColor(surface.dc, oldColour);
    }
    ColourKeyBlit(view_->Store()->Blender(), memoryDc_.get(), surface.dc, contentRect_, area,
                  surface.pixels, surface.width, surface.height);
}

void IconRow::Paint(HDC dc, int left, int top, int right, int bottom, int selected,
                    HWND desktopWindow) {
    (void)desktopWindow;
    if (!dc || right <= left || bottom <= top || !view_) return;
    animating_ = false;
    rowRect_ = {left, top, right, bottom};
    // A picture that cannot be made leaves the row blank in this paint; the next paint tries
    // again.
    if (!rowBitmap_) BuildBitmap(dc, selected);

    // The content's x = offset sits at the row's left edge, clipped to the row.
    int srcLeft = std::max(offset_, 0);
    int srcRight = std::min(offset_ + (right - left), int(contentRect_.right));
    // A row scrolled past what its picture holds draws the part now in view afresh.
    if (rowBitmap_ && srcRight > srcLeft && !PictureHolds(srcLeft, srcRight)) {
        BuildBitmap(dc, selected);
        srcLeft = std::max(offset_, 0);
        srcRight = std::min(offset_ + (right - left), int(contentRect_.right));
    }
    if (rowBitmap_) {
        const int height = std::min(bottom - top, int(contentRect_.bottom));
        srcRight = std::min(srcRight, pictureRight_);
        if (srcRight > srcLeft && height > 0)
            view_->Store()->Blender().AlphaBlend(dc, left + srcLeft - offset_, top,
                                                 srcRight - srcLeft, height, memoryDc_.get(),
                                                 srcLeft - pictureLeft_, 0, srcRight - srcLeft,
                                                 height, kPerPixelBlend);
    }

    if (view_->Moved()) tapTick_ = 0;
    if (!selected) return;
    const int position = SelectionInRow();
    ViewEntry* entry = position >= 0 ? view_->ItemAt(first_ + position) : nullptr;
    if (entry) PaintSelection(dc, *entry);
}

void IconRow::PaintSelection(HDC dc, ViewEntry& entry) {
    const RECT item = ItemRect(view_->Selection() - first_);
    if (view_->Touching() && !view_->Moved()) ArmTap();
    const int fade = TapFade();
    if (fade == 0) view_->SetLastTapped(-1);
    if (item.right <= rowRect_.left || item.left >= rowRect_.right) return;

    // The pulse: the inset grows while the fade runs from 255 to 224, shrinks again down to
    // 192, and stays 0 after that.
    const int t = fade > 256 ? 0 : BYTE(fade);
    const int itemWidth = item.right - item.left;
    int w = itemWidth * (t < 224 ? t - 191 : 255 - t) / 32;
    if (itemWidth - 2 * w < 4) w = (itemWidth - 4) / 2;
    const int inset = view_->Animation() && t > 64 && w >= 0 ? w : 0;

    FillSolidRect(dc, item, view_->HighlightColour());
    if (itemWidth - 2 * inset > 2) DrawViewItem(entry, dc, item, inset, *view_, inset >= 5, false);
    if (inset != 0 || fade > 256) animating_ = true;
    if (fade > 0 && fade < 256 && view_->ToolTip()) {
        DrawBubble(dc, entry, item, t);
        animating_ = true;
    }
}

void IconRow::DrawBubble(HDC dc, ViewEntry& entry, const RECT& item, int alpha) {
    std::wstring text = ItemLabel(entry);
    if (!text.empty()) text += L" ";
    text += LoadTranslatedString(kStrClickAgain, &view_->Store()->Settings());

    // Beside the item, on the side with more room.
    const bool rightHalf = (item.left + item.right) / 2 > (rowRect_.left + rowRect_.right) / 2;
    RECT space = rightHalf ? RECT{rowRect_.left, rowRect_.top, item.left, rowRect_.bottom}
                           : RECT{item.right, rowRect_.top, rowRect_.right, rowRect_.bottom};
    if (space.right <= space.left) return;
    int fontHeight = 0;
    HFONT font = view_->IndicatorFont(dc, &fontHeight);
    RECT measure = {0, 0, space.right - space.left, space.bottom - space.top};
    // A bubble that cannot be measured is left out of this frame; the next frame tries again.
    if (!DrawTextAlpha(dc, space, BYTE(alpha), text.c_str(), font, &measure)) return;
    const int width = std::min(measure.right - measure.left, space.right - space.left);
    const int height = std::min(measure.bottom - measure.top, space.bottom - space.top);
    const int top = space.top + (space.bottom - space.top - height) / 2;
    const RECT bubble = rightHalf ? RECT{item.left - width, top, item.left, top + height}
                                  : RECT{item.right, top, item.right + width, top + height};
    DrawTextAlpha(dc, bubble, BYTE(alpha), text.c_str(), font);
}
