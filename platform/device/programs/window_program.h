#pragma once
// What a test may ask of the stand-in windowed programs (window_program.cpp).
#include <windows.h>

// Sent to one of their windows with a number of milliseconds in wParam (INFINITE: until the
// program is ended): the program answers the message and then reads no messages for that
// long, as a program does that hangs.
constexpr UINT kStopAnsweringMessage = WM_APP + 1;
