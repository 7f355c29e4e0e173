// The translation table of the launcher's tests: two item strings with a translation, the
// same in every language row.
#include "translation.h"

namespace {

constexpr TranslationEntry kEntries[] = {
    {0, 0, 117, L"Battery", L"\u0411\u0430\u0442\u0430\u0440\u0435\u044f"},
    {0, 0, 173, L"Options", L"\u041e\u043f\u0446\u0438\u0438"},
};

}  // namespace

extern const TranslationTable gTranslationTable = EnglishInEveryRow(kEntries);
