#pragma once
// Pictures of what the model painted, for a person to look at: a DC's bitmap written as a PNG
// file beside the test program, in the build folder.
#include <windows.h>

// Writes the `width` x `height` pixels at the top left of the bitmap selected into `dc` to
// `name`.png. False when nothing could be written.
bool SavePicture(HDC dc, int width, int height, const wchar_t* name);
