#include "dialog_screenshot.h"

#include <vector>

#include "raii.h"

namespace {

struct OwnedWindows {
    HWND owner;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectOwned(HWND window, LPARAM param) {
    auto* owned = reinterpret_cast<OwnedWindows*>(param);
    if (GetWindow(window, GW_OWNER) == owned->owner && IsWindowVisible(window))
        owned->windows.push_back(window);
    return TRUE;
}

std::wstring Widen(const char* text) {
    std::wstring wide;
    for (; *text; ++text) wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    return wide;
}

// Prints a window and then its visible children, bottom of the z-order first, each at its place
// in the image whose top-left corner is (left, top) on the screen. Every window prints only
// itself: Wine's WM_PRINT leaves the children out.
void PrintTree(HWND window, HDC dc, int left, int top) {
    RECT r = {};
    GetWindowRect(window, &r);
    raii::SavedDC saved(dc);
    SetViewportOrgEx(dc, r.left - left, r.top - top, nullptr);
    IntersectClipRect(dc, 0, 0, r.right - r.left, r.bottom - r.top);
    SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(dc),
                 PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    for (HWND child = GetWindow(window, GW_CHILD) ? GetWindow(GetWindow(window, GW_CHILD), GW_HWNDLAST)
                                                 : nullptr;
         child; child = GetWindow(child, GW_HWNDPREV))
        if (IsWindowVisible(child)) PrintTree(child, dc, left, top);
}

}  // namespace

bool CaptureDialog(HWND dialog, PixelBuffer* image) {
    OwnedWindows owned{dialog, {dialog}};
    EnumWindows(CollectOwned, reinterpret_cast<LPARAM>(&owned));

    RECT all = {};
    for (HWND window : owned.windows) {
        RECT r = {};
        GetWindowRect(window, &r);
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
    raii::UniqueMemDC screenDc(CreateCompatibleDC(nullptr));
    raii::UniqueBitmap canvas(
        CreateDIBSection(screenDc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!canvas || !bits) return false;
    raii::SelectObjectScope selectCanvas(screenDc.get(), canvas.get());
    PatBlt(screenDc.get(), 0, 0, width, height, WHITENESS);

    for (HWND window : owned.windows) PrintTree(window, screenDc.get(), all.left, all.top);
    GdiFlush();
    image->width = width;
    image->height = height;
    const auto* src = static_cast<const uint32_t*>(bits);
    image->pixels.assign(src, src + static_cast<size_t>(width) * height);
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
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring path = folder + L"\\" + name + L".png";
    return WritePng(path.c_str(), image) ? path : std::wstring();
}
