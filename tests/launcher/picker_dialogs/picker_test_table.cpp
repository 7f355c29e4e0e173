// The translation table of the picker tests: English in every row, with one label and one
// menu text of the dialogs translated, so that the tests see the table used.
#include "translation.h"

namespace {

constexpr TranslationEntry kEntries[] = {
    {162, 0, 277, L"Name:", L"Title:"},
    {105, 0, 32782, L"Add URL", L"Add web address"},
};

}  // namespace

extern const TranslationTable gTranslationTable = EnglishInEveryRow(kEntries);
