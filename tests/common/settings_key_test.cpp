/*
 * Checks SettingsKey against the real registry: which key a write lands in, what each typed reader
 * accepts, error codes from keys that cannot open, walking the Today items and deleting the
 * product key. By default a key resolves to the HKCU product key. Setting a selector field to 1
 * makes it prefer a system key, but only when that key already exists. Reads never create a key;
 * the first write does. testreg reads and writes raw values so the tests can compare them with
 * what SettingsKey reports.
 */
#include "settings_key.h"

#include <gtest/gtest.h>

#include <string>

#include "registry_sandbox.h"

namespace {

// The key that SettingsKey(L"Probe") writes to when no selector picks a system key; tests read it
// back through testreg to see where a write landed.
constexpr wchar_t kProductPath[] = L"Software\\Movarin\\Probe";
// Parent of the Today items; the rows here expect a TodayItem selector to write below it only when
// this key already exists.
constexpr wchar_t kTodayItems[] = L"Software\\Microsoft\\Today\\Items";

class SettingsKeyTest : public testing::Test {
protected:
    // Deletes every tree a selector can resolve to, so a key left by an earlier case cannot change
    // which key a later case picks.
    void SetUp() override {
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
        testreg::DeleteTree(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\CHome");
        testreg::DeleteTree(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Today");
        testreg::DeleteTree(HKEY_LOCAL_MACHINE, L"Security\\CHome");
        testreg::DeleteTree(HKEY_CURRENT_USER, L"ControlPanel\\Home");
    }
};

// Reading a missing key gives the defaults and creates nothing, through any selector whose
// system key is missing too; the first write creates the key, and the same object then reads
// what it wrote.
TEST_F(SettingsKeyTest, ReadingCreatesNoKeyAndTheFirstWriteDoes) {
    // selector points at a SettingsKey DWORD member that the row sets to 1; null keeps the plain
    // product key. writtenRoot and writtenPath say where the first write must land.
    struct Row {
        const char* what;
        DWORD SettingsKey::*selector;
        const wchar_t* existing;  // HKLM key there before, or null
        HKEY writtenRoot;
        const wchar_t* writtenPath;
    };
    // With no HKLM key to select, the CHome and home-panel rows land in the product key. The
    // TodayItem row creates a quoted subkey under the existing Items key.
    const Row rows[] = {
        {"product key", nullptr, nullptr, HKEY_CURRENT_USER, kProductPath},
        {"CHome missing", &SettingsKey::CHome, nullptr, HKEY_CURRENT_USER, kProductPath},
        {"home key missing", &SettingsKey::HomeControlPanel, nullptr, HKEY_CURRENT_USER,
         kProductPath},
        {"Today item of existing items", &SettingsKey::TodayItem, kTodayItems,
         HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Today\\Items\\\"MovarinProbe\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share one test body, and gtest calls SetUp only once per TEST_F, so each row
        // clears the keys again itself.
        SetUp();
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
        // Created before the snapshot, so it belongs to `before` and does not count as a change
        // made by the reads.
        if (row.existing) testreg::CreateKey(HKEY_LOCAL_MACHINE, row.existing);
        // Snapshots of both trees a read could touch; equal snapshots afterwards prove that the
        // three reads created no key and no value.
        testreg::Tree before;
        testreg::CollectTree(HKEY_CURRENT_USER, L"Software\\Movarin", &before);
        testreg::CollectTree(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Today", &before);

        SettingsKey key(L"Probe");
        if (row.selector) key.*row.selector = 1;
        // Each default (4, 9, "d") differs from anything written, so a reader that found a value
        // would fail here.
        EXPECT_EQ(4u, key.GetDWORD(L"PluginIndex", 4));
        EXPECT_EQ(9u, key.GetQWORD(L"Stamp", 9));
        EXPECT_EQ(L"d", key.GetString(L"Name", L"d"));
        testreg::Tree after;
        testreg::CollectTree(HKEY_CURRENT_USER, L"Software\\Movarin", &after);
        testreg::CollectTree(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Today", &after);
        EXPECT_EQ(before, after);

        // The first write must create the key. ReadDword's default of 0 makes a write that went to
        // another key show as 0 rather than 2.
        key.SetDWORD(L"PluginIndex", 2);
        EXPECT_EQ(2u, testreg::ReadDword(row.writtenRoot, row.writtenPath, L"PluginIndex", 0));
        // Reads back 2 rather than the default 4: the same object reads the key its own write
        // created.
        EXPECT_EQ(2u, key.GetDWORD(L"PluginIndex", 4));
    }
}

// The default constructor names the product TaskManager. The two-argument form takes the product
// name first and the company word second, giving Software\<company word>\<product>.
TEST_F(SettingsKeyTest, DefaultWordsNameTheTaskManager) {
    SettingsKey key;
    key.SetDWORD(L"x", 1);
    EXPECT_EQ(1u, testreg::ReadDword(HKEY_CURRENT_USER, L"Software\\Movarin\\TaskManager", L"x", 0));
    SettingsKey install(L"Launcher", L"MovarinLauncher");
    install.SetString(L"InstallFolder", L"\\Program Files\\Tilegrid");
    EXPECT_EQ(L"\\Program Files\\Tilegrid",
              testreg::ReadString(HKEY_CURRENT_USER, L"Software\\MovarinLauncher\\Launcher",
                                  L"InstallFolder"));
    // SetUp does not delete this company tree, so the test removes it itself.
    testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\MovarinLauncher");
}

// What each reader accepts: the stored type and size decide, anything else reads as the default.
TEST_F(SettingsKeyTest, ValueTypeAndSizeTable) {
    // GetDWORD accepts only REG_DWORD of exactly 4 bytes, and GetQWORD only REG_BINARY of exactly
    // 8. Every other type or size reads as the default, including REG_DWORD data of 8 bytes.
    struct Row {
        const char* what;
        DWORD type;
        std::vector<BYTE> bytes;
        bool dwordAccepted, qwordAccepted;
    };
    const std::vector<Row> rows = {
        {"dword", REG_DWORD, {7, 0, 0, 0}, true, false},
        {"binary of 4 bytes is no dword", REG_BINARY, {7, 0, 0, 0}, false, false},
        {"binary of 8 bytes", REG_BINARY, {7, 0, 0, 0, 0, 0, 0, 0}, false, true},
        {"binary of 7 bytes", REG_BINARY, {7, 0, 0, 0, 0, 0, 0}, false, false},
        {"binary of 9 bytes", REG_BINARY, {7, 0, 0, 0, 0, 0, 0, 0, 0}, false, false},
        {"dword-typed 8 bytes does not fit", REG_DWORD, {7, 0, 0, 0, 0, 0, 0, 0}, false, false},
        {"string", REG_SZ, {'7', 0, 0, 0}, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Every row overwrites the same value "v", replacing both its type and its size, so no
        // SetUp is needed between rows.
        testreg::WriteRaw(HKEY_CURRENT_USER, kProductPath, L"v", row.type, row.bytes.data(),
                          static_cast<DWORD>(row.bytes.size()));
        SettingsKey key(L"Probe");
        // A default of 99 tells a rejected value apart from the stored little-endian 7.
        EXPECT_EQ(row.dwordAccepted ? 7u : 99u, key.GetDWORD(L"v", 99));
        EXPECT_EQ(row.qwordAccepted ? 7ull : 99ull, key.GetQWORD(L"v", 99));
    }
}

// A text reads back whole, however long: one that read back as the default would be lost at
// its reader's next save.
TEST_F(SettingsKeyTest, StringsOfAnyLengthReadWholeOtherTypesNot) {
    // chars counts the terminating NUL, and bytes written = chars × 2: 5000 gives 10000 bytes and
    // 60001 gives 120002. Only REG_SZ is accepted, at any length.
    struct Row {
        const char* what;
        DWORD type;
        size_t chars;  // characters written, the NUL included
        bool accepted;
    };
    const Row rows[] = {
        {"10000 bytes", REG_SZ, 5000, true},
        {"10002 bytes", REG_SZ, 5001, true},
        {"a text of 60000 characters", REG_SZ, 60001, true},
        {"expandable string", REG_EXPAND_SZ, 10, false},
        {"multi string", REG_MULTI_SZ, 10, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Holds chars − 1 letters; c_str() supplies the NUL, so the byte count given to WriteRaw
        // covers the terminator.
        std::wstring text(row.chars - 1, L'a');
        testreg::WriteRaw(HKEY_CURRENT_USER, kProductPath, L"s", row.type, text.c_str(),
                          static_cast<DWORD>(row.chars * sizeof(wchar_t)));
        SettingsKey key(L"Probe");
        EXPECT_EQ(row.accepted ? text : std::wstring(L"dflt"), key.GetString(L"s", L"dflt"));
    }
}

TEST_F(SettingsKeyTest, StringRoundTripsAndEmptyStringIsOneNul) {
    SettingsKey key(L"Probe");
    // Non-ASCII characters check that the UTF-16 text is stored and read back unchanged.
    key.SetString(L"name", L"Caf\u00e9 \u0416");
    EXPECT_EQ(L"Caf\u00e9 \u0416", key.GetString(L"name", L""));

    key.SetString(L"empty", L"");
    DWORD type = 0;
    std::vector<BYTE> bytes;
    ASSERT_TRUE(testreg::ReadRaw(HKEY_CURRENT_USER, kProductPath, L"empty", &type, &bytes));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    // An empty text is stored as one wide NUL, two zero bytes, and not as zero bytes.
    EXPECT_EQ((std::vector<BYTE>{0, 0}), bytes);
    EXPECT_EQ(L"", key.GetString(L"empty", L"dflt"));

    // A zero-byte REG_SZ is the empty string too; a missing value is the default.
    testreg::WriteRaw(HKEY_CURRENT_USER, kProductPath, L"zero", REG_SZ, nullptr, 0);
    // A REG_SZ of zero bytes reads as the empty string, not as the default.
    EXPECT_EQ(L"", key.GetString(L"zero", L"dflt"));
    EXPECT_EQ(L"dflt", key.GetString(L"missing", L"dflt"));
    // A null default gives an empty string when the value is missing.
    EXPECT_EQ(L"", key.GetString(L"missing", nullptr));
}

// The all-ones DWORD and a QWORD whose bytes all differ make any truncation or byte-order error
// show. Both setters must report ERROR_SUCCESS.
TEST_F(SettingsKeyTest, NumbersRoundTrip) {
    SettingsKey key(L"Probe");
    EXPECT_EQ(ERROR_SUCCESS, key.SetDWORD(L"d", 0xFFFFFFFFu));
    EXPECT_EQ(0xFFFFFFFFu, key.GetDWORD(L"d", 0));
    EXPECT_EQ(ERROR_SUCCESS, key.SetQWORD(L"q", 0x0123456789ABCDEFull));
    EXPECT_EQ(0x0123456789ABCDEFull, key.GetQWORD(L"q", 0));
}

// A write to a key that cannot be opened answers the open's error, never success: a caller
// that looks at the answer must not take a lost value for a stored one.
TEST_F(SettingsKeyTest, KeyThatCannotOpenReadsDefaultsAndWritesNothing) {
    // FromSubKey wraps a path that does not exist. The wrapper itself is non-null, but Open()
    // returns null because opening does not create the key.
    auto key = SettingsKey::FromSubKey(HKEY_CURRENT_USER, L"Software\\Movarin\\Nowhere");
    ASSERT_TRUE(key);
    EXPECT_EQ(nullptr, key->Open());
    // Each write answers the open's own error code.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, key->SetDWORD(L"a", 1));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, key->SetQWORD(L"a", 1));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, key->SetString(L"a", L"x"));
    EXPECT_EQ(5u, key->GetDWORD(L"a", 5));
    EXPECT_EQ(L"d", key->GetString(L"a", L"d"));
    // The failed writes created nothing either.
    EXPECT_FALSE(testreg::KeyExists(HKEY_CURRENT_USER, L"Software\\Movarin\\Nowhere"));

    // A product key the registry cannot make: a name longer than a key name may be.
    SettingsKey tooLong(std::wstring(300, L'p').c_str());
    // A 300-character name is longer than the registry's 255-character limit for a key name, so
    // the product key can never be created.
    EXPECT_EQ(nullptr, tooLong.Open());
    // Only a non-success status is required here, not a particular code; SetDWORDIfChanged is held
    // to the same rule.
    for (const LONG status : {tooLong.SetDWORD(L"a", 1), tooLong.SetQWORD(L"a", 1),
                              tooLong.SetString(L"a", L"x"), tooLong.SetDWORDIfChanged(L"a", 1)}) {
        EXPECT_NE(ERROR_SUCCESS, status);
    }
}

// Selectors are tried in the order CHome, TodayDefault, CHomeDefaults, HomeControlPanel,
// TodayItem; a missing system key passes on to the next, and after the last to the product key.
TEST_F(SettingsKeyTest, SelectorOrderAndFallback) {
    const wchar_t* chome = L"Software\\Microsoft\\CHome";
    const wchar_t* todayDefault = L"Software\\Microsoft\\Today\\Items\\\"Windows Default\"";
    const wchar_t* chomeDefaults = L"Security\\CHome\\DefaultSettings";

    // Each "beats" row sets the selectors in the opposite order to their priority, so the result
    // shows the fixed order of trial and not the order in which the fields were set.
    struct Row {
        const char* what;
        std::vector<std::pair<HKEY, const wchar_t*>> existing;
        DWORD SettingsKey::*selectors[2];
        HKEY expectRoot;
        const wchar_t* expectPath;
    };
    // Example: in "CHomeDefaults beats HomeControlPanel" both keys exist and both selectors are
    // set, so the marker must land in HKLM Security\CHome\DefaultSettings.
    const Row rows[] = {
        {"CHome missing falls back to product key", {}, {&SettingsKey::CHome, nullptr},
         HKEY_CURRENT_USER, kProductPath},
        {"CHome present", {{HKEY_LOCAL_MACHINE, chome}}, {&SettingsKey::CHome, nullptr},
         HKEY_LOCAL_MACHINE, chome},
        {"CHome beats TodayDefault", {{HKEY_LOCAL_MACHINE, chome}, {HKEY_LOCAL_MACHINE, todayDefault}},
         {&SettingsKey::TodayDefault, &SettingsKey::CHome}, HKEY_LOCAL_MACHINE, chome},
        {"missing CHome passes to TodayDefault", {{HKEY_LOCAL_MACHINE, todayDefault}},
         {&SettingsKey::CHome, &SettingsKey::TodayDefault}, HKEY_LOCAL_MACHINE, todayDefault},
        {"TodayDefault beats CHomeDefaults",
         {{HKEY_LOCAL_MACHINE, todayDefault}, {HKEY_LOCAL_MACHINE, chomeDefaults}},
         {&SettingsKey::CHomeDefaults, &SettingsKey::TodayDefault}, HKEY_LOCAL_MACHINE, todayDefault},
        {"CHomeDefaults beats HomeControlPanel",
         {{HKEY_LOCAL_MACHINE, chomeDefaults}, {HKEY_CURRENT_USER, L"ControlPanel\\Home"}},
         {&SettingsKey::HomeControlPanel, &SettingsKey::CHomeDefaults}, HKEY_LOCAL_MACHINE,
         chomeDefaults},
        {"HomeControlPanel present", {{HKEY_CURRENT_USER, L"ControlPanel\\Home"}},
         {&SettingsKey::HomeControlPanel, nullptr}, HKEY_CURRENT_USER, L"ControlPanel\\Home"},
        {"TodayItem creates its quoted key", {{HKEY_LOCAL_MACHINE, kTodayItems}},
         {&SettingsKey::TodayItem, nullptr}, HKEY_LOCAL_MACHINE,
         L"Software\\Microsoft\\Today\\Items\\\"MovarinProbe\""},
        {"TodayItem without Today items falls back", {}, {&SettingsKey::TodayItem, nullptr},
         HKEY_CURRENT_USER, kProductPath},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        for (const auto& k : row.existing) testreg::CreateKey(k.first, k.second);
        SettingsKey key(L"Probe");
        for (auto sel : row.selectors)
            if (sel) key.*sel = 1;
        key.SetDWORD(L"marker", 42);
        // ReadDword defaults to 0, so a marker written to any other key fails this check.
        EXPECT_EQ(42u, testreg::ReadDword(row.expectRoot, row.expectPath, L"marker", 0));
        // The system keys are never created by a selector.
        if (row.existing.empty() && row.expectRoot == HKEY_CURRENT_USER) {
            EXPECT_FALSE(testreg::KeyExists(HKEY_LOCAL_MACHINE, chome));
            EXPECT_FALSE(testreg::KeyExists(HKEY_LOCAL_MACHINE, kTodayItems));
        }
    }
}

TEST_F(SettingsKeyTest, TodayItemAtWalksItemsAndEndsWithNull) {
    SettingsKey none;
    // With no Items key at all there is no item at any index.
    EXPECT_EQ(nullptr, none.TodayItemAt(0)) << "no Today items key at all";

    // Writing the Order values creates the Items key and two item keys below it.
    testreg::WriteDword(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Today\\Items\\\"A\"", L"Order", 1);
    testreg::WriteDword(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Today\\Items\\\"B\"", L"Order", 2);
    SettingsKey items;
    ASSERT_NE(nullptr, items.OpenTodayItems());
    DWORD sum = 0;
    DWORD i = 0;
    // The loop stops at the first null. Two items with Order 1 and 2 give i = 2 and sum = 3, which
    // proves each returned key read its own value; a default of 100 would make the sum far larger.
    for (; auto item = items.TodayItemAt(i); ++i) sum += item->GetDWORD(L"Order", 100);
    EXPECT_EQ(2u, i);
    EXPECT_EQ(3u, sum);
    // An index past the last item also yields null.
    EXPECT_EQ(nullptr, items.TodayItemAt(5));
}

// The product key goes with its subkey Items\0. The company key and its sibling Other stay, along
// with Other's value.
TEST_F(SettingsKeyTest, DeleteProductKeyRemovesSubkeysAndKeepsCompany) {
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\Probe\\Items\\0", L"Kind", 1);
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\Other", L"Keep", 1);
    SettingsKey key(L"Probe");
    key.SetDWORD(L"cfgid", 3);
    key.DeleteProductKey();
    EXPECT_FALSE(testreg::KeyExists(HKEY_CURRENT_USER, kProductPath));
    EXPECT_TRUE(testreg::KeyExists(HKEY_CURRENT_USER, L"Software\\Movarin"));
    EXPECT_EQ(1u, testreg::ReadDword(HKEY_CURRENT_USER, L"Software\\Movarin\\Other", L"Keep", 0));

    // Without a company key nothing is deleted and nothing is created.
    testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
    // The temporary is destroyed at the end of the statement. With no company key present, the
    // delete must not create one.
    SettingsKey(L"Probe").DeleteProductKey();
    EXPECT_FALSE(testreg::KeyExists(HKEY_CURRENT_USER, L"Software\\Movarin"));
}

}  // namespace
