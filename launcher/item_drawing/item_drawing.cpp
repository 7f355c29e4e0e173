/*
 * Draws a launcher item into a cell by trying, in turn, the picture file its icon path names, the
 * standard image named for its kind and state, and its icon. Each one is painted into a scratch
 * DIB from the DibCache singleton and then copied into the target with ColourKeyBlit through the
 * store's blender. A result of kOwnAlpha means the source carries its own alpha, so it is drawn
 * directly instead. The value overlay takes the same route through a strip as tall as the overlay
 * font, placed along the cell's bottom.
 */
#include "item_drawing.h"

#include <cmath>
#include <string>

#include "colour_key_blit.h"
#include "dib_cache.h"
#include "indicators.h"
#include "item_icon.h"
#include "item_images.h"
#include "item_store.h"
#include "launcher_item.h"

namespace {

constexpr COLORREF kBarRed = RGB(255, 50, 50);
constexpr COLORREF kBarGreen = RGB(168, 239, 29);

void FillSolid(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    // An empty or inverted rectangle draws nothing, which also covers a green bar for value 0.
    if (right <= left || bottom <= top) return;
    const RECT r{left, top, right, bottom};
    raii::UniqueBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &r, brush.get());
}

// The two bars of a gauge or level: red across, green up to `percent` of the width.
void Bars(HDC dc, const RECT& area, int width, int value) {
    FillSolid(dc, area.left + 1, area.top, area.right - 1, area.bottom, kBarRed);
    // Green reaches value hundredths of the width from the strip's left edge: value 50 in a
    // 60-pixel strip ends at left + 30.
    FillSolid(dc, area.left + 1, area.top, area.left + int(value * 0.01 * width), area.bottom,
              kBarGreen);
}

void Text(HDC dc, const std::wstring& text, RECT strip) {
    RECT measured = strip;
    DrawTextW(dc, text.c_str(), -1, &measured, DT_CALCRECT | DT_BOTTOM | DT_SINGLELINE);
    // Text wider than the strip is drawn from the left edge instead of centred, so that its start
    // stays visible.
    const bool fits = measured.right - measured.left <= strip.right - strip.left;
    DrawTextW(dc, text.c_str(), -1, &strip,
              (fits ? DT_CENTER : 0) | DT_BOTTOM | DT_SINGLELINE);
}

// 7 points of the screen, made once; used when the caller has no font.
OverlayFont DefaultTitleFont(HDC dc) {
    // Made once for the process at the resolution of the first dc: 96 dots per inch give
    // -lround(9.33) = -9. A failed creation leaves the font null, and the next call tries again.
    static raii::UniqueFont font;
    static int height = 0;
    if (!font) {
        height = -int(std::lround(GetDeviceCaps(dc, LOGPIXELSY) * 7.0 / 72));
        LOGFONTW lf{};
        lf.lfHeight = height;
        lf.lfWeight = FW_NORMAL;
        wcscpy(lf.lfFaceName, L"nina");
        font.reset(CreateFontIndirectW(&lf));
    }
    return {font.get(), height};
}

// The item's icon at its natural size in a box of the large size (the small one for cells
// no wider than it), colour-keyed into the inner rectangle.
bool DrawItemIcon(LauncherItem& item, HDC dc, const RECT& cell, const RECT& inner) {
    const ItemIconSizes& sizes = IconSizes();
    // At 96 dpi the sizes are 16 and 32: a 20-pixel cell gets a 32-pixel box and the large icon,
    // and a 16-pixel cell gets a 16-pixel box and the small icon.
    const int side = sizes.small < cell.right - cell.left ? sizes.large : sizes.small;
    RECT box{0, 0, side, side};
    DibSurface surface;
    if (!DibCache::Instance().Lookup(dc, &box, &surface)) return false;
    HICON icon = ItemIcon(item, side < sizes.large, false);
    if (!icon) return false;
    DrawIconEx(surface.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    // Flushing first makes the icon's pixels present in the DIB before the blit reads them.
    GdiFlush();
    const KeyBlitResult drawn = ColourKeyBlit(item.Store()->Blender(), dc, surface.dc, inner, box,
                                              surface.pixels, surface.width, surface.height, 5);
    // An icon with an alpha channel leaves alpha in the box, which the key blit refuses;
    // such an icon blends itself.
    if (drawn == KeyBlitResult::kOwnAlpha)
        return DrawIconEx(dc, inner.left, inner.top, icon, inner.right - inner.left,
                          inner.bottom - inner.top, 0, nullptr, DI_NORMAL) != FALSE;
    return drawn == KeyBlitResult::kDrawn;
}

}  // namespace

bool LoadImageFile(EntryImage& holder, const std::wstring& path, SIZE size) {
    holder.image.reset();
    holder.path = path;
    holder.size = size;
    if (size.cx <= 0 || size.cy <= 0) return false;
    if (!holder.factory &&
        FAILED(CeCreateImagingFactory(CLSID_ImagingFactory, IID_IImagingFactory,
                                      holder.factory.put_void())))
        return false;
    IImage* image = nullptr;
    if (FAILED(holder.factory->CreateImageFromFile(path.c_str(), &image)) || !image) {
        if (image) image->Release();
        return false;
    }
    const raii::ComPtr<IImage> whole = raii::ComPtr<IImage>::Attach(image);
    // The cell draws the whole picture stretched to its size: a thumbnail of that size draws
    // the same, and the decoded picture goes now.
    return SUCCEEDED(whole->GetThumbnail(UINT(size.cx), UINT(size.cy), holder.image.put())) &&
           holder.image;
}

void DrawItem(LauncherItem& item, HDC dc, const RECT& cell, int inset, const OverlayFont& font,
              bool noOverlay, bool defaultImage, EntryImage* entryImage) {
    if (cell.right - cell.left <= 7 || cell.bottom - cell.top <= 7 || !item.Store()) return;
    DrawItemImage(item, dc, cell, inset, defaultImage, entryImage);
    if (!noOverlay && item.ShowsValue()) DrawIndicatorOverlay(item, dc, cell, font);
}

bool DrawItemImage(LauncherItem& item, HDC dc, const RECT& cell, int inset, bool defaultImage,
                   EntryImage* entryImage) {
    ItemStore* store = item.Store();
    if (!store) return false;
    const int width = cell.right - cell.left, height = cell.bottom - cell.top;
    // An inset of half the width or height or more leaves no inner area: a 40-pixel cell with
    // inset 20 draws nothing.
    if (2 * inset >= width || 2 * inset >= height) return false;
    const RECT inner{cell.left + inset, cell.top + inset, cell.right - inset, cell.bottom - inset};

    if (entryImage && !item.Icon().empty()) {
        // Decodes again only when the holder has no image or its recorded path or size differs. A
        // file that failed to decode leaves image null, so each draw tries it again.
        if (!entryImage->image || entryImage->path != item.Icon() ||
            entryImage->size.cx != width || entryImage->size.cy != height)
            LoadImageFile(*entryImage, item.Icon(), SIZE{width, height});
        if (entryImage->image) {
            RECT whole{0, 0, width, height};
            DibSurface surface;
            // A scratch surface that cannot be had ends the draw with false, with no fall back to
            // the standard image or the icon.
            if (!DibCache::Instance().Lookup(dc, &whole, &surface)) return false;
            entryImage->image->Draw(surface.dc, &whole, nullptr);
            GdiFlush();
            // Pixels within 5 of the key in every channel are transparent too.
            if (ColourKeyBlit(store->Blender(), dc, surface.dc, inner, whole, surface.pixels,
                              surface.width, surface.height, 5) == KeyBlitResult::kOwnAlpha)
                entryImage->image->Draw(dc, &inner, nullptr);
            return true;
        }
    }
    std::wstring name;
    const bool named = defaultImage ? DefaultImageName(item, name) : ImageNameForState(item, name);
    // DrawStdImage returns 0 when it drew. No name, an empty name or a failed draw falls through
    // to the icon.
    if (named && !name.empty() && DrawStdImage(*store, name, dc, inner) == 0) return true;
    return DrawItemIcon(item, dc, cell, inner);
}

void DrawIndicatorOverlay(LauncherItem& item, HDC dc, const RECT& cell, const OverlayFont& given) {
    ItemStore* store = item.Store();
    if (!store) return;
    const int group = IndicatorGroup(item.Kind());
    int value = 0;
    const std::wstring text = item.IndicatorText(&value);
    // Gauges and levels with empty text draw nothing; the count group draws its strip in every
    // case.
    if (text.empty() && group != kGroupCount) return;

    const OverlayFont font = given.font ? given : DefaultTitleFont(dc);
    // Strip and place share the font's height: height -11 gives an 11-pixel strip in the DIB and a
    // destination from cell.bottom - 11 to cell.bottom.
    RECT strip{0, 0, cell.right - cell.left, -font.height};
    const RECT place{cell.left, cell.bottom + font.height, cell.right, cell.bottom};
    DibSurface surface;
    if (!DibCache::Instance().Lookup(dc, &strip, &surface)) return;
    HDC sdc = surface.dc;
    const COLORREF oldColour = SetTextColor(sdc, RGB(0, 0, 0));
    HGDIOBJ oldFont = SelectObject(sdc, font.font);
    const int oldMode = GetBkMode(sdc);
    const COLORREF oldBack = GetBkColor(sdc);
    const int width = strip.right - strip.left;

    // A level fills only the lower half of the strip with bars and writes no text. A gauge writes
    // its text transparently over full-height bars. A count writes on an opaque green background.
    if (group == kGroupLevel && !text.empty()) {
        RECT lower = strip;
        lower.top = strip.top + (strip.bottom - strip.top) / 2;
        Bars(sdc, lower, width, value);
    } else if (group == kGroupGauge && !text.empty()) {
        Bars(sdc, strip, width, value);
        SetBkMode(sdc, TRANSPARENT);
        Text(sdc, text, strip);
    } else if (group == kGroupCount) {
        SetBkMode(sdc, OPAQUE);
        SetBkColor(sdc, kBarGreen);
        Text(sdc, text, strip);
    }
    // The DIB's device context comes from the cache, so its text colour, font and background
    // settings are put back before the blit.
    SetBkMode(sdc, oldMode);
    SetBkColor(sdc, oldBack);
    SelectObject(sdc, oldFont);
    SetTextColor(sdc, oldColour);
    GdiFlush();
    ColourKeyBlit(store->Blender(), dc, sdc, place, strip, surface.pixels, surface.width,
                  surface.height);
}
