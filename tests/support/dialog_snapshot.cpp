#include "dialog_snapshot.h"

#include <vector>

#include "png_writer.h"
#include "raii.h"

namespace {

struct OwnedSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK FindOwnedBar(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<OwnedSearch*>(param);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (GetWindow(window, GW_OWNER) == search->owner && wcscmp(name, L"StandInMenuBar") == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Prints `window` and, above it, its visible children (bottom of the z-order first) into `dc`,
// with the window's top-left corner at `at`. Wine's PrintWindow leaves child windows out, so
// each window is asked for its own picture with WM_PRINT.
// Copies the client area of `window` (its children included, as they are shown) into `dc`,
// with the window's top-left corner at `at`. Wine's PrintWindow and WM_PRINT leave child
// windows and static texts out and erase only part of a dialog, so the picture is taken from
// what the window shows once all painting is done.
void CopyClient(HWND window, HDC dc, POINT at) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT client = {};
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    RECT rect = {};
    GetWindowRect(window, &rect);
    raii::WindowDC source(window);
    if (!source) return;
    BitBlt(dc, at.x + origin.x - rect.left, at.y + origin.y - rect.top, client.right, client.bottom,
           source.get(), 0, 0, SRCCOPY);
}

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.rfind(L'\\') + 1);
}

}  // namespace

HWND MenuBarOf(HWND dialog) {
    OwnedSearch search = {dialog, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), &FindOwnedBar, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool SaveDialogSnapshot(HWND dialog, const wchar_t* name) {
    RECT area = {};
    GetWindowRect(dialog, &area);
    HWND bar = MenuBarOf(dialog);
    RECT barRect = {};
    if (bar) {
        GetWindowRect(bar, &barRect);
        UnionRect(&area, &area, &barRect);
    }
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return false;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    raii::UniqueMemDC dc(CreateCompatibleDC(nullptr));
    raii::UniqueBitmap dib(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dc || !dib) return false;
    {
        raii::SelectObjectScope select(dc.get(), dib.get());
        RECT dialogRect = {};
        GetWindowRect(dialog, &dialogRect);
        CopyClient(dialog, dc.get(), {dialogRect.left - area.left, dialogRect.top - area.top});
        if (bar) CopyClient(bar, dc.get(), {barRect.left - area.left, barRect.top - area.top});
        GdiFlush();
    }
    PixelBuffer image;
    image.width = width;
    image.height = height;
    const uint32_t* pixels = static_cast<const uint32_t*>(bits);
    image.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
    for (uint32_t& p : image.pixels) p &= 0x00FFFFFF;
    return WritePng((ProgramFolder() + name + L".png").c_str(), image);
}
