#include "dialog_entry.h"

int RunDialerDialog(DialerDialog, SpeedDialGrid&, ContactEntry&) { return 0; }
