#include "window_capture.h"

#include <raii.h>

bool CaptureWindow(HWND window, PixelBuffer* image) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT client{};
    if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) return false;
    const int width = client.right, height = client.bottom;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    raii::WindowDC windowDc(window);
    if (!windowDc) return false;
    raii::UniqueBitmap bitmap(CreateDIBSection(windowDc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    raii::UniqueMemDC memDc(CreateCompatibleDC(windowDc.get()));
    if (!bitmap || !memDc) return false;
    {
        raii::SelectObjectScope select(memDc.get(), bitmap.get());
        if (!BitBlt(memDc.get(), 0, 0, width, height, windowDc.get(), 0, 0, SRCCOPY)) return false;
        GdiFlush();
    }
    image->width = width;
    image->height = height;
    const uint32_t* src = static_cast<const uint32_t*>(bits);
    image->pixels.assign(src, src + static_cast<size_t>(width) * height);
    for (uint32_t& p : image->pixels) p &= 0x00FFFFFF;
    return true;
}
