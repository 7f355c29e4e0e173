// The chooser's geometry: the icon size for a screen and the gaps between the panel buttons.
#include "chooser_layout.h"

#include <gtest/gtest.h>

#include "platform_type.h"

bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace {

TEST(ChooserIconSize, FollowsTheScreen) {
    struct Case {
        const char* name;
        int dpi;
        int width;
        int platform;
        int size;
    } cases[] = {
        // 32, halved to 16; 240 / 17 is no longer 15, so it stays 16.
        {"96 dpi Smartphone, 240 wide", 96, 240, kSmartphone, 16},
        // 64; 480 / 64 = 7 up to 68, and 480 / 69 = 6.
        {"192 dpi Pocket PC, 480 wide", 192, 480, kPocketPC, 68},
        // 240 / 32 = 7 up to 34, and 240 / 35 = 6.
        {"96 dpi Pocket PC, 240 wide", 96, 240, kPocketPC, 34},
        {"just above 100 dpi", 101, 240, kPocketPC, 48},
        // 1000 / 33 is no longer 31: the size stays.
        {"100 dpi is not above 100", 100, 1000, kPocketPC, 32},
        {"just above 140 dpi", 141, 480, kPocketPC, 68},
        // An unknown platform takes the Smartphone branch too.
        {"unknown platform", 96, 240, kUnknownPlatform, 16},
        {"no screen", -1, 240, kPocketPC, 34},
        // Not more than three icons across: the size stays.
        {"narrow screen", 192, 192, kPocketPC, 64},
        {"no width", 96, 0, kPocketPC, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.size, ChooserIconSize(c.dpi, c.width, c.platform));
    }
}

TEST(ChooserButtonGap, IsAQuarterOfWhatTheButtonsLeaveOfTwoThirds) {
    struct Case {
        const char* name;
        int height;
        int icon;
        int top;
        int gap;
    } cases[] = {
        {"320 high, 32 icons", 320, 32, 0, 21},  // (213 - 128) / 4
        {"client top counts", 320, 32, 20, 16},  // (213 - 128 - 20) / 4
        // 301 * 2 / 3 = 200.67 is cut to 200: (200 - 128 - 1) / 4 = 17, where 201 gave 18.
        {"two thirds truncated", 301, 32, 1, 17},
        {"gap of exactly 6 stays", 228, 32, 0, 6},  // (152 - 128) / 4
        {"gap of 4 becomes 5", 216, 32, 0, 5},      // (144 - 128) / 4
        {"very short client area", 100, 32, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.gap, ChooserButtonGap(c.height, c.icon, c.top));
    }
}

TEST(ChooserLayout, StacksTitleLanguageAndButtonsInsideTheGroup) {
    const RECT client = {0, 0, 240, 300};
    const int icon = 32;
    const SIZE label = {60, 14};
    const ChooserLayout layout = LayOutChooser(client, icon, label);
    const int margin = 30, width = 180, gap = (200 - 128) / 4;

    EXPECT_EQ((RECT{margin, 0, margin + width, 14}), layout.title);
    EXPECT_EQ((RECT{margin, icon, margin + 60, icon + 14}), layout.languageLabel);
    // The list takes what the label and three margins leave; the spinner ends a margin short.
    EXPECT_EQ((RECT{90, icon, 90 + 240 - 60 - 90, icon + 14}), layout.languageList);
    EXPECT_EQ((RECT{180, icon, 210, icon + 14}), layout.languageSpin);
    int top = icon + 14 + icon;
    for (const RECT& button : layout.buttons) {
        EXPECT_EQ((RECT{margin, top, margin + width, top + icon + 2}), button);
        top += gap + icon;
    }
    // The group starts under the language row and reaches where a fourth button would start.
    const int groupTop = 14 + icon + 14;
    EXPECT_EQ((RECT{15, groupTop, 15 + margin + width, top}), layout.group);
}

}  // namespace

