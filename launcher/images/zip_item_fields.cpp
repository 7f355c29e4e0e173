/*
 * Turns raw fields of an archive item into values callers can use. CleanItemName strips drives,
 * leading separators and parent steps from a wide name in place. ItemAttributes maps host-specific
 * external attributes to Windows bits. DosDateTimeToUtc and UnixTimeToFileTime convert the two
 * time encodings, and ApplyExtendedTimes finds a "UT" block and overwrites times through
 * UnixTimeToFileTime. The functions share no state.
 */
#include "zip_item_fields.h"

#include <cwchar>

void CleanItemName(wchar_t* name) {
    static const wchar_t* const kParentSteps[] = {L"\\..\\", L"\\../", L"/../", L"/..\\"};
    // Each pass drops one prefix and starts over. Example: "a/../../b" finds "/../" at 1 and drops
    // 5 characters, leaving "../b". The next pass drops the leading "../", leaving "b". "C:\x"
    // loses "C:" and then "\".
    for (;;) {
        size_t drop = 0;
        if (name[0] != L'\0' && name[1] == L':') {
            drop = 2;
        } else if (name[0] == L'\\' || name[0] == L'/') {
            drop = 1;
        } else if (name[0] == L'.' && name[1] == L'.' && (name[2] == L'\\' || name[2] == L'/')) {
            // A parent step at the start, as left behind by the steps below.
            drop = 3;
        } else {
            for (const wchar_t* step : kParentSteps) {
                // Everything up to and including the first parent step found is dropped, and the
                // list is tried in order.
                if (const wchar_t* at = wcsstr(name, step)) {
                    drop = size_t(at - name) + wcslen(step);
                    break;
                }
            }
        }
        if (drop == 0) return;
        wmemmove(name, name + drop, wcslen(name + drop) + 1);
    }
}

DWORD ItemAttributes(DWORD versionMadeBy, DWORD externalAttributes) {
    const DWORD host = (versionMadeBy >> 8) & 0xFF;
    // DOS, Windows NTFS, VFAT and OS/2 HPFS keep DOS attribute bits in the low byte.
    if (host == 0 || host == 7 || host == 11 || host == 14) {
        return externalAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE |
                                     FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY |
                                     FILE_ATTRIBUTE_SYSTEM);
    }
    // Other hosts keep a Unix mode in the high word.
    DWORD attributes = FILE_ATTRIBUTE_ARCHIVE;
    if (externalAttributes & 0x40000000) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (!(externalAttributes & 0x00800000)) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}

FILETIME DosDateTimeToUtc(DWORD dosDateTime) {
    FILETIME local{}, utc{};
    if (DosDateTimeToFileTime(HIWORD(dosDateTime), LOWORD(dosDateTime), &local))
        LocalFileTimeToFileTime(&local, &utc);
    return utc;
}

FILETIME UnixTimeToFileTime(LONG seconds) {
    // 116444736000000000 is the 1601-to-1970 gap in 100-nanosecond ticks, so 0 seconds gives
    // exactly that tick count.
    ULONGLONG ticks = ULONGLONG(LONGLONG(seconds) * 10000000LL + 116444736000000000LL);
    FILETIME ft;
    ft.dwLowDateTime = DWORD(ticks);
    ft.dwHighDateTime = DWORD(ticks >> 32);
    return ft;
}

namespace {

WORD ReadWord(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }
LONG ReadLong(const BYTE* p) {
    return LONG(DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24));
}

}  // namespace

void ApplyExtendedTimes(const BYTE* extra, size_t length, FILETIME* modification,
                        FILETIME* access, FILETIME* creation) {
    size_t at = 0;
    // Blocks are walked by their declared sizes until fewer than the 4 header bytes remain. A
    // declared size past the end simply stops the loop.
    while (at + 4 <= length) {
        const WORD id = ReadWord(extra + at);
        const size_t declared = ReadWord(extra + at + 2);
        const size_t dataStart = at + 4;
        if (id == 0x5455) {  // "UT"
            // The block ends at its declared size or at the field's end, whichever is first.
            const size_t dataEnd = dataStart + declared < length ? dataStart + declared : length;
            if (dataStart >= dataEnd) return;
            // Bits 0, 1 and 2 of the flags select modification, access and creation, each taking
            // the next 4 bytes. Example: flags 5 reads modification at +1 and creation at +5,
            // leaving access as it was.
            const BYTE flags = extra[dataStart];
            size_t field = dataStart + 1;
            FILETIME* const slots[] = {modification, access, creation};
            for (int bit = 0; bit < 3; ++bit) {
                if (!(flags & (1 << bit))) continue;
                if (field + 4 > dataEnd) return;
                *slots[bit] = UnixTimeToFileTime(ReadLong(extra + field));
                field += 4;
            }
            // Only the first "UT" block is used.
            return;
        }
        at = dataStart + declared;
    }
}
