#pragma once
// The size of a task cell from the screen's densities and the platform, apart from the
// screen itself so that every density can be checked.

// `small` selects the small-icon cell; `dpiX` is the horizontal density of the screen's
// context, or -1 when there is none; `platform` a PlatformBits value.
int CellSizeFor(bool small, int dpiY, int dpiX, int platform);
// The gap beside a cell: room for its memory bar.
int IconMarginFor(int dpiX);
