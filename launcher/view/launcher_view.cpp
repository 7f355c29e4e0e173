#include "launcher_view.h"

#include <algorithm>
#include <string>

#include "ce_calls/ce_system.h"
#include "device/ce_sound.h"
#include "change_counter.h"
#include "gdi_primitives.h"
#include "item_activation.h"
#include "item_store.h"
#include "launcher_item.h"
#include "platform_type.h"
#include "program_start.h"
#include "system_actions.h"
#include "test_hooks/tick_source.h"
#include "today_screen.h"
#include "translation.h"

namespace {

constexpr DWORD kIndicatorPeriodMs = 2000;
constexpr DWORD kVibrationMs = 33;
// SND_FILENAME | SND_NOWAIT | SND_NODEFAULT: the file only, skipped while the device is busy.
constexpr DWORD kClickSoundFlags = 0x22002;
constexpr int kIndicatorFontKey = 8;

bool OnSmartphone() { return GetPlatformType() == kSmartphone; }

}  // namespace

void LauncherView::BackBuffer::Release() {
    if (dc && replaced) SelectObject(dc.get(), replaced);
    replaced = nullptr;
    bitmap.reset();
    dc.reset();
    width = height = -1;
}

LauncherView::LauncherView() = default;

LauncherView::~LauncherView() {
    ClearAll();
    for (auto& font : labelFonts_) font.reset();
    fonts_.clear();
    fontHeights_.clear();
    backBuffer_.Release();
}

ItemStore* LauncherView::Store() {
    if (!store_) {
        store_ = std::make_unique<ItemStore>();
        store_->SetReadOnDemand(readOnDemand_);
    }
    return store_.get();
}

void LauncherView::SetReadOnDemand(bool onDemand) {
    readOnDemand_ = onDemand;
    if (store_) store_->SetReadOnDemand(onDemand);
}

bool LauncherView::IsEmpty() {
    if (items_.empty()) return true;
    if (items_.size() != 1) return false;
    const ViewEntry* entry = items_[0].get();
    return !entry || !entry->item || entry->item->IsSetupItem();
}

ViewEntry* LauncherView::ItemAt(int index) {
    return index >= 0 && index < int(items_.size()) ? items_[index].get() : nullptr;
}

int LauncherView::RowOfItem(int index) {
    for (int i = 0; i < int(rows_.size()); ++i) {
        const IconRow& row = *rows_[i];
        if (index >= row.First() && index < row.First() + row.Count()) return i;
    }
    return -1;
}

IconRow* LauncherView::RowHolding(int index) { return Row(RowOfItem(index)); }

bool LauncherView::ClampSelection() {
    const int before = selection_;
    if (selection_ == -1 && !items_.empty()) selection_ = 0;
    if (selection_ >= int(items_.size())) selection_ = int(items_.size()) - 1;
    return selection_ != before;
}

int LauncherView::Pick(IconRow* row, int x, int y) {
    return row ? row->OnMouse(x, y, kPickNearest) : 1;
}

int LauncherView::SelectNext(int byRow) {
    if (IsEmpty()) return 1;
    if (!ItemAt(selection_) && !rows_.empty()) {
        Pick(rows_.front().get(), (viewRect_.left + viewRect_.right) / 2, viewRect_.top);
        return 0;
    }
    const int rowNumber = RowOfItem(selection_);
    if (byRow) {
        if (rowNumber < 0 || rowNumber == int(rows_.size()) - 1) return 1;
        IconRow& row = *rows_[rowNumber];
        const RECT r = row.ItemRect(selection_ - row.First());
        const int height = r.bottom - r.top;
        Pick(rows_[rowNumber + 1].get(), (r.left + r.right) / 2, (r.top + r.bottom) / 2 + height);
        return 0;
    }
    if (rowNumber < 0) return 0;
    if (rows_[rowNumber]->SelectNextInRow() == 0) return 0;
    if (SelectNext(1) == 0) return 0;
    // From the last item of the last row back to the first item, which the row then brings
    // into view (whatever item its scrolling has left at an edge).
    selection_ = -1;
    rows_.front()->SelectNextInRow();
    return 0;
}

int LauncherView::SelectPrevious(int byRow) {
    if (IsEmpty()) return 1;
    if (!ItemAt(selection_) && !rows_.empty()) {
        const RECT& r = rows_.back()->RowRect();
        Pick(rows_.back().get(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        return 0;
    }
    const int rowNumber = RowOfItem(selection_);
    if (byRow) {
        if (rowNumber <= 0) return 1;
        IconRow& row = *rows_[rowNumber];
        const RECT r = row.ItemRect(selection_ - row.First());
        const int height = r.bottom - r.top;
        Pick(rows_[rowNumber - 1].get(), (r.left + r.right) / 2, (r.top + r.bottom) / 2 - height);
        return 0;
    }
    if (rowNumber >= 0 && rows_[rowNumber]->SelectPreviousInRow() != 0 && SelectPrevious(1) != 0) {
        IconRow& last = *rows_.back();
        const RECT& r = last.RowRect();
        Pick(&last, r.left, (r.top + r.bottom) / 2);
    }
    return 1;
}

int LauncherView::Option(std::optional<int>& cache, const wchar_t* name, int def) {
    if (!cache) cache = int(Store()->Settings().GetDWORD(name, DWORD(def)));
    return *cache;
}

int LauncherView::Animation() { return Option(animation_, L"Animation", 1); }
int LauncherView::ToolTip() { return Option(toolTip_, L"ToolTip", 1); }
int LauncherView::DoubleClick() { return Option(doubleClick_, L"DoubleClick", OnSmartphone() ? 0 : 1); }
int LauncherView::Lines() { return std::clamp(Option(lines_, L"Lines", 1), 0, kMaxLines); }

const SIZE& LauncherView::ScreenSize() {
    // The phone's screen, not the desktop of the machine the stand-in runs on.
    if (!screenSize_)
        screenSize_ = SIZE{CeGetSystemMetrics(SM_CXSCREEN), CeGetSystemMetrics(SM_CYSCREEN)};
    return *screenSize_;
}

int LauncherView::ScreenWidth() { return ScreenSize().cx; }

int LauncherView::ScreenShorterSide() {
    const SIZE& screen = ScreenSize();
    return std::max(0, int(std::min(screen.cx, screen.cy)));
}

bool LauncherView::ConfigChanged(int take) {
    const DWORD counter = ReadChangeCounter(Store()->Settings());
    if (take == 1) {
        changeSnapshot_ = counter;
        return false;
    }
    return !changeSnapshot_ || counter != *changeSnapshot_;
}

int LauncherView::CheckIndicators() {
    if (touching_ || moved_ || momentum_ != 0) return 0;
    const DWORD now = seams::TickCount();
    // A tick count that wrapped lies below the last check and counts as due.
    if (lastIndicatorCheck_ != 0 && now >= lastIndicatorCheck_ &&
        now - lastIndicatorCheck_ < kIndicatorPeriodMs)
        return 0;
    lastIndicatorCheck_ = now;
    int changed = 0;
    for (auto& row : rows_) changed |= row->CheckIndicators();
    return changed;
}

int LauncherView::Refresh() {
    bool reload = reloadDue_;
    try {
        if (CheckIndicators()) return 1;
        reload = reload || ConfigChanged(0);
    } catch (...) {
        // Whatever failed while looking (an indicator's reading, the change counter), the
        // reload reads it all afresh.
        reload = true;
    }
    return reload ? Rebuild() : 0;
}

void LauncherView::IndexEntries() {
    for (int i = 0; i < int(items_.size()); ++i) items_[i]->index = i;
}

int LauncherView::Rebuild() {
    if (InHandler()) {
        reloadDue_ = true;
        return 0;
    }
    reloadDue_ = false;
    ClearCachedLanguage();
    ClearAll();
    try {
        ItemStore* store = Store();
        if (FAILED(store->LoadItemList(store->Items(), -1))) {
            // The list key cannot be opened or created: the list stays empty and the panel
            // shows its hint, whose tap opens the details dialog. The load is tried again at
            // the next refresh, not only after another save, so the items come back as soon
            // as the list can be read.
            reloadDue_ = true;
        } else {
            for (auto& item : store->Items()) {
                auto entry = std::make_unique<ViewEntry>();
                entry->item = item.get();
                items_.push_back(std::move(entry));
            }
        }
        IndexEntries();
        if (Lines() > 1) BuildRows();
        ConfigChanged(1);
    } catch (...) {
        // Out of memory while making the entries. Dropped on purpose: the timer event that
        // reloads has nobody to tell, and a failure passed up would end the panel's timer.
        // The entries made so far stay on show and the next refresh loads again.
        IndexEntries();
        reloadDue_ = true;
    }
    ClampSelection();
    return items_.empty() ? 0 : 1;
}

bool LauncherView::IsAnimating() {
    if (animating_) return true;
    // A key-selected item still scrolling into view keeps the quick timer too.
    for (auto& row : rows_)
        if (row->Animating() || row->SelectionScrollPending()) return true;
    return false;
}

void LauncherView::DropRowBitmaps() {
    for (auto& row : rows_) row->DropBitmap();
}

HFONT LauncherView::IndicatorFont(HDC dc, int* height) {
    auto found = fonts_.find(kIndicatorFontKey);
    if (found == fonts_.end()) {
        LOGFONTW description = {};
        const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
        description.lfHeight = -int(dpi / 9.0 + 0.5);
        description.lfWeight = FW_NORMAL;
        wcscpy(description.lfFaceName, L"nina");
        raii::UniqueFont font(CreateFontIndirectW(&description));
        if (!font) {
            // The caller draws in the context's font; the next call tries to make it again.
            if (height) *height = description.lfHeight;
            return nullptr;
        }
        found = fonts_.emplace(kIndicatorFontKey, std::move(font)).first;
        fontHeights_[kIndicatorFontKey] = description.lfHeight;
    }
    if (height) *height = fontHeights_[kIndicatorFontKey];
    return found->second.get();
}

void LauncherView::DeleteRows() {
    rows_.clear();
    layoutDeferred_ = false;
}

void LauncherView::ClearAll() {
    items_.clear();
    DeleteRows();
    store_.reset();
    selection_ = 0;
    animation_.reset();
    toolTip_.reset();
    doubleClick_.reset();
    lines_.reset();
    screenSize_.reset();
}

void LauncherView::ClickFeedback(int touch) {
    if (touch != 0 && touch != 1) return;
    SettingsKey& settings = Store()->Settings();
    const bool smartphone = OnSmartphone();
    const DWORD sound = touch == 0 ? settings.GetDWORD(L"Sound1", smartphone ? 1 : 0)
                                   : settings.GetDWORD(L"Sound2", 1);
    if (sound) {
        const std::wstring folder = Store()->ProductKey().GetInstallFolder();
        // Without an install folder, or without the file in it, the touch is silent: the
        // device's call plays no default sound in its place, and the vibration still comes.
        if (!folder.empty())
            CePlaySound((folder + L"\\Click.wav").c_str(), nullptr, kClickSoundFlags);
    }
    const DWORD vibrate = settings.GetDWORD(touch == 0 ? L"Vibra1" : L"Vibra2", smartphone ? 0 : 1);
    if (vibrate) Vibrate(smartphone ? 0 : 1, kVibrationMs);
}

void LauncherView::ActivateSelection() {
    HandlerScope handler(*this);
    if (IsEmpty()) {
        RunSetupProgram();
        return;
    }
    ViewEntry* entry = ItemAt(selection_);
    // The activation tells the user itself where it can; it answers nothing to report.
    if (entry && !entry->isBreak && entry->item) ActivateItem(entry->item);
}

void LauncherView::RunSetupProgram() {
    StartedProgram opener;
    // A start that fails shows its message box with the reason; the tap has nothing to add.
    RunInstalledProgramOrReport(Store()->ProductKey(), L"tilerun.exe", nullptr, &opener);
}

bool LauncherView::PrepareBackBuffer(HDC dc, const RECT& rect, HWND desktopWindow) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (!backBuffer_.dc || backBuffer_.width != width || backBuffer_.height != height) {
        backBuffer_.Release();
        backBuffer_.dc.reset(CreateCompatibleDC(dc));
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        if (backBuffer_.dc)
            backBuffer_.bitmap.reset(
                CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!backBuffer_.dc || !backBuffer_.bitmap) {
            backBuffer_.Release();
            return false;
        }
        backBuffer_.replaced = SelectObject(backBuffer_.dc.get(), backBuffer_.bitmap.get());
        backBuffer_.width = width;
        backBuffer_.height = height;
    }
    // The buffer's pixel (0, 0) is the rectangle's top left, so everything draws in the
    // target's coordinates.
    SetViewportOrgEx(backBuffer_.dc.get(), -rect.left, -rect.top, nullptr);
    // The Today screen draws its background into the buffer.
    TodayDrawWatermarkInfo watermark = {backBuffer_.dc.get(), rect, desktopWindow};
    SendMessageW(GetParent(desktopWindow), TODAYM_DRAWWATERMARK, 0,
                 reinterpret_cast<LPARAM>(&watermark));
    return true;
}

void LauncherView::Paint(HDC dc, int left, int top, int right, int bottom, int selected,
                         HWND desktopWindow) {
    animating_ = false;
    if (!dc || right <= left || bottom <= top) return;
    const int width = right - left;
    if (rows_.empty() || layoutDeferred_ ||
        (width != viewRect_.right - viewRect_.left && Lines() < 2)) {
        // A handler may be walking the rows: they are laid out again at the first paint
        // after it.
        if (!rows_.empty() && InHandler())
            layoutDeferred_ = true;
        else
            BuildEvenRows(width);
    }
    viewRect_ = {left, top, right, bottom};

    // What of the panel is on screen: a panel of many automatic rows is taller than the
    // host's window, whose clipping tells which rows show.
    RECT shown = viewRect_;
    RECT clip = {};
    if (GetClipBox(dc, &clip) != ERROR && !IntersectRect(&shown, &viewRect_, &clip))
        shown = {left, top, left, top};

    // On the Today screen only the part on screen goes through the buffer: the Today screen
    // draws its background there, and a panel of thousands of items in automatic rows is
    // many screens high. With nothing on screen there is nothing to buffer.
    HDC target = dc;
    if (desktopWindow && !IsRectEmpty(&shown)) {
        // No buffer, no paint: the Today screen's background cannot be drawn under the rows.
        // The next paint tries again.
        if (!PrepareBackBuffer(dc, shown, desktopWindow)) return;
        target = backBuffer_.dc.get();
    }

    const bool empty = IsEmpty();
    if (empty && selected) FillSolidRect(target, viewRect_, highlightColour_);
    if (moved_) {
        lastTapped_ = -1;
    } else if (!touching_ && momentum_ == 0 && selected && !wasSelected_ && selection_ == -1 &&
               !rows_.empty() && !empty) {
        // Gaining the focus selects an item.
        Pick(rows_.front().get(), (left + right) / 2, top);
    }
    wasSelected_ = selected != 0;

    // Only the rows on screen are painted (and so prepared).
    int y = top;
    for (auto& row : rows_) {
        if (y >= shown.bottom) break;
        const int height = row->Height();
        if (y + height > shown.top)
            row->Paint(target, left, y, right, y + height, selected && !moved_, desktopWindow);
        else
            row->SetRowRect({left, y, right, y + height});
        y += height;
        if (empty) break;
    }

    if (target != dc)
        BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top,
               target, shown.left, shown.top, SRCCOPY);
}
