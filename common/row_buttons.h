#pragma once
// The options dialogs' row buttons: one button per row of the chosen layout, side by side and
// equally wide from the first button's left edge to the client area's right, the others hidden.
#include <windows.h>

class RowButtonLayout {
public:
    // `buttons`: the row buttons in row order. `rows` outside 2..count counts as 1. Nothing
    // moves when the rows and the client area are those of the last layout.
    void Apply(HWND dialog, const int* buttons, int count, int rows);

private:
    int lastRows_ = -1;
    RECT lastClient_ = {};
};
