// The panel tests show English texts only.
#include "translation.h"

namespace {
constexpr TranslationEntry kEntries[] = {{0, 0, 161, L"", L""}};
}

extern const TranslationTable gTranslationTable = EnglishInEveryRow(kEntries);
