#include "window_capture.h"

#include <owners/raii.h>

#include <algorithm>
#include <vector>

namespace {

BOOL CALLBACK CollectVisible(HWND window, LPARAM param) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

// Copies what `window` shows (the whole window, or only its client area) into `canvas`,
// whose top-left corner is the screen point `origin`. Wine's PrintWindow and WM_PRINT leave
// child windows out, so the pixels come from the window's own DC once its painting is done.
void CopyWindow(HWND window, bool clientOnly, HDC canvas, POINT origin) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    RECT rect{};
    HDC source = nullptr;
    if (clientOnly) {
        GetClientRect(window, &rect);
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        source = GetDC(window);
    } else {
        GetWindowRect(window, &rect);
        source = GetWindowDC(window);
    }
    if (!source) return;
    BitBlt(canvas, rect.left - origin.x, rect.top - origin.y, rect.right - rect.left, rect.bottom - rect.top, source, 0,
           0, SRCCOPY);
    ReleaseDC(window, source);
}

}  // namespace

bool CaptureScreen(HWND screen, PixelBuffer* image) {
    RECT client{};
    if (!GetClientRect(screen, &client) || client.right <= 0 || client.bottom <= 0) return false;
    const int width = client.right, height = client.bottom;
    POINT origin{0, 0};
    ClientToScreen(screen, &origin);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    raii::UniqueMemDC canvas(CreateCompatibleDC(nullptr));
    raii::UniqueBitmap bitmap(CreateDIBSection(canvas.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !canvas) return false;

    // EnumWindows lists the top of the z-order first; the picture is painted from the bottom.
    std::vector<HWND> windows;
    EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&windows));
    {
        raii::SelectObjectScope select(canvas.get(), bitmap.get());
        // A screen that is not shown still has its picture taken, under everything else.
        if (std::find(windows.begin(), windows.end(), screen) == windows.end())
            CopyWindow(screen, true, canvas.get(), origin);
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) CopyWindow(*it, *it == screen, canvas.get(), origin);
        GdiFlush();
    }
    image->width = width;
    image->height = height;
    const uint32_t* src = static_cast<const uint32_t*>(bits);
    image->pixels.assign(src, src + static_cast<size_t>(width) * height);
    for (uint32_t& p : image->pixels) p &= 0x00FFFFFF;
    return true;
}
