#pragma once
// The first-run item list: row 0 the built-in system actions and indicators, row 1 the setup
// item and the Start Menu's programs. Written by registration and by DoDetails(1001) only
// while the stored list holds no item of the user's (nothing, or the setup item alone), so a
// user's list is never replaced.
#include <windows.h>

// At most this many entries of the default list (setup item and programs) go into row 1.
constexpr size_t kDefaultListMaxPrograms = 50;

// S_OK when the list was written, S_FALSE when a list of the user's is kept, or why it could
// not be written. What it wrote raises "cfgid", so that running panels show it; when the raise
// fails the list is stored all the same and the raise's failure is the answer.
HRESULT CreateDefaultItemList();
