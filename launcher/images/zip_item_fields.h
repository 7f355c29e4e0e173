#pragma once
// How the fields of an archive item become what callers see: its name made safe to use as
// a relative path, its attributes and its times. Each works on bytes already read and
// never reads past the length it is given.
#include <windows.h>

// Cleans an item name in place: drops a drive ("C:"), leading separators, a leading "../"
// and everything up to a parent step ("\..\", "\../", "/../", "/..\"), repeatedly, so that
// no part of the name can climb out of a folder.
void CleanItemName(wchar_t* name);

// File attribute bits from the host byte of "version made by" and the external attributes.
DWORD ItemAttributes(DWORD versionMadeBy, DWORD externalAttributes);

// A DOS date (high word) and time (low word) in local time, as UTC.
FILETIME DosDateTimeToUtc(DWORD dosDateTime);

// Seconds since 1970 as a FILETIME.
FILETIME UnixTimeToFileTime(LONG seconds);

// Looks for the first extended timestamp block ("UT") in a local extra field and overwrites
// the times that it carries. Blocks are read only within both their declared size and the
// field's end.
void ApplyExtendedTimes(const BYTE* extra, size_t length, FILETIME* modification,
                        FILETIME* access, FILETIME* creation);
