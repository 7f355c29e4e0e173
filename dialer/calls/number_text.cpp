/*
 * Scans with iswcntrl; a null or empty number answers false.
 */
#include "number_text.h"

#include <cwctype>

bool HoldsControlCharacter(const wchar_t* number) {
    for (const wchar_t* c = number; c && *c; ++c)
        if (iswcntrl(*c)) return true;
    return false;
}
