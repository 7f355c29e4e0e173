// The soft-key menu bar: a strip owned by the dialog, holding a toolbar of text buttons.
#include <memory>
#include <string>
#include <vector>

#include "ce_calls/ce_system.h"
#include "screen/phone_screen.h"
#include "owners/raii.h"
#include "shell.h"
#include "shell_classes.h"

namespace {

// The bar's window class. RegisterMenuBarClass registers it for this module before the first bar
// is made.
constexpr wchar_t kMenuBarClass[] = L"StandInMenuBar";
// Submenu index that marks a plain button. It is kept in each toolbar button's dwData and tested
// in SubMenuOf.
constexpr WORD kNoSubMenu = 0xFFFF;
constexpr UINT kToolbarId = 1;
// Hot-key id of Escape while the Back key is overridden with notification. WM_HOTKEY with this id
// is passed on to the owner.
constexpr int kBackHotKeyId = 0xB0CC;
// The strip's height at 96 dots per inch.
constexpr int kBarHeight = 26;

// One button of the resource, in its three words: command id, caption string id and submenu index.
struct ButtonRecord {
    WORD command;
    WORD stringId;
    WORD subMenu;
};

struct MenuBarResource {
    WORD menuId = 0;
    std::vector<ButtonRecord> buttons;
};

// What a menu bar keeps: owned by its window from WM_NCCREATE to WM_NCDESTROY.
struct MenuBarState {
    // The dialog that receives the buttons' WM_COMMAND and the passed-on Back-key WM_HOTKEY.
    HWND owner = nullptr;
    HWND toolbar = nullptr;
    // Loaded from the resource's menu id, or null when that id is 0.
    HMENU menu = nullptr;  // owned; destroyed with the bar
    // Whether Escape is currently registered as this bar's hot key, so that it is unregistered
    // only while it is held.
    bool backHotKey = false;
};

// Parses the RCDATA layout: word 0 is the menu id, word 1 the count, then three words per button.
// Both checks use the resource's byte size, so two buttons need at least (2 + 6) * 2 = 16 bytes. A
// shorter resource fails before out is written.
bool ReadMenuBarResource(HINSTANCE instance, UINT id, MenuBarResource* out) {
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id),
                                reinterpret_cast<const wchar_t*>(RT_RCDATA));
    if (!found) return false;
    const DWORD bytes = SizeofResource(instance, found);
    HGLOBAL loaded = LoadResource(instance, found);
    const WORD* words = loaded ? static_cast<const WORD*>(LockResource(loaded)) : nullptr;
    if (!words || bytes < 2 * sizeof(WORD)) return false;
    const size_t count = words[1];
    if (bytes < (2 + 3 * count) * sizeof(WORD)) return false;
    out->menuId = words[0];
    for (size_t i = 0; i < count; ++i) {
        const WORD* b = words + 2 + 3 * i;
        out->buttons.push_back({b[0], b[1], b[2]});
    }
    return true;
}

std::wstring LoadText(HINSTANCE instance, UINT id) {
    const wchar_t* text = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource's own text and returns
    // its length. That text need not end in a NUL, hence the copy bounded by the length.
    const int length = LoadStringW(instance, id, reinterpret_cast<wchar_t*>(&text), 0);
    return length > 0 && text ? std::wstring(text, length) : std::wstring();
}

// The state pointer stored at WM_NCCREATE. It is null before that message and after WM_NCDESTROY.
MenuBarState* StateOf(HWND bar) {
    return reinterpret_cast<MenuBarState*>(GetWindowLongPtrW(bar, GWLP_USERDATA));
}

// The submenu a button opens, or null for a plain button.
HMENU SubMenuOf(const MenuBarState& state, UINT command) {
    // A command that is not on the toolbar gives -1 here. The button's dwData carries the
    // resource's submenu index.
    const LRESULT index = SendMessageW(state.toolbar, TB_COMMANDTOINDEX, command, 0);
    if (index < 0) return nullptr;
    TBBUTTON button = {};
    if (!SendMessageW(state.toolbar, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button)))
        return nullptr;
    if (button.dwData == kNoSubMenu || !state.menu) return nullptr;
    return GetSubMenu(state.menu, static_cast<int>(button.dwData));
}

void PressButton(HWND bar, MenuBarState& state, UINT command) {
    // A button with a submenu shows it as a popup, and the popup's commands reach the owner. A
    // plain button posts its command instead.
    if (HMENU sub = SubMenuOf(state, command)) {
        // The menu's commands go to the owner as WM_COMMAND, as from a window menu.
        RECT rect = {};
        // The popup is anchored at the button's top-right corner in screen coordinates and opens
        // upward and to the left, above the strip.
        const LRESULT index = SendMessageW(state.toolbar, TB_COMMANDTOINDEX, command, 0);
        SendMessageW(state.toolbar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
        MapWindowPoints(state.toolbar, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        TrackPopupMenuEx(sub, TPM_RIGHTALIGN | TPM_BOTTOMALIGN, rect.right, rect.top, state.owner,
                         nullptr);
        return;
    }
    // Posted: the owner may end and destroy the bar while the toolbar is still in its click.
    (void)bar;
    PostMessageW(state.owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

// Only the Back key is handled; other keys give FALSE. The low word of lParam says which flags are
// being set and the high word gives their values. With SHMBOF_NOTIFY in the mask, Escape is
// registered as the bar's hot key when the flag is on and unregistered when it is off, in each
// case only when the state changes. SHMBOF_NODEFAULT is accepted and changes nothing.
LRESULT OverrideKey(HWND bar, MenuBarState& state, WPARAM key, LPARAM lParam) {
    if (key != VK_TBACK) return FALSE;
    const WORD mask = LOWORD(lParam);
    const WORD flags = HIWORD(lParam);
    if (!(mask & SHMBOF_NOTIFY)) return TRUE;
    const bool notify = (flags & SHMBOF_NOTIFY) != 0;
    if (notify && !state.backHotKey)
        state.backHotKey = RegisterHotKey(bar, kBackHotKeyId, 0, VK_ESCAPE) != FALSE;
    else if (!notify && state.backHotKey) {
        UnregisterHotKey(bar, kBackHotKeyId);
        state.backHotKey = false;
    }
    return TRUE;
}

LRESULT CALLBACK MenuBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    // The state arrives as the create parameter and is stored before any later message reads it.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(bar, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return DefWindowProcW(bar, message, wParam, lParam);
    }
    MenuBarState* state = StateOf(bar);
    // Messages that come before WM_NCCREATE or after WM_NCDESTROY find no state and get default
    // handling.
    if (!state) return DefWindowProcW(bar, message, wParam, lParam);

    switch (message) {
    case WM_COMMAND:
        // Only commands from the bar's own toolbar count as button presses.
        if (reinterpret_cast<HWND>(lParam) == state->toolbar && state->toolbar) {
            PressButton(bar, *state, LOWORD(wParam));
            return 0;
        }
        break;
    case WM_HOTKEY:
        if (wParam == kBackHotKeyId) {
            // Sent with the hot key's own wParam and lParam, so the owner sees Escape in the high
            // word, as VK_TBACK.
            SendMessageW(state->owner, WM_HOTKEY, wParam, lParam);
            return 0;
        }
        break;
    case WM_MOUSEACTIVATE:
        // Clicking the bar never takes activation away from the dialog.
        return MA_NOACTIVATE;
    case SHCMBM_GETSUBMENU:
        return reinterpret_cast<LRESULT>(SubMenuOf(*state, static_cast<UINT>(lParam)));
    case SHCMBM_GETMENU:
        return reinterpret_cast<LRESULT>(state->menu);
    case SHCMBM_OVERRIDEKEY:
        return OverrideKey(bar, *state, wParam, lParam);
    case WM_DESTROY:
        // Unregistered here while the window still exists.
        if (state->backHotKey) UnregisterHotKey(bar, kBackHotKeyId);
        state->backHotKey = false;
        break;
    case WM_NCDESTROY:
        // Cleared before the state is freed, so no later message finds a dangling pointer.
        SetWindowLongPtrW(bar, GWLP_USERDATA, 0);
        if (state->menu) DestroyMenu(state->menu);
        delete state;
        return DefWindowProcW(bar, message, wParam, lParam);
    default:
        // The toolbar messages reach the buttons.
        if (message >= WM_USER && message < SHCMBM_GETSUBMENU - 1 && state->toolbar)
            return SendMessageW(state->toolbar, message, wParam, lParam);
        break;
    }
    return DefWindowProcW(bar, message, wParam, lParam);
}

// The strip's height scaled by the screen's vertical dots per inch, with 96 when there is no
// screen DC or no value. At 192 dpi, MulDiv(26, 192, 96) gives 52 pixels.
int BarHeight() {
    raii::WindowDC screen(nullptr);
    const int dpi = screen ? CeGetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
    return MulDiv(kBarHeight, dpi > 0 ? dpi : 96, 96);
}

// Adds one text-only button per resource record, with no bitmap. texts is reserved to the button
// count, so push_back never reallocates and the iString pointers stay valid until TB_ADDBUTTONSW
// has taken the captions. An empty resource succeeds with no buttons.
bool AddButtons(HWND toolbar, HINSTANCE instance, const MenuBarResource& resource) {
    SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    std::vector<std::wstring> texts;
    texts.reserve(resource.buttons.size());
    std::vector<TBBUTTON> buttons;
    for (const ButtonRecord& record : resource.buttons) {
        texts.push_back(LoadText(instance, record.stringId));
        TBBUTTON b = {};
        b.iBitmap = I_IMAGENONE;
        b.idCommand = record.command;
        b.fsState = TBSTATE_ENABLED;
        b.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
        b.dwData = record.subMenu;
        b.iString = reinterpret_cast<INT_PTR>(texts.back().c_str());
        buttons.push_back(b);
    }
    if (buttons.empty()) return true;
    return SendMessageW(toolbar, TB_ADDBUTTONSW, buttons.size(),
                        reinterpret_cast<LPARAM>(buttons.data())) != FALSE;
}

}  // namespace

BOOL SHCreateMenuBar(PSHMENUBARINFO info) {
    // The parent must be a live window and dwFlags must be 0; otherwise the call fails and hwndMB
    // is not touched.
    if (!info || info->cbSize != sizeof(SHMENUBARINFO) || !IsWindow(info->hwndParent) ||
        info->dwFlags != 0)
        return FALSE;
    info->hwndMB = nullptr;
    // Resources come from hInstRes when it is given, else from this module. The bar's window
    // always belongs to this module.
    const HINSTANCE instance = info->hInstRes ? info->hInstRes : shell_internal::ThisModule();
    MenuBarResource resource;
    if (!ReadMenuBarResource(instance, info->nToolBarId, &resource)) return FALSE;
    if (!shell_internal::RegisterMenuBarClass(&MenuBarProc, kMenuBarClass)) return FALSE;
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    const RECT screen = PhoneScreenRect();
    const int height = BarHeight();
    const RECT strip = {screen.left, screen.bottom - height, screen.right, screen.bottom};

    auto state = std::make_unique<MenuBarState>();
    state->owner = info->hwndParent;
    if (resource.menuId) state->menu = LoadMenuW(instance, MAKEINTRESOURCEW(resource.menuId));
    // The bar is a popup owned by the parent rather than a child, so it can lie over the strip at
    // the bottom of the phone's screen. The state is passed as the create parameter.
    HWND bar = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kMenuBarClass, L"",
                               WS_POPUP | WS_CLIPCHILDREN, strip.left, strip.top,
                               strip.right - strip.left, height, info->hwndParent, nullptr,
                               shell_internal::ThisModule(), state.get());
    // With no window, nothing owns the state yet: unique_ptr frees it, and the menu is destroyed
    // here.
    if (!bar) {
        if (state->menu) DestroyMenu(state->menu);
        return FALSE;
    }
    MenuBarState* owned = state.release();  // the bar's window owns it from here
    owned->toolbar = CreateWindowExW(
        0, TOOLBARCLASSNAMEW, L"",
        WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NODIVIDER | CCS_NORESIZE |
            CCS_NOPARENTALIGN,
        0, 0, strip.right - strip.left, height, bar,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kToolbarId)), shell_internal::ThisModule(),
        nullptr);
    // DestroyWindow sends WM_DESTROY and WM_NCDESTROY, and these free the state and its menu.
    if (!owned->toolbar || !AddButtons(owned->toolbar, instance, resource)) {
        DestroyWindow(bar);
        return FALSE;
    }

    // A full-screen parent ends where the strip begins.
    RECT parent;
    // Only a top-level parent that starts above the strip and reaches into it is shortened,
    // keeping its top and left. For example, a parent from 0 to 320 with the strip at 294 becomes
    // 294 high.
    if (GetWindowRect(info->hwndParent, &parent) && parent.bottom > strip.top &&
        parent.top < strip.top && !(GetWindowLongW(info->hwndParent, GWL_STYLE) & WS_CHILD))
        SetWindowPos(info->hwndParent, nullptr, 0, 0, parent.right - parent.left,
                     strip.top - parent.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(bar, SW_SHOWNOACTIVATE);
    info->hwndMB = bar;
    return TRUE;
}
