#pragma once
// Rows of the grid over entries made by the test, laid out by painting them into a memory DIB.
#include "dialer_fixture.h"
#include "memory_dib.h"
#include "speed_dial_row.h"

class RowTest : public DialerTest {
protected:
    void SetUp() override;

    // Icon size, gaps and alignment of row 1, which every row falls back to.
    void SetRowLook(int iconSize, int gapX, int gapY, int align);
    // `count` entries with a contact and a phone number ("10<i>"), drawn as their names in
    // figure colour 2, and a row over them (numbered after the grid's other rows).
    SpeedDialRow& MakeRow(int count);
    // Paints the row at (0, top, width, top + height) of the surface (made on first use).
    void Lay(SpeedDialRow& row, int width = 240, bool focused = false, int top = 0,
             int height = 52);
    // A press and a release at (x, y), with a paint after each as the panel does.
    void Tap(SpeedDialRow& row, int x, int y = 20, bool focused = true);
    // The left edge of each cell of the row as last painted.
    std::vector<int> CellLefts(SpeedDialRow& row);

    std::unique_ptr<MemoryDib> surface_;
};
