#pragma once
// The eleven languages that the options dialogs and the desktop's chooser offer, in the order
// they are offered. A deliverable that offers them carries each name as a string resource under
// the id given here.
#include <windows.h>

struct LanguageChoice {
    UINT nameId;
    DWORD lcid;
};

constexpr LanguageChoice kLanguageChoices[] = {
    {123, 1033},  // English
    {131, 1049},  // Russian
    {124, 1036},  // French
    {121, 1028},  // Chinese
    {125, 1031},  // German
    {127, 1040},  // Italian
    {129, 1046},  // Portuguese
    {128, 1041},  // Japanese
    {132, 1034},  // Spanish
    {126, 1032},  // Greek
    {184, 1042},  // Korean
};
