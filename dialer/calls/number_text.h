#pragma once
// What a contact's number may hold before the dialer hands it on. Numbers come from the
// contact store, pasted or synced in, and may hold a tab, a line break or another control
// character: such a number is never dialled, sent to the radio layer or put on a command line.
#include <cwchar>

bool HoldsControlCharacter(const wchar_t* number);
