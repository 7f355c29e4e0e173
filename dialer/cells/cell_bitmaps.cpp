// Bitmap files drawn into a cell, read once per entry and path.
#include "alpha_blender.h"
#include "bitmap_file.h"
#include "contact_entry.h"
#include "speed_dial_grid.h"

int ContactEntry::PaintBitmapFile(HDC dc, int left, int top, int right, int bottom,
                                  const wchar_t* fileName) {
    if (!dc || !grid_ || !fileName) return 0;
    const std::wstring path = grid_->InstallFile(fileName);
    if (bitmap_ && bitmapPath_ != path) {
        bitmap_.reset();
        bitmapPath_.clear();
    }
    if (!bitmap_) {
        BmpImage image = LoadBitmapFile(path);
        bitmap_ = std::move(image.bitmap);
        bitmapSize_ = {image.width, image.height};
        bitmapPath_ = path;
        // A missing file is looked for again at the next paint.
        if (!bitmap_) return 0;
    }
    // 32-bit bitmaps blend by their own alpha; others take white as transparent.
    return ProcessAlphaBlender().DrawBitmap(bitmap_.get(), dc, left, top, right - left,
                                            bottom - top, 0, 0, bitmapSize_.cx, bitmapSize_.cy,
                                            RGB(255, 255, 255))
               ? 1
               : 0;
}
