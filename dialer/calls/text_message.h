#pragma once
// A new text message in the phone's messaging program, addressed to a contact.
#include <windows.h>

#include <string>

// Why no text message may go to `number`: 0 when one may (an empty number too, which has
// nothing to send to), else the string that tells the user: a control character, or a double
// quote or an angle bracket. Such a number could add arguments of its own to the messaging
// program's command line.
UINT TextMessageRefusal(const wchar_t* number);

// The messaging program's arguments for a message to `name` at `number`:
//   -service "SMS" -to "<name> <<number>>"
// with every double quote of the name turned into an apostrophe and every angle bracket into a
// hyphen, so the name cannot close the recipient early. Empty when the number is empty or
// refused above.
std::wstring TextMessageArguments(const std::wstring& name, const wchar_t* number);

// Starts "tmail.exe" (found in \Windows) with those arguments and does not wait for it;
// nonzero when the program started. A number refused above starts nothing and answers 0.
BOOL StartTextMessage(const std::wstring& name, const wchar_t* number);
