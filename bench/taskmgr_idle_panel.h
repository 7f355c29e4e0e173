#pragma once
// The idle task manager panel's share of the model's benchmark: MovarinTaskManagerHome on its
// own model and the installed task services, played as a home screen plays it for a second
// with the system cell selected and the processor meter on.

// Prints the timer events (each a refresh) and paints of that second. False when it could
// not run.
bool RunIdlePanelSecond();
