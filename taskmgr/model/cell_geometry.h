#pragma once
// The size of a task cell from the screen's densities and the platform, apart from the
// screen itself so that every density can be checked.

// `small` selects the small-icon cell; `dpiX` is the horizontal density of the screen's
// context, or -1 when there is none; `platform` a PlatformBits value.
int CellSizeFor(bool small, int dpiY, int dpiX, int platform);
// The gap beside a cell: room for its memory bar.
int IconMarginFor(int dpiX);
// How many cells of `step` pixels a line of `width` holds: a cell is placed only while another
// step still ends before the right edge, so that room is left for the status text; at least 1.
// The panel's height and its paint both count by it.
int CellsPerLineFor(int width, int step);
