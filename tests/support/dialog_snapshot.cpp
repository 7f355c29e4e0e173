/*
 * Helpers for dialogs shown on the phone's screen. One finds a dialog's menu bar, a StandInMenuBar
 * window of this thread owned by the dialog. Another reads a command's text from one of that bar's
 * submenus. A check asserts that dialog and bar together cover the screen exactly, with 8-point
 * text and visible controls inside the client area. The snapshot repaints each window, copies it
 * from a whole-window DC into a top-down 32-bit DIB, and writes the pixels as a PNG next to the
 * program.
 */
#include "dialog_snapshot.h"

#include <vector>

#include "ce_calls/ce_system.h"
#include "screen/phone_screen.h"
#include "png_writer.h"
#include "owners/raii.h"
#include "shell.h"

namespace {

struct OwnedSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK FindOwnedBar(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<OwnedSearch*>(param);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    // The first window of that class owned by the dialog ends the search; returning FALSE stops
    // EnumThreadWindows.
    if (GetWindow(window, GW_OWNER) == search->owner && wcscmp(name, L"StandInMenuBar") == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Copies `window` as it is shown, its frame and caption (where the phone shows the dialog's
// title) and its children included, into `dc` with the window's top-left corner at `at`.
// Wine's PrintWindow and WM_PRINT leave child windows and static texts out and erase only part
// of a dialog, so the picture is taken from what the window shows once all painting is done.
void CopyWindow(HWND window, HDC dc, POINT at) {
    // RDW_UPDATENOW makes the frame and all children paint before the copy, so the DC holds
    // finished pixels.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT rect = {};
    GetWindowRect(window, &rect);
    raii::WindowDC source(window, raii::WindowDC::Whole{});
    if (!source) return;
    BitBlt(dc, at.x, at.y, rect.right - rect.left, rect.bottom - rect.top, source.get(), 0, 0,
           SRCCOPY);
}

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    // Keeps the trailing backslash; with no backslash at all, npos + 1 wraps to 0 and the result
    // is empty.
    return folder.substr(0, folder.rfind(L'\\') + 1);
}

}  // namespace

HWND MenuBarOf(HWND dialog) {
    OwnedSearch search = {dialog, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), &FindOwnedBar, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring MenuCommandText(HWND dialog, int menuId, UINT id) {
    HMENU menu = reinterpret_cast<HMENU>(
        SendMessageW(MenuBarOf(dialog), SHCMBM_GETSUBMENU, 0, menuId));
    // Two distinct markers tell a missing submenu from a missing command, so a failing expectation
    // shows which.
    if (!menu) return L"<no menu>";
    wchar_t text[128] = {};
    if (!GetMenuStringW(menu, id, text, 128, MF_BYCOMMAND)) return L"<absent>";
    return text;
}

testing::AssertionResult FillsPhoneScreen(HWND dialog) {
    const RECT screen = PhoneScreenRect();
    RECT window = {};
    GetWindowRect(dialog, &window);
    RECT covered = window;
    if (HWND bar = MenuBarOf(dialog)) {
        RECT strip = {};
        GetWindowRect(bar, &strip);
        // The bar must sit directly under the dialog; the two together must then match the screen
        // rectangle exactly.
        if (strip.top != window.bottom)
            return testing::AssertionFailure() << "the menu bar starts at " << strip.top
                                               << ", the dialog ends at " << window.bottom;
        covered.bottom = strip.bottom;
    }
    if (!EqualRect(&covered, &screen))
        return testing::AssertionFailure()
               << "the dialog covers (" << covered.left << ", " << covered.top << ")-("
               << covered.right << ", " << covered.bottom << "), the phone's screen is ("
               << screen.left << ", " << screen.top << ")-(" << screen.right << ", "
               << screen.bottom << ")";
    // The suite's dialogs are set in 8 points: at the phone's density that is twice as many
    // pixels on a 192-dpi phone as on a 96-dpi one.
    if (const auto font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0))) {
        LOGFONTW described = {};
        GetObjectW(font, sizeof(described), &described);
        raii::WindowDC screen(nullptr);
        const int dpi = CeGetDeviceCaps(screen.get(), LOGPIXELSY);
        // A negative lfHeight is a character height; either sign is taken as pixels. MulDiv
        // rounds: 21 pixels at 192 dpi give 1512 / 192 = 7.875, so 8.
        const int pixels = described.lfHeight < 0 ? -described.lfHeight : described.lfHeight;
        if (MulDiv(pixels, 72, dpi) != 8)
            return testing::AssertionFailure()
                   << "the dialog's text is " << pixels << " pixels high, "
                   << MulDiv(pixels, 72, dpi) << " points at the phone's " << dpi << " dpi, not 8";
    }
    RECT client = {};
    GetClientRect(dialog, &client);
    // Only direct, visible children are checked, and only against the client area's left and right
    // edges.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        RECT rect = {};
        GetWindowRect(child, &rect);
        // Screen coordinates become the dialog's client coordinates, the ones GetClientRect gives.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        if (rect.left < client.left || rect.right > client.right)
            return testing::AssertionFailure()
                   << "control " << GetDlgCtrlID(child) << " spans " << rect.left << ".."
                   << rect.right << " of a client area " << client.right << " wide";
    }
    return testing::AssertionSuccess();
}

bool SaveDialogSnapshot(HWND dialog, const wchar_t* name) {
    RECT area = {};
    GetWindowRect(dialog, &area);
    HWND bar = MenuBarOf(dialog);
    RECT barRect = {};
    if (bar) {
        GetWindowRect(bar, &barRect);
        // The picture spans the dialog and its bar together; each is copied at its offset from the
        // union's top-left.
        UnionRect(&area, &area, &barRect);
    }
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return false;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 in memory is the picture's top, the order
    // the copy into image.pixels keeps.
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
        CopyWindow(dialog, dc.get(), {dialogRect.left - area.left, dialogRect.top - area.top});
        if (bar) CopyWindow(bar, dc.get(), {barRect.left - area.left, barRect.top - area.top});
        // GDI may batch drawing; the flush puts it into bits before they are read below.
        GdiFlush();
    }
    PixelBuffer image;
    image.width = width;
    image.height = height;
    const uint32_t* pixels = static_cast<const uint32_t*>(bits);
    image.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
    // Only the low 24 bits are kept, blue, green and red in a 32-bit DIB; the high byte is cleared
    // in every pixel.
    for (uint32_t& p : image.pixels) p &= 0x00FFFFFF;
    // A phone other than the device as it comes has its own pictures.
    std::wstring file = ProgramFolder() + name;
    const int screenWidth = CeGetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = CeGetSystemMetrics(SM_CYSCREEN);
    // A 480 by 640 screen, for example, saves name_480x640.png instead of name.png.
    if (screenWidth != 240 || screenHeight != 320)
        file += L"_" + std::to_wstring(screenWidth) + L"x" + std::to_wstring(screenHeight);
    return WritePng((file + L".png").c_str(), image);
}
