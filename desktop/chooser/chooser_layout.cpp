/*
 * Pure geometry for the panel chooser: an icon size from the screen's density and width, a gap
 * between buttons, and rectangles for the title, language row, group box and three buttons.
 * Nothing here touches a window, so the dialog only measures and places.
 */
#include "chooser_layout.h"

#include <algorithm>

#include "platform_type.h"

namespace {

constexpr int kFallbackSize = 32;

RECT At(int left, int top, int width, int height) {
    return RECT{left, top, left + width, top + height};
}

}  // namespace

int ChooserIconSize(int logPixelsX, int screenWidth, int platform) {
    // E.g. 96 dpi gives 32, 120 gives 48, 160 gives 64.
    int size = logPixelsX > 140 ? 64 : logPixelsX > 100 ? 48 : 32;
    if (platform & kSmartphone) size /= 2;
    if (size < 1) return kFallbackSize;
    // Example: width 240, size 32 gives 7 across; 33 and 34 still give 7, 35 gives 6, so the size
    // grows by 2 to 34. If no step changes the count, the size stays.
    if (screenWidth > 3 * size) {
        const int across = screenWidth / size;
        for (int i = 1; i < size; ++i) {
            if (screenWidth / (size + i) != across) {
                size += i - 1;
                break;
            }
        }
    }
    return size < 1 ? kFallbackSize : size;
}

int ChooserButtonGap(int clientHeight, int icon, int clientTop) {
    // Example: height 300 gives 200; with icon 32 and top 0, (200 - 128) / 4 = 18.
    const int twoThirds = static_cast<int>(clientHeight * 2.0 / 3.0);
    const int gap = (twoThirds - 4 * icon - clientTop) / 4;
    return gap < 6 ? 5 : gap;
}

ChooserLayout LayOutChooser(const RECT& client, int icon, SIZE label) {
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // An eighth of the width on each side leaves the buttons three quarters of it.
    const int margin = width / 8;
    const int buttonWidth = width - width / 4;
    ChooserLayout layout = {};

    layout.title = At(margin, 0, buttonWidth, label.cy);
    // A running rectangle: the title's client area moved down by one icon.
    int top = icon;
    int bottom = label.cy + icon;

    layout.languageLabel = At(margin, top, label.cx, label.cy);
    const int listLeft = margin + label.cx;
    // The list takes what is left after the label and three margins; the spin fills the rest up to
    // the right margin.
    layout.languageList = At(listLeft, top, width - label.cx - 3 * margin, label.cy);
    const int listRight = layout.languageList.right;
    layout.languageSpin = At(listRight, top, width - listRight - margin, label.cy);

    top += label.cy;
    bottom += label.cy;
    const int groupTop = bottom;
    // The buttons start an icon lower, and never before the group's caption, a label's height
    // under its top (with a Smartphone's small icons the first button covered it).
    top = std::max(top + icon, groupTop + static_cast<int>(label.cy));

    const int gap = ChooserButtonGap(height, icon, client.top);
    for (RECT& button : layout.buttons) {
        button = At(margin, top, buttonWidth, icon + 2);
        top += gap + icon;
    }
    // The group spans from the first button's top to past the last button's trailing gap.
    layout.group = At(width / 16, groupTop, margin + buttonWidth, top - groupTop);
    return layout;
}
