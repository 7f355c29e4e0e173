#pragma once
// The idle task manager panel's share of the model's benchmark: MovarinTaskManagerHome on its
// own model and the installed task services, played as a home screen plays it for a second
// with the system cell selected and the processor meter on; then again beside programs whose
// titles the services' name cache does not know.

// Prints the timer events (each a refresh) and paints of that second. False, having said why,
// when it could not run.
bool RunIdlePanelSecond();
// The same second with stand-in programs running that show `windows` windows in all, whose
// titles the services' name cache does not know: each window is a program cell of its own.
// Measured once a program scan that the panel's questions started (the name cache may start
// none) has ended and the panel has settled; prints also how many scans ran, how long the
// panel took to settle and what it cost on the way. False, having said why, when it could not
// run.
bool RunUnknownTitlesSecond(int windows, int programs);
