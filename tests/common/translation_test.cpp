/*
 * Tests translation lookup against a table defined here as the program's gTranslationTable. The
 * table has an English row and a Russian row holding a duplicate, empty texts, another dialog's
 * entry, another module's entry, a text-keyed entry and menu entries. A French row holds one empty
 * text, and several rows hold no entries. Each case fixes the language either with
 * SetCachedLanguage or by storing LanguageID under the probe key after clearing the cache, because
 * LanguageId reads the registry only until a value is cached. Further fixtures create a real
 * toolbar, a popup menu and the IDD_PROBE dialog to check that the Set helpers write the looked-up
 * text into them.
 */
#include "translation.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include "owners/raii.h"
#include "registry_sandbox.h"
#include "translation_test_ids.h"

namespace {

// Fields in order: resource id, module id, item id, English text, translated text.
constexpr TranslationEntry kEnglish[] = {
    {0, 0, IDS_MENU, L"Menu", L"Menu"},
    {IDD_PROBE, 0, IDC_NAME, L"Name", L"Name"},
    {IDD_PROBE, 0, IDC_PICTURE, L"Icon", L"Icon"},
};
// Entries are searched in order, so the first matching one wins. An entry with item id 0 is keyed
// by its English text instead of by ids.
constexpr TranslationEntry kRussian[] = {
    {IDD_PROBE, 0, IDC_NAME, L"Name", L"Имя"},
    {IDD_PROBE, 0, IDC_NAME, L"Name", L"второе"},  // a later duplicate never wins
    {IDD_OTHER, 0, IDC_NAME, L"Name", L"Другое"},
    {IDD_PROBE, 0, IDC_PICTURE, L"Icon", L""},  // not translated yet
    {IDD_PROBE, 7, IDC_OTHER, L"Other", L"модуль"},
    {0, 0, IDS_MENU, L"Menu", L"Меню"},
    {0, 0, 0, L"Close", L"Закрыть"},
    {IDR_PROBE_BAR, 0, IDM_PROBE_ABOUT, L"About", L"О программе"},
    {IDR_PROBE_BAR, 0, IDM_PROBE_HELP, L"Help", L""},  // not translated yet
};
// Its only entry is text-keyed with an empty translation, so a lookup falls back to the given
// default.
constexpr TranslationEntry kFrench[] = {
    {0, 0, 0, L"Close", L""},
};

}  // namespace

// The Greek row is left out (LCID 0) so that a language without a row can be looked up.
extern const TranslationTable gTranslationTable = {{
    {1033, kEnglish, 3},
    {1049, kRussian, 9},
    {1036, kFrench, 1},
    {1031, nullptr, 0},
    {1040, nullptr, 0},
    {1028, nullptr, 0},
    {1046, nullptr, 0},
    {1041, nullptr, 0},
    {1034, nullptr, 0},
    {0, nullptr, 0},
    {1042, nullptr, 0},
}};

namespace {

// A deliverable without its translated texts yet shows English in every language row.
constexpr TranslationTable kEnglishOnly = EnglishInEveryRow(kEnglish);
// Compile-time check that the English-only table keeps the same LCIDs as gTranslationTable at
// positions 0, 1 and 10, and that row 7 points at the English entries with their count of 3.
static_assert(kEnglishOnly.rows[0].lcid == 1033 && kEnglishOnly.rows[1].lcid == 1049 &&
              kEnglishOnly.rows[10].lcid == 1042);
static_assert(kEnglishOnly.rows[7].entries == kEnglish && kEnglishOnly.rows[7].count == 3);

constexpr wchar_t kProbeKey[] = L"Software\\Movarin\\Probe";

class TranslationTest : public testing::Test {
protected:
    // Deleting the key and clearing the cache makes the first LanguageId call of each test read
    // the registry afresh.
    void SetUp() override {
        testreg::DeleteTree(HKEY_CURRENT_USER, kProbeKey);
        ClearCachedLanguage();
    }
    void TearDown() override { ClearCachedLanguage(); }

    // Takes effect only if no language is cached yet.
    void StoreLanguage(DWORD lcid) {
        testreg::WriteDword(HKEY_CURRENT_USER, kProbeKey, L"LanguageID", lcid);
    }

    SettingsKey key_{L"Probe"};
};

TEST_F(TranslationTest, LookupRules) {
    struct Row {
        const char* what;
        DWORD lang, module, resource, item;
        const wchar_t* def;
        const wchar_t* expected;
    } rows[] = {
        {"English returns a given default unsearched", 1033, 0, 0, IDS_MENU, L"Menu2", L"Menu2"},
        {"English without default reads the English row", 1033, 0, 0, IDS_MENU, nullptr, L"Menu"},
        {"an empty default counts as none", 1033, 0, 0, IDS_MENU, L"", L"Menu"},
        {"no item and no default", 1033, 0, 0, 0, nullptr, L""},
        {"dialog control", 1049, 0, IDD_PROBE, IDC_NAME, nullptr, L"Имя"},
        {"translation wins over default", 1049, 0, IDD_PROBE, IDC_NAME, L"Name", L"Имя"},
        {"resource id tells dialogs apart", 1049, 0, IDD_OTHER, IDC_NAME, nullptr, L"Другое"},
        {"empty translation gives the default", 1049, 0, IDD_PROBE, IDC_PICTURE, L"Pic", L"Pic"},
        {"empty translation, no default: English", 1049, 0, IDD_PROBE, IDC_PICTURE, nullptr, L"Icon"},
        {"other module's entry is not seen", 1049, 0, IDD_PROBE, IDC_OTHER, nullptr, L""},
        {"module id is matched", 1049, 7, IDD_PROBE, IDC_OTHER, nullptr, L"модуль"},
        {"string resource", 1049, 0, 0, IDS_MENU, L"Menu", L"Меню"},
        {"unknown item gives the default", 1049, 0, IDD_PROBE, 4242, L"Dflt", L"Dflt"},
        {"text key", 1049, 0, 0, 0, L"Close", L"Закрыть"},
        {"text key ignores the resource id", 1049, 0, 555, 0, L"Close", L"Закрыть"},
        {"text key is case-sensitive", 1049, 0, 0, 0, L"close", L"close"},
        {"text key without default", 1049, 0, 0, 0, nullptr, L""},
        {"text key with empty translation", 1036, 0, 0, 0, L"Close", L"Close"},
        {"row lacks the entry", 1036, 0, IDD_PROBE, IDC_NAME, L"Name", L"Name"},
        {"row lacks the entry, no default", 1036, 0, IDD_PROBE, IDC_NAME, nullptr, L""},
        {"empty row", 1031, 0, 0, IDS_MENU, L"Menu", L"Menu"},
        {"language without a row", 1032, 0, 0, IDS_MENU, L"Menu", L"Menu"},
        {"language without a row, no default", 1032, 0, 0, IDS_MENU, nullptr, L""},
    };
    // Example row: Russian has an empty text for IDC_PICTURE and no default was given, so the
    // lookup answers the entry's English "Icon". LCID 1032 has no row at all, so only the default
    // can answer.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SetCachedLanguage(r.lang);
        EXPECT_EQ(std::wstring(r.expected), Lookup(&key_, r.module, r.resource, r.item, r.def));
        // Translate takes no module argument, so it is checked only on the rows for module 0.
        if (r.module == 0) {
            EXPECT_EQ(std::wstring(r.expected), Translate(&key_, r.resource, r.item, r.def));
        }
    }
}

TEST_F(TranslationTest, LanguageComesFromRegistryOnceAndIsCached) {
    StoreLanguage(1049);
    EXPECT_EQ(1049u, LanguageId(&key_));
    StoreLanguage(1036);
    // The cached 1049 is kept even though the registry now holds 1036.
    EXPECT_EQ(1049u, LanguageId(&key_)) << "the first read decides until the cache is cleared";
    EXPECT_EQ(1049u, LanguageId(nullptr));
    ClearCachedLanguage();
    EXPECT_EQ(1036u, LanguageId(&key_));
    // A language set directly replaces the cached one without a registry read.
    SetCachedLanguage(1041);
    EXPECT_EQ(1041u, LanguageId(&key_));
}

TEST_F(TranslationTest, UnknownLanguageReadsAsEnglishAndStaysCached) {
    StoreLanguage(2057);  // English (United Kingdom) is not one of the eleven
    EXPECT_EQ(1033u, LanguageId(&key_));
    StoreLanguage(1049);
    // The English fallback is cached too, so the later 1049 is not seen.
    EXPECT_EQ(1033u, LanguageId(&key_));
}

TEST_F(TranslationTest, FirstCallWithoutKeyDecidesEnglish) {
    StoreLanguage(1049);
    // A first call with no key cannot read the registry, so it settles on English and caches it.
    EXPECT_EQ(1033u, LanguageId(nullptr));
    EXPECT_EQ(1033u, LanguageId(&key_));
}

TEST_F(TranslationTest, MissingValueFollowsUserLocaleLanguage) {
    // Keeps the low byte of the user's LCID and adds the default sublanguage. For example, 0x0C0A
    // gives 0x040A, which is 1034; any other LCID is expected to read as English.
    const DWORD localeLanguage = (GetUserDefaultLCID() & 0xFF) | 0x400;
    bool known = false;
    for (DWORD lcid : kLanguageLcids) known = known || lcid == localeLanguage;
    EXPECT_EQ(known ? localeLanguage : 1033u, LanguageId(&key_));
}

TEST_F(TranslationTest, StringResources) {
    EXPECT_EQ(L"Menu", LoadResString(IDS_MENU));
    EXPECT_EQ(L"", LoadResString(IDS_MISSING));
    StoreLanguage(1049);
    EXPECT_EQ(L"Меню", LoadTranslatedString(IDS_MENU, &key_));
    // IDS_DONE has no table entry, so the resource's own text is returned.
    EXPECT_EQ(L"Done", LoadTranslatedString(IDS_DONE, &key_)) << "no entry: the resource text";
}

// The menu bar is a toolbar control; its button text is read back as the person sees it.
class MenuBarTest : public TranslationTest {
protected:
    static constexpr int kCommand = 40001;

    void SetUp() override {
        TranslationTest::SetUp();
        // The toolbar class is registered only after the bar classes are initialised.
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_BAR_CLASSES};
        ASSERT_TRUE(InitCommonControlsEx(&init));
        parent_.reset(CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 240, 320,
                                      nullptr, nullptr, nullptr, nullptr));
        ASSERT_TRUE(parent_);
        bar_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | TBSTYLE_LIST,
                               0, 0, 0, 0, parent_.get(), reinterpret_cast<HMENU>(1), nullptr,
                               nullptr);
        ASSERT_NE(nullptr, bar_);
        // The toolbar must be told the TBBUTTON size before buttons are added to it.
        SendMessageW(bar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        TBBUTTON button = {};
        button.iBitmap = I_IMAGENONE;
        button.idCommand = kCommand;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = BTNS_BUTTON | BTNS_SHOWTEXT;
        button.iString = reinterpret_cast<INT_PTR>(L"Old");
        ASSERT_TRUE(SendMessageW(bar_, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button)));
    }

    std::wstring ButtonText() {
        wchar_t text[64];
        wmemset(text, L'#', 64);
        TBBUTTONINFOW info = {};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_TEXT;
        info.pszText = text;
        info.cchText = 64;
        // TB_GETBUTTONINFO returns -1 when no button has that command.
        if (SendMessageW(bar_, TB_GETBUTTONINFOW, kCommand, reinterpret_cast<LPARAM>(&info)) < 0)
            return L"<no button>";
        return text;
    }

    raii::UniqueWindow parent_;
    HWND bar_ = nullptr;
};

TEST_F(MenuBarTest, ButtonTakesTranslatedText) {
    SetCachedLanguage(1049);
    EXPECT_NE(0, SetMenuBarButtonText(&key_, bar_, kCommand, IDS_MENU));
    EXPECT_EQ(L"Меню", ButtonText());
    SetCachedLanguage(1033);
    EXPECT_NE(0, SetMenuBarButtonText(&key_, bar_, kCommand, IDS_MENU));
    EXPECT_EQ(L"Menu", ButtonText());
}

// A zero text id, a zero command, a null bar, or a string with no table entry each return 0 and
// leave "Old" on the button.
TEST_F(MenuBarTest, ZeroNumbersOrNoTextLeaveButtonAlone) {
    SetCachedLanguage(1049);
    EXPECT_EQ(0, SetMenuBarButtonText(&key_, bar_, kCommand, 0));
    EXPECT_EQ(0, SetMenuBarButtonText(&key_, bar_, 0, IDS_MENU));
    EXPECT_EQ(0, SetMenuBarButtonText(&key_, nullptr, kCommand, IDS_MENU));
    EXPECT_EQ(0, SetMenuBarButtonText(&key_, bar_, kCommand, IDS_DONE)) << "no entry in the table";
    EXPECT_EQ(L"Old", ButtonText());
}

TEST_F(TranslationTest, MenuItemsTakeTranslationsOrKeepTheirText) {
    struct MenuDestroyer {
        HMENU menu;
        ~MenuDestroyer() { DestroyMenu(menu); }
    } menu{CreatePopupMenu()};
    AppendMenuW(menu.menu, MF_STRING, IDM_PROBE_OPTIONS, L"Movarin Desktop");
    AppendMenuW(menu.menu, MF_STRING, IDM_PROBE_ABOUT, L"About");
    AppendMenuW(menu.menu, MF_STRING, IDM_PROBE_HELP, L"Help");
    auto text = [&](UINT command) {
        wchar_t buffer[64] = {};
        GetMenuStringW(menu.menu, command, buffer, 64, MF_BYCOMMAND);
        return std::wstring(buffer);
    };
    SetCachedLanguage(1049);
    // Each call succeeds even where the item keeps its own text.
    for (UINT command : {IDM_PROBE_OPTIONS, IDM_PROBE_ABOUT, IDM_PROBE_HELP})
        EXPECT_TRUE(SetMenuItemTranslated(&key_, menu.menu, IDR_PROBE_BAR, command));
    EXPECT_EQ(L"Movarin Desktop", text(IDM_PROBE_OPTIONS)) << "no entry: the item's own text";
    EXPECT_EQ(L"О программе", text(IDM_PROBE_ABOUT));
    EXPECT_EQ(L"Help", text(IDM_PROBE_HELP)) << "empty translation: the item's own text";
    // An unknown command and a null menu both report failure.
    EXPECT_FALSE(SetMenuItemTranslated(&key_, menu.menu, IDR_PROBE_BAR, 4242));
    EXPECT_FALSE(SetMenuItemTranslated(&key_, nullptr, IDR_PROBE_BAR, IDM_PROBE_ABOUT));
}

// Returning TRUE only for WM_INITDIALOG lets the system set the default focus; every other message
// is left to default handling.
INT_PTR CALLBACK ProbeDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

class ProbeDialogTest : public TranslationTest {
protected:
    void SetUp() override {
        TranslationTest::SetUp();
        // IDD_PROBE comes from the test executable's own resources.
        dialog_.reset(CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_PROBE),
                                         nullptr, ProbeDialogProc, 0));
        ASSERT_TRUE(dialog_);
    }

    std::wstring Text(int id) {
        wchar_t text[256] = {};
        GetDlgItemTextW(dialog_.get(), id, text, 256);
        return text;
    }

    raii::UniqueWindow dialog_;
};

TEST_F(ProbeDialogTest, ControlsTakeTranslationsOrKeepResourceText) {
    // Stored, not cached: the language is read from the registry on first use, after SetUp cleared
    // the cache.
    StoreLanguage(1049);
    for (int id : {IDC_NAME, IDC_PICTURE, IDC_OTHER})
        SetDlgItemTranslated(&key_, dialog_.get(), IDD_PROBE, id);
    EXPECT_EQ(L"Имя", Text(IDC_NAME));
    EXPECT_EQ(L"Icon", Text(IDC_PICTURE)) << "empty Russian text: the English text, same as before";
    EXPECT_EQ(L"Other", Text(IDC_OTHER)) << "no entry for this module";
    SetDlgItemTranslated(&key_, nullptr, IDD_PROBE, IDC_NAME);  // nothing to do, no crash
}

TEST_F(ProbeDialogTest, ListBoxTakesTranslatedStrings) {
    SetCachedLanguage(1049);
    // The two adders take their arguments in different orders. Each returns the new item's index:
    // 0, then 1 with that item selected, and -1 for a control that does not exist.
    EXPECT_EQ(0, ListBoxAddResString(&key_, dialog_.get(), IDC_LIST, IDS_MENU, 11, FALSE));
    EXPECT_EQ(1, ListBoxAddTranslated(dialog_.get(), IDC_LIST, IDS_DONE, 12, TRUE, &key_));
    EXPECT_EQ(-1, ListBoxAddTranslated(dialog_.get(), 4242, IDS_DONE, 13, TRUE, &key_));

    HWND list = GetDlgItem(dialog_.get(), IDC_LIST);
    ASSERT_EQ(2, SendMessageW(list, LB_GETCOUNT, 0, 0));
    wchar_t text[64] = {};
    SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(L"Меню", text);
    SendMessageW(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(L"Done", text);
    EXPECT_EQ(11, SendMessageW(list, LB_GETITEMDATA, 0, 0));
    EXPECT_EQ(1, SendMessageW(list, LB_GETCURSEL, 0, 0));
}

}  // namespace
