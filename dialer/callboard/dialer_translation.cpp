// The dialer library's translation table. Its translated texts are not at hand yet, so every
// language shows the English resources.
#include "translation.h"

namespace {

constexpr TranslationEntry kDialerTexts[] = {
    {0, 0, 183, L"Do you want to keep options and contact list in memory?", L""},
};

}  // namespace

extern const TranslationTable gTranslationTable = EnglishInEveryRow(kDialerTexts);
