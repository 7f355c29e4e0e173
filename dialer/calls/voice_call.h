#pragma once
// A voice call through the phone library's make-call entry.
#include <windows.h>

// Dials `number` with the default call behaviour; true when the library placed the call. A
// missing library or entry, or a refusal, is silent.
bool MakeVoiceCall(const wchar_t* number);
