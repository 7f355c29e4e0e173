#pragma once
// A new text message in the phone's messaging program, addressed to a contact.
#include <windows.h>

#include <string>

// The messaging program's arguments for a message to `name` at `number`:
//   -service "SMS" -to "<name> <<number>>"
// with every double quote of the name turned into an apostrophe and every angle bracket into a
// hyphen, so the name cannot close the recipient early. Empty when the number is empty or holds
// a double quote, an angle bracket or a control character: such a number could add arguments of
// its own.
std::wstring TextMessageArguments(const std::wstring& name, const wchar_t* number);

// Starts "tmail.exe" (found in \Windows) with those arguments and does not wait for it;
// nonzero when the program started. A number refused above starts nothing and answers 0.
BOOL StartTextMessage(const std::wstring& name, const wchar_t* number);
