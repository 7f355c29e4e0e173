#pragma once
// The panel chooser's geometry as plain arithmetic: the icon size of its buttons from the
// screen, and where each control goes for a client area.
#include <windows.h>

// The icon size for a screen of `logPixelsX` dots per inch (below 0: no screen) and
// `screenWidth` pixels on `platform` (PlatformBits): 64 above 140 dpi, 48 above 100, else 32;
// halved on a Smartphone; then grown to the largest size that still fits as many icons across
// the screen.
int ChooserIconSize(int logPixelsX, int screenWidth, int platform);

// The vertical gap between the panel buttons: a quarter of what two thirds of the client height
// leave after four icons and the client top; 5 when that is less than 6.
int ChooserButtonGap(int clientHeight, int icon, int clientTop);

struct ChooserLayout {
    RECT title;          // 206
    RECT languageLabel;  // 224
    RECT languageList;   // 225
    RECT languageSpin;   // 226
    RECT group;          // 207
    RECT buttons[3];     // 201, 282, 203
};

// `client` is the dialog's client rectangle; `label` the size of the language label, and of the
// group's caption, under which the buttons start.
ChooserLayout LayOutChooser(const RECT& client, int icon, SIZE label);
