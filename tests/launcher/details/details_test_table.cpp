// The translation table of the details tests: English in every row, with one menu text and
// one message of the details dialog translated, so that the tests see the table used.
#include "translation.h"

namespace {

constexpr TranslationEntry kEntries[] = {
    {206, 0, 32793, L"Export and Import", L"Save or load settings"},
    {0, 0, 176, L"Export completed successful.", L"Settings saved."},
};

}  // namespace

extern const TranslationTable gTranslationTable = EnglishInEveryRow(kEntries);
