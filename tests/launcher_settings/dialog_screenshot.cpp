/*
 * Captures a dialog and the visible windows it owns into one 32-bit top-down bitmap on a white
 * background, each placed by its client area's position on screen. CaptureDialog finds the owned
 * windows by enumerating top-level windows. It sizes the canvas as the union of their client
 * rectangles, then repaints each window and copies it from its own device context to its offset
 * within that union. WriteDialogScreenshot maps the build-time screenshot folder to a Z: drive
 * path, creates the folder and passes the pixels to WritePng.
 */
#include "dialog_screenshot.h"

#include <vector>

#include "raii.h"

namespace {

struct OwnedWindows {
    HWND owner;
    std::vector<HWND> windows;
};

// Keeps only visible windows whose direct owner is the dialog. Returning TRUE lets the enumeration
// go on through every top-level window.
BOOL CALLBACK CollectOwned(HWND window, LPARAM param) {
    auto* owned = reinterpret_cast<OwnedWindows*>(param);
    if (GetWindow(window, GW_OWNER) == owned->owner && IsWindowVisible(window))
        owned->windows.push_back(window);
    return TRUE;
}

RECT ClientOnScreen(HWND window) {
    RECT r = {};
    GetClientRect(window, &r);
    // With a null target, the RECT is read as two POINTs and both corners are converted to screen
    // coordinates.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Widens each byte as it stands. The cast through unsigned char stops bytes above 127 from
// sign-extending; no multibyte decoding is done.
std::wstring Widen(const char* text) {
    std::wstring wide;
    for (; *text; ++text) wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    return wide;
}

}  // namespace

bool CaptureDialog(HWND dialog, PixelBuffer* image) {
    OwnedWindows owned{dialog, {dialog}};
    EnumWindows(CollectOwned, reinterpret_cast<LPARAM>(&owned));

    // UnionRect with an empty rectangle yields the other one, so a zero rectangle starts the
    // union. For example, a dialog at 0..240 x 0..268 and a menu bar at 0..240 x 268..294 give a
    // 240 x 294 canvas.
    RECT all = {};
    for (HWND window : owned.windows) {
        const RECT r = ClientOnScreen(window);
        UnionRect(&all, &all, &r);
    }
    const int width = all.right - all.left, height = all.bottom - all.top;
    if (width <= 0 || height <= 0) return false;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    raii::UniqueMemDC canvasDc(CreateCompatibleDC(nullptr));
    raii::UniqueBitmap canvas(
        CreateDIBSection(canvasDc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!canvas || !bits) return false;
    raii::SelectObjectScope selectCanvas(canvasDc.get(), canvas.get());
    // Parts of the union that no window's client area covers stay white.
    PatBlt(canvasDc.get(), 0, 0, width, height, WHITENESS);

    // Wine's WM_PRINT (and so PrintWindow) leaves buttons and labels out of the picture, so the
    // windows are painted now and copied from their own device contexts, children included.
    bool copied = false;
    for (HWND window : owned.windows) {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        const RECT r = ClientOnScreen(window);
        raii::WindowDC windowDc(window);
        if (windowDc && BitBlt(canvasDc.get(), r.left - all.left, r.top - all.top,
                               r.right - r.left, r.bottom - r.top, windowDc.get(), 0, 0, SRCCOPY))
            copied = true;
    }
    // Makes pending GDI drawing reach the DIB's bits before they are read directly.
    GdiFlush();
    if (!copied) return false;
    image->width = width;
    image->height = height;
    const auto* src = static_cast<const uint32_t*>(bits);
    image->pixels.assign(src, src + static_cast<size_t>(width) * height);
    // Clears each pixel's top byte, so only the colour channels remain.
    for (uint32_t& p : image->pixels) p &= 0x00FFFFFF;
    return true;
}

std::wstring WriteDialogScreenshot(HWND dialog, const wchar_t* name) {
    PixelBuffer image;
    if (!CaptureDialog(dialog, &image)) return {};
    // The build folder as the Wine prefix sees the host's file system.
    std::wstring folder = L"Z:" + Widen(MOVARIN_SCREENSHOT_DIR);
    for (wchar_t& c : folder)
        if (c == L'/') c = L'\\';
    // The result is not checked, since an existing folder is fine; only WritePng decides whether a
    // path is returned.
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring path = folder + L"\\" + name + L".png";
    return WritePng(path.c_str(), image) ? path : std::wstring();
}
