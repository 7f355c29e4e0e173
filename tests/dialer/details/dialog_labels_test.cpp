// Every label and push button text of the dialer's dialogs fits its control in the dialog's
// own font, as each platform lays the dialog out, both at the size the platform gives it and
// at the phone's 240 x 320. The details list and the image picker have no fixed texts. Check
// boxes are not measured: at 240 pixels the options' two columns of them cannot hold their
// longest texts on one line.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "dialer_fixture.h"
#include "dialog_driver.h"
#include "display_as_dialog.h"
#include "options_dialog.h"
#include "phone_numbers_dialog.h"
#include "row_settings_look.h"

namespace {

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// How much of a control's width its text may take: a push button's frame takes the rest.
int RoomForText(HWND control, int width) {
    if (ClassOf(control) == L"Button") return width - 4 * GetSystemMetrics(SM_CXEDGE);
    return width;
}

bool HasFixedText(HWND control) {
    const std::wstring kind = ClassOf(control);
    const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    const bool label = kind == L"Static";
    const bool button = kind == L"Button" && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
    return (label || button) && IsWindowVisible(control) && !TextOf(control).empty();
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
        SIZE needed = {};
        GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &needed);
        SelectObject(dc, old);
        RECT client = {};
        GetClientRect(control, &client);
        const int room = RoomForText(control, client.right);
        if (needed.cx <= room && needed.cy <= client.bottom) continue;
        cut.push_back(std::to_string(GetDlgCtrlID(control)) + " \"" +
                      std::string(text.begin(), text.end()) + "\": " +
                      std::to_string(needed.cx) + "x" + std::to_string(needed.cy) + " px in " +
                      std::to_string(room) + "x" + std::to_string(client.bottom));
    }
    ReleaseDC(dialog, dc);
    return cut;
}

class DialogLabelsTest : public DialerTest {
protected:
    void SetUp() override {
        DialerTest::SetUp();
        SetOption(L"LanguageID", 1033);
    }
};

TEST_F(DialogLabelsTest, EveryTextFitsItsControlOnBothPlatformsAtBothSizes) {
    ContactEntry& entry = AddEntry(7, L"Ann Lee");
    SpeedDialGrid& grid = *grid_;
    const struct {
        const char* name;
        std::function<void()> run;
    } dialogs[] = {
        {"options", [&] { CDialogOptions(&grid).DoModal(); }},
        {"row settings", [&] { RunDialerRowSettings(grid, 1); }},
        {"display as", [&] { CDialogEditContact(nullptr, &entry).DoModal(); }},
        {"phone numbers", [&] { CDialogEditPhone(nullptr, &entry).DoModal(); }},
    };
    for (const wchar_t* platform : {L"PocketPC", L"Smartphone"}) {
        SetPlatform(platform);
        for (const auto& d : dialogs) {
            SCOPED_TRACE(testing::Message() << d.name << " on "
                                            << std::string(platform, platform + wcslen(platform)));
            int shown = 0;
            fw::SetModalDialogHook([&](HWND dialog) {
                ++shown;
                EXPECT_EQ(std::vector<std::string>{}, CutTexts(dialog)) << "as shown";
                SetWindowPos(dialog, nullptr, 0, 0, 240, 320, SWP_NOZORDER | SWP_NOMOVE);
                EXPECT_EQ(std::vector<std::string>{}, CutTexts(dialog)) << "at 240 x 320";
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            });
            d.run();
            fw::SetModalDialogHook(nullptr);
            EXPECT_EQ(1, shown);
        }
    }
}

}  // namespace
