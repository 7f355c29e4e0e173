// The translation table of the task manager's tests: the battery percentage text with a
// German translation, the same in every language row.
#include "translation.h"

namespace {

constexpr TranslationEntry kEntries[] = {
    {0, 0, 110, L"%d%% battery.", L"%d%% Akku."},
};

}  // namespace

extern const TranslationTable gTranslationTable = EnglishInEveryRow(kEntries);
