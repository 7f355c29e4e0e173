#pragma once
// What tapping an item does: start its program or open its document, folder or web address,
// start a Control Panel applet, messaging, the call log or File Explorer, or run its system
// action. Nothing is reported to the caller; only the setup item reports a failed start.
#include <string>

class LauncherItem;

// Always 0; an exception inside ends the activation quietly. An item without a store does
// nothing.
int ActivateItem(LauncherItem* item);

// "\Windows\ctlpnl.exe" with "cplmain.cpl,<applet>" (",<second>" when not 0).
void RunControlPanel(int applet, int second = 0);
// The call log's missed calls: through the phone library when it has them, else its window.
void ShowMissedCalls();
// File Explorer on the storage card, when there is one.
void OpenStorageCard();
// The unread text messages in messaging.
void OpenMessaging();

// `text` as one argument of a command line read by the desktop's rules (CommandLineToArgvW):
// as it is when it holds no blank, else enclosed in double quotation marks with its trailing
// backslashes doubled ("\My Docs\" becomes "\My Docs\\"). False for a text holding a
// quotation mark, which no path or file name has and which could end the argument early.
bool QuoteArgument(const std::wstring& text, std::wstring& argument);
