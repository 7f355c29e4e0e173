// The launcher library's translation table. Its translated texts are not at hand yet, so
// every language shows the English resources.
#include "translation.h"

namespace {

constexpr TranslationEntry kLauncherTexts[] = {
    {0, 0, 161, L"Do you want to keep options and icon list in memory?", L""},
};

}  // namespace

extern const TranslationTable gTranslationTable = EnglishInEveryRow(kLauncherTexts);
