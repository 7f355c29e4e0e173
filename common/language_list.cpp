#include "language_list.h"

#include <string>

#include "change_counter.h"
#include "dialog_controls.h"
#include "owners/raii.h"
#include "screen/system_message.h"
#include "test_hooks/tick_source.h"
#include "translation.h"

void FillLanguageList(HWND dialog, int listId, const UINT (&nameIds)[kListedLanguageCount],
                      DWORD current, SettingsKey* translateWith) {
    for (int i = 0; i < kListedLanguageCount; ++i) {
        const std::wstring name = translateWith ? LoadTranslatedString(nameIds[i], translateWith)
                                                : LoadResString(nameIds[i]);
        ListBoxAddWithData(dialog, listId, name.c_str(), kListedLanguages[i],
                           kListedLanguages[i] == current);
    }
}

namespace {

constexpr wchar_t kLanguageValue[] = L"LanguageID";

// How a product's running panel learns that its settings changed.
enum class ChangeMark {
    None,          // the desktop: its dialogs read the language when they open
    Counter,       // "cfgid" raised by one (the launcher, the dialer)
    ModifiedTime,  // "LastModifiedTime" = the tick count (the task manager)
};

LONG MoveMark(SettingsKey& key, ChangeMark mark) {
    switch (mark) {
    case ChangeMark::Counter:
        return RaiseChangeCounter(key);
    case ChangeMark::ModifiedTime:
        return key.SetDWORD(L"LastModifiedTime", seams::TickCount());
    case ChangeMark::None:
        break;
    }
    return ERROR_SUCCESS;
}

}  // namespace

std::wstring LanguageStore::FailureText() const {
    std::wstring text;
    for (const Failure& failure : failures) {
        if (!text.empty()) text += L"\n";
        const std::wstring reason = SystemErrorText(static_cast<DWORD>(failure.status));
        text += failure.storedUnmarked
                    ? L"The language is stored for " + failure.product +
                          L", but the home screen may not show it yet: " + reason
                    : L"The language could not be saved for " + failure.product + L": " + reason;
    }
    return text;
}

LanguageStore StoreSuiteLanguage(DWORD lcid) {
    struct Product {
        const wchar_t* word;
        ChangeMark mark;
    };
    static const Product kProducts[] = {
        {L"Desktop", ChangeMark::None},
        {L"Launcher", ChangeMark::Counter},
        {L"Dialer", ChangeMark::Counter},
        {L"TaskManager", ChangeMark::ModifiedTime},
    };
    LanguageStore result;
    for (const Product& product : kProducts) {
        // A key that is missing is a panel that is not installed; one that cannot be opened
        // is tried, so that its failure is told.
        const std::wstring path = std::wstring(L"Software\\Movarin\\") + product.word;
        raii::UniqueHKey probe;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, probe.put()) ==
            ERROR_FILE_NOT_FOUND)
            continue;
        SettingsKey key(product.word, L"Movarin");
        bool wrote = false;
        LONG status = key.SetDWORDIfChanged(kLanguageValue, lcid, &wrote);
        if (status != ERROR_SUCCESS) {
            result.failures.push_back({product.word, status, false});
            continue;
        }
        if (wrote && (status = MoveMark(key, product.mark)) != ERROR_SUCCESS)
            result.failures.push_back({product.word, status, true});
    }
    return result;
}
