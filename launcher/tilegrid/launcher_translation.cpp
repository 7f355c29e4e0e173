// The launcher library's translation table. Its translated texts are not at hand yet, so
// every language shows the English resources.
#include "tilegrid_ids.h"
#include "translation.h"

namespace {

constexpr TranslationEntry kLauncherTexts[] = {
    {0, 0, IDS_TILEGRID_KEEP_SETTINGS, L"Do you want to keep options and icon list in memory?",
     L""},
};

}  // namespace

extern const TranslationTable gTranslationTable = EnglishInEveryRow(kLauncherTexts);
