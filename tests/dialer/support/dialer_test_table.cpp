// The translation table of the dialer's tests: one label with a translation, the same in every
// language row, so a test can tell a translated text from the English resource.
#include "translation.h"

namespace {

constexpr TranslationEntry kEntries[] = {
    {0, 0, 162, L"Car", L"\u0410\u0432\u0442\u043e"},
};

}  // namespace

extern const TranslationTable gTranslationTable = EnglishInEveryRow(kEntries);
