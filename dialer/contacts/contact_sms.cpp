// An entry's text message: the messaging program addressed to the entry's name.
#include "contact_entry.h"
#include "text_message.h"

BOOL ContactEntry::SendSms(const wchar_t* number) { return StartTextMessage(name_, number); }
