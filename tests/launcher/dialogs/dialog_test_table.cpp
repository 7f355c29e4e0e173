// The translation table of the dialog tests: English in every language row.
#include "translation.h"

namespace {

constexpr TranslationEntry kEntries[] = {
    {106, 0, 211, L"Filter:", L""},
};

}  // namespace

extern const TranslationTable gTranslationTable = EnglishInEveryRow(kEntries);
