// The translation table of the settings dialogs' tests: English keeps the template texts,
// Russian has a few texts of each dialog, the other languages have none.
#include "translation.h"

#include "settings_dialogs_res.h"

namespace {

constexpr TranslationEntry kRussian[] = {
    {IDT_LAUNCHER_OPTIONS, 0, IDC_OPT_TOOLTIP, L"ToolTip",
     L"\u041f\u043e\u0434\u0441\u043a\u0430\u0437\u043a\u0438"},
    {IDT_LAUNCHER_OPTIONS, 0, IDC_OPT_LINES_LABEL, L"Height:",
     L"\u0412\u044b\u0441\u043e\u0442\u0430:"},
    {IDT_LAUNCHER_ROW_SETTINGS, 0, IDC_ROW_COPY_ALL, L"Copy to all rows",
     L"\u0412\u0441\u0435\u043c \u0440\u044f\u0434\u0430\u043c"},
    {0, 0, IDS_SOFTKEY_OK, L"OK", L"\u0414\u0430"},
    {0, 0, IDS_SOFTKEY_CANCEL, L"Cancel", L"\u041e\u0442\u043c\u0435\u043d\u0430"},
    {0, 0, IDS_ALIGN_BY_WIDTH, L"By width", L"\u041f\u043e \u0448\u0438\u0440\u0438\u043d\u0435"},
    {0, 0, IDS_LINES_AUTO, L"Auto grow", L"\u0410\u0432\u0442\u043e"},
};

}  // namespace

extern const TranslationTable gTranslationTable = {{
    {1033, nullptr, 0},
    {1049, kRussian, sizeof(kRussian) / sizeof(kRussian[0])},
    {1036, nullptr, 0},
    {1031, nullptr, 0},
    {1040, nullptr, 0},
    {1028, nullptr, 0},
    {1046, nullptr, 0},
    {1041, nullptr, 0},
    {1034, nullptr, 0},
    {1032, nullptr, 0},
    {1042, nullptr, 0},
}};
