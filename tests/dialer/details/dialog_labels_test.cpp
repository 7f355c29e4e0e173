// Every control of the dialer's dialogs is whole and reachable as each platform lays the
// dialog out on the phone's screen (this program runs again on a 480 x 640 phone): it lies
// inside the dialog above its menu bar, a label, push button or check box holds its text in
// the dialog's own font (at the phone's 240 x 320 too), and a list box shows whole entries.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "dialer_fixture.h"
#include "dialog_driver.h"
#include "about_dialog.h"
#include "details_dialog.h"
#include "display_as_dialog.h"
#include "image_picker.h"
#include "options_dialog.h"
#include "phone_numbers_dialog.h"
#include "owners/raii.h"
#include "row_settings_look.h"

namespace {

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

LONG ButtonType(HWND control) { return GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK; }

bool IsCheckBox(HWND control) {
    const LONG type = ButtonType(control);
    return ClassOf(control) == L"Button" && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX);
}

// How much of a control's width its text may take: a push button's frame takes the rest, a
// check box's square and half a character before the text (as the system draws them).
int RoomForText(HWND control, HDC dc, int width) {
    if (IsCheckBox(control)) {
        SIZE zero = {};
        GetTextExtentPoint32W(dc, L"0", 1, &zero);
        const int square = 12 * GetDeviceCaps(dc, LOGPIXELSX) / 96 + 1;
        return width - square - zero.cx / 2;
    }
    if (ClassOf(control) == L"Button") return width - 4 * GetSystemMetrics(SM_CXEDGE);
    return width;
}

bool HasFixedText(HWND control) {
    const std::wstring kind = ClassOf(control);
    const LONG type = ButtonType(control);
    const bool label = kind == L"Static";
    const bool button = kind == L"Button" && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
    return (label || button || IsCheckBox(control)) && IsWindowVisible(control) &&
           !TextOf(control).empty();
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// "<id> ..." for each visible control that is not whole and reachable: outside the dialog's
// client area (which ends at the menu bar), or a list box showing part of an entry.
std::vector<std::string> PartlyShown(HWND dialog) {
    std::vector<std::string> partly;
    RECT client = {};
    GetClientRect(dialog, &client);
    for (HWND control = GetWindow(dialog, GW_CHILD); control;
         control = GetWindow(control, GW_HWNDNEXT)) {
        if (!IsWindowVisible(control)) continue;
        const std::string id = std::to_string(GetDlgCtrlID(control));
        RECT rect = {};
        GetWindowRect(control, &rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        if (rect.left < client.left || rect.top < client.top || rect.right > client.right ||
            rect.bottom > client.bottom)
            partly.push_back(id + " at (" + std::to_string(rect.left) + ", " +
                             std::to_string(rect.top) + ")-(" + std::to_string(rect.right) +
                             ", " + std::to_string(rect.bottom) + ") in a client area of " +
                             std::to_string(client.right) + "x" + std::to_string(client.bottom));
        if (ClassOf(control) != L"ListBox") continue;
        RECT inside = {};
        GetClientRect(control, &inside);
        const int entry = int(SendMessageW(control, LB_GETITEMHEIGHT, 0, 0));
        if (entry > 0 && inside.bottom >= entry && inside.bottom % entry == 0) continue;
        partly.push_back(id + ": a list " + std::to_string(inside.bottom) +
                         " px high with entries of " + std::to_string(entry));
    }
    return partly;
}

// "<id> "<text>": <needed> px in <room>" for each text that its control cuts.
std::vector<std::string> CutTexts(HWND dialog) {
    std::vector<std::string> cut;
    HDC dc = GetDC(dialog);
    for (HWND control = GetWindow(dialog, GW_CHILD); control;
         control = GetWindow(control, GW_HWNDNEXT)) {
        if (!HasFixedText(control)) continue;
        const std::wstring text = TextOf(control);
        HGDIOBJ old = SelectObject(dc, HFONT(SendMessageW(control, WM_GETFONT, 0, 0)));
        RECT client = {};
        GetClientRect(control, &client);
        const int room = RoomForText(control, dc, client.right);
        // A text that may wrap takes the lines it wraps into at that width.
        RECT needed = {0, 0, room, 0};
        const bool wraps = ClassOf(control) == L"Button" &&
                           (GetWindowLongW(control, GWL_STYLE) & BS_MULTILINE) != 0;
        DrawTextW(dc, text.c_str(), -1, &needed,
                  DT_CALCRECT | DT_NOPREFIX | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
        SelectObject(dc, old);
        if (needed.right <= room && needed.bottom <= client.bottom) continue;
        cut.push_back(std::to_string(GetDlgCtrlID(control)) + " \"" + Narrow(text) + "\": " +
                      std::to_string(needed.right) + "x" + std::to_string(needed.bottom) + " px in " +
                      std::to_string(room) + "x" + std::to_string(client.bottom));
    }
    ReleaseDC(dialog, dc);
    return cut;
}

int ScreenDpi() {
    const raii::WindowDC screen(nullptr);
    return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

class DialogLabelsTest : public DialerTest {
protected:
    void SetUp() override {
        DialerTest::SetUp();
        SetOption(L"LanguageID", 1033);
    }
};

TEST_F(DialogLabelsTest, EveryControlIsWholeAndReachableOnBothPlatforms) {
    ContactEntry& entry = AddEntry(7, L"Ann Lee");
    SpeedDialGrid& grid = *grid_;
    const struct {
        const char* name;
        std::function<void()> run;
    } dialogs[] = {
        {"details", [&] { CMovarinDialerOptionsDlg(grid).DoModal(); }},
        {"options", [&] { CDialogOptions(&grid).DoModal(); }},
        {"row settings", [&] { RunDialerRowSettings(grid, 1); }},
        {"about", [&] { CDialogAbout(&grid, L"").DoModal(); }},
        {"display as", [&] { CDialogEditContact(nullptr, &entry).DoModal(); }},
        {"phone numbers", [&] { CDialogEditPhone(nullptr, &entry).DoModal(); }},
        {"image picker", [&] { CDialogPickImage(nullptr).DoModal(); }},
    };
    for (const wchar_t* platform : {L"PocketPC", L"Smartphone"}) {
        SetPlatform(platform);
        for (const auto& d : dialogs) {
            SCOPED_TRACE(testing::Message() << d.name << " on "
                                            << std::string(platform, platform + wcslen(platform)));
            int shown = 0;
            fw::SetModalDialogHook([&](HWND dialog) {
                ++shown;
                // Before: the phone numbers' Company and Car lay under the menu bar, the
                // options' lists showed a sliver of their next entry and two of its check
                // boxes lost their last letters.
                EXPECT_EQ(std::vector<std::string>{}, PartlyShown(dialog)) << "as shown";
                EXPECT_EQ(std::vector<std::string>{}, CutTexts(dialog)) << "as shown";
                // The smallest phone, 240 x 320 at 96 dpi, at the density this run's programs
                // have (a program takes its dpi when it starts).
                const int dpi = ScreenDpi();
                SetWindowPos(dialog, nullptr, 0, 0, MulDiv(240, dpi, 96), MulDiv(320, dpi, 96),
                             SWP_NOZORDER | SWP_NOMOVE);
                EXPECT_EQ(std::vector<std::string>{}, CutTexts(dialog))
                    << "at 240 x 320 of " << dpi << " dpi";
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            });
            d.run();
            fw::SetModalDialogHook(nullptr);
            EXPECT_EQ(1, shown);
        }
    }
}

}  // namespace
