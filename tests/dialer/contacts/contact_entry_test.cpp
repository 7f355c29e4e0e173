// A contact entry's registry form, its numbers and click modes, its display text and the tap
// states of its hint on a clock the test moves.
#include <gtest/gtest.h>

#include <algorithm>

#include "dialer_fixture.h"
#include "memory_dib.h"
#include "registry_sandbox.h"

namespace {

using Phone = ContactEntry::PhoneIndex;

// Adds nothing to DialerTest; it only groups the entry tests.
class ContactEntryTest : public DialerTest {};

// Lists the value names under an HKEY_CURRENT_USER path, or returns an empty list when the key
// cannot be opened. Enumeration stops at the first call that does not succeed: the end of the
// values, or a name of 128 characters or more that does not fit the buffer.
std::vector<std::wstring> ValueNames(const wchar_t* path) {
    std::vector<std::wstring> names;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
    for (DWORD i = 0;; ++i) {
        wchar_t name[128];
        // Reset on every pass because RegEnumValueW overwrites it with the length of the name it
        // copied. Without the reset, each later call would be offered a smaller buffer.
        DWORD length = 128;
        if (RegEnumValueW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.push_back(name);
    }
    RegCloseKey(key);
    return names;
}

TEST_F(ContactEntryTest, RegistryRoundTripWithEmptyTextsAsOneNul) {
    ContactEntry& entry = AddEntry(0x1234, L"Anna", {{Phone::kPhone, L"+44 20 7946 0000"},
                                                     {Phone::kMobile, L"07700 900000"},
                                                     {Phone::kHome2, L"0161 496 0000"},
                                                     {Phone::kSms, L"07700 900001"}});
    entry.SetFigure(9);
    entry.SetFillColor(3);
    entry.SetFillType(2);
    entry.SetTitle(L"");
    SettingsKey& key = grid_->Settings();
    // Slot 3 makes every value name end in _3, which is how the written values are found below.
    entry.SaveToRegistry(key, 3);

    // Wine lists values by name, so the writing order cannot be read back; the names can.
    std::vector<std::wstring> names = {
        L"ContactID_3",          L"ContactName_3",        L"ContactPhone_3",
        L"ContactFigure_3",      L"ContactTitle_3",       L"ContactImage_3",
        L"ContactFillColor_3",   L"ContactFillType_3",    L"ContactPhoneHome_3",
        L"ContactPhoneHome2_3",  L"ContactPhoneMobile_3", L"ContactSMSPhone_3",
        L"ContactPhoneWork_3",   L"ContactPhoneWork2_3",  L"ContactPhoneCar_3",
        L"ContactPhoneCompany_3"};
    // Both lists are sorted so that only the sets of names are compared. Sixteen names are
    // expected, one per field and number.
    std::sort(names.begin(), names.end());
    std::vector<std::wstring> written;
    // Only names beginning with Contact are kept (find returning 0 means a prefix), so other
    // settings in the same key do not disturb the comparison.
    for (const std::wstring& name : ValueNames(kSettingsPath))
        if (name.find(L"Contact") == 0) written.push_back(name);
    std::sort(written.begin(), written.end());
    EXPECT_EQ(names, written);

    DWORD type = 0;
    std::vector<BYTE> data;
    // Reads the stored type and bytes directly. An empty title is a REG_SZ of one UTF-16 NUL, 2
    // bytes, and not an empty value.
    ASSERT_TRUE(testreg::ReadRaw(HKEY_CURRENT_USER, kSettingsPath, L"ContactTitle_3", &type, &data));
    EXPECT_EQ(DWORD(REG_SZ), type);
    EXPECT_EQ((std::vector<BYTE>{0, 0}), data) << "an empty text is one NUL character";
    ASSERT_TRUE(testreg::ReadRaw(HKEY_CURRENT_USER, kSettingsPath, L"ContactName_3", &type, &data));
    // Anna has 4 characters plus NUL, which is 5 UTF-16 units of 2 bytes each, so 10 bytes.
    EXPECT_EQ(10u, data.size()) << "Anna and its NUL";
    EXPECT_EQ(0x1234u, Option(L"ContactID_3"));
    EXPECT_EQ(9u, Option(L"ContactFigure_3"));

    // A separate entry on the same grid loads slot 3. Every number index is compared against the
    // original, not only the ones that were set.
    ContactEntry copy(grid_.get());
    copy.LoadFromRegistry(key, 3);
    EXPECT_EQ(0x1234u, copy.GetContactId());
    EXPECT_EQ(L"Anna", copy.GetName());
    for (int i = 0; i < ContactEntry::kPhoneCount; ++i)
        EXPECT_EQ(entry.Number(i), copy.Number(i)) << "number " << i;
    EXPECT_EQ(9, copy.GetFigure());
    EXPECT_EQ(3, copy.GetFillColor());
    EXPECT_EQ(2, copy.GetFillType());
    EXPECT_EQ(L"", copy.GetImage());

    // Missing values read as their defaults.
    ContactEntry missing(grid_.get());
    // Slot 7 was never written. The stale name turning into an empty one shows that a load
    // overwrites every field with its default instead of keeping the earlier values.
    missing.SetName(L"stale");
    missing.LoadFromRegistry(key, 7);
    EXPECT_EQ(0u, missing.GetContactId());
    EXPECT_EQ(L"", missing.GetName());
    EXPECT_EQ(kPictureFigure, missing.GetFigure());
    EXPECT_EQ(nullptr, missing.GetPhone());
}

// CountPhones folds a Mobile only when it exactly equals Phone, matching case and length. A Work
// number equal to Phone is still counted, as the last row shows.
TEST_F(ContactEntryTest, AMobileThatRepeatsThePhoneCountsOnce) {
    const struct {
        const wchar_t *phone, *mobile, *work;
        int count;
    } rows[] = {
        {L"+1 555 0100", L"+1 555 0100", L"", 1},
        {L"+1 555 0100", L"+1 555 0199", L"", 2},
        {L"", L"+1 555 0199", L"", 1},            // a Mobile alone counts
        {L"555 010a", L"555 010A", L"", 2},       // compared case by case
        {L"555 0100", L"555 0100 ", L"", 2},      // and length
        {L"", L"", L"", 0},
        {L"+1 555 0100", L"+1 555 0100", L"+1 555 0100", 2},  // only Mobile is folded
    };
    for (const auto& row : rows) {
        ContactEntry entry(grid_.get());
        entry.SetPhone(row.phone);
        entry.SetNumber(Phone::kMobile, row.mobile);
        entry.SetNumber(Phone::kWork, row.work);
        EXPECT_EQ(row.count, entry.CountPhones()) << "'" << row.phone << "' '" << row.mobile << "'";
    }
    // With a distinct number at every index, nothing is folded and the count is 9.
    ContactEntry all(grid_.get());
    for (int i = 0; i < ContactEntry::kPhoneCount; ++i) all.SetNumber(i, std::to_wstring(100 + i));
    EXPECT_EQ(9, all.CountPhones());
}

// The click mode and hint depend on which numbers are set. Contact id 0 or an entry with no
// numbers always gives kClickPhoneNumbers, whatever numbers it holds.
TEST_F(ContactEntryTest, ClickModesByNumbers) {
    const struct {
        DWORD contact;
        Numbers numbers;
        ClickMode mode;
        const wchar_t* hint;
    } rows[] = {
        {0, {{Phone::kPhone, L"1"}, {Phone::kSms, L"2"}}, kClickPhoneNumbers, L"Click again"},
        {7, {}, kClickPhoneNumbers, L"Click again"},
        {7, {{Phone::kPhone, L"1"}, {Phone::kSms, L"2"}}, kClickCallOrSms,
         L"Click again to call or hold for SMS"},
        {7, {{Phone::kPhone, L"1"}, {Phone::kSms, L"2"}, {Phone::kMobile, L"3"}}, kClickCallOrMenu,
         L"Click again for call or hold for menu"},
        // A Mobile equal to Phone does not count: still Phone and SMS.
        {7, {{Phone::kPhone, L"1"}, {Phone::kSms, L"2"}, {Phone::kMobile, L"1"}}, kClickCallOrSms,
         L"Click again to call or hold for SMS"},
        {7, {{Phone::kSms, L"2"}}, kClickSms, L"Click again or hold for SMS"},
        {7, {{Phone::kPhone, L"1"}}, kClickCall, L"Click again or hold for call"},
        {7, {{Phone::kWork, L"4"}}, kClickMenu, L"Click again or hold for menu"},
        {7, {{Phone::kWork, L"4"}, {Phone::kHome, L"5"}}, kClickMenu, L"Click again or hold for menu"},
        {7, {{Phone::kWork, L"4"}, {Phone::kSms, L"2"}}, kClickMenuOrSms,
         L"Click again for menu or hold for SMS"},
        {7, {{Phone::kPhone, L"1"}, {Phone::kWork, L"4"}}, kClickCallOrMenu,
         L"Click again for call or hold for menu"},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << n++);
        ContactEntry& entry = AddEntry(row.contact, L"Anna", row.numbers);
        EXPECT_EQ(row.mode, entry.GetClickMode());
        EXPECT_EQ(row.hint, entry.GetHintText());
    }
    // An entry built without a grid has no hint text.
    ContactEntry orphan(nullptr);
    EXPECT_EQ(L"", orphan.GetHintText());
}

TEST_F(ContactEntryTest, PhoneTextsSkipTheRepeatedMobileAndLabelTheNumber) {
    ContactEntry& entry = AddEntry(7, L"Anna", {{Phone::kPhone, L"111"},
                                                {Phone::kMobile, L"111"},
                                                {Phone::kCar, L"222"},
                                                {Phone::kSms, L"333"}});
    bool isSms = true;
    // GetPhoneText counts only numbers that are not folded. Index 0 is Phone 111, the Mobile 111
    // is skipped, index 1 is Car and index 2 is SMS. True returns the bare number; false puts the
    // label and CRLF in front.
    EXPECT_EQ(L"111", entry.GetPhoneText(0, true, &isSms));
    EXPECT_FALSE(isSms);
    EXPECT_EQ(L"Car\r\n222", entry.GetPhoneText(1, false, &isSms));
    EXPECT_EQ(L"333", entry.GetPhoneText(2, true, &isSms));
    EXPECT_TRUE(isSms);
    EXPECT_EQ(L"SMS\r\n333", entry.GetPhoneText(2, false, nullptr));
    // Index 3 is past the last number, so it gives empty text and leaves isSms as it was.
    EXPECT_EQ(L"", entry.GetPhoneText(3, true, &isSms));
    EXPECT_TRUE(isSms) << "left alone past the last number";

    // Labels are translated.
    grid_->SetLanguage(1049);
    // After the language change the Car label comes back translated, while the number is
    // unchanged.
    EXPECT_EQ(L"\u0410\u0432\u0442\u043e\r\n222", entry.GetPhoneText(1, false, nullptr));

    // Without a grid there is no phone text, even with a phone set.
    ContactEntry orphan(nullptr);
    orphan.SetPhone(L"111");
    EXPECT_EQ(L"", orphan.GetPhoneText(0, true, nullptr));
}

TEST_F(ContactEntryTest, TheDisplayTextFallsBackToNameThenPhoneAndIsKept) {
    // With no name, the display text falls back to the phone. It is then stored in the title, so a
    // later phone change does not alter it, and it is saved as ContactTitle_0.
    ContactEntry& entry = AddEntry(7, L"", {{Phone::kPhone, L"+44 20"}});
    EXPECT_EQ(L"+44 20", entry.GetDisplayText());
    entry.SetPhone(L"other");
    EXPECT_EQ(L"+44 20", entry.GetDisplayText()) << "kept in the title";
    entry.SaveToRegistry(grid_->Settings(), 0);
    EXPECT_EQ(L"+44 20", testreg::ReadString(HKEY_CURRENT_USER, kSettingsPath, L"ContactTitle_0"));

    ContactEntry& named = AddEntry(8, L"Anna", {{Phone::kPhone, L"1"}});
    EXPECT_EQ(L"Anna", named.GetDisplayText());
}

TEST_F(ContactEntryTest, HitTestLeavesOutTheRightAndBottomEdges) {
    ContactEntry entry(grid_.get());
    // Hit testing is half-open: the rect {10, 20, 58, 68} accepts x from 10 to 57 and y from 20 to
    // 67.
    entry.SetRect({10, 20, 58, 68});
    EXPECT_TRUE(entry.HitTest(10, 20));
    EXPECT_TRUE(entry.HitTest(57, 67));
    EXPECT_FALSE(entry.HitTest(58, 40));
    EXPECT_FALSE(entry.HitTest(30, 68));
    EXPECT_FALSE(entry.HitTest(9, 40));
}

// The hint lives 3000 ms after the grow ends (state 2), fades until 8500 ms (state 3), then
// ends.
TEST_F(ContactEntryTest, TapStatesOnTheClock) {
    MemoryDib dib(60, 60);
    ContactEntry& entry = AddEntry(7, L"Anna", {{Phone::kPhone, L"1"}});
    entry.SetFigure(2);
    EXPECT_EQ(kTapNone, entry.GetTapState()) << "not selected";
    entry.RestartGrow();
    entry.PaintAnimated(dib.dc(), 0, 0, 48, 48, true, RGB(0, 0, 0), false);
    EXPECT_TRUE(entry.IsGrowing());
    EXPECT_EQ(kTapFresh, entry.GetTapState()) << "growing";
    while (entry.Grow() != 0) entry.PaintAnimated(dib.dc(), 0, 0, 48, 48, true, RGB(0, 0, 0), false);
    ASSERT_EQ(clock_, entry.TapTick()) << "the grow's end starts the hint's life";

    const DWORD start = clock_;
    const struct {
        DWORD after;
        int state;
    } rows[] = {{0, kTapFresh}, {3000, kTapFresh}, {3001, kTapFading}, {8500, kTapFading},
                {8501, kTapNone}};
    for (const auto& row : rows) {
        clock_ = start + row.after;
        EXPECT_EQ(row.state, entry.GetTapState()) << row.after << " ms";
    }
    // A clock that went back counts as no time passed.
    clock_ = start - 10;
    // A clock 10 ms before the tap tick is treated as no time passed, so the hint is still fresh.
    // ClearFade then ends the hint at once.
    EXPECT_EQ(kTapFresh, entry.GetTapState());
    entry.ClearFade();
    EXPECT_EQ(kTapNone, entry.GetTapState());
}

TEST_F(ContactEntryTest, TheFadeRisesByATwentiethUpToItsLimit) {
    ContactEntry entry(grid_.get());
    double fade = 0;
    int steps = 0;
    // The step limit stops the loop if the fade never reaches 192. At 9 a step, 21 steps make 189
    // and the 22nd is capped at 192.
    while (fade < 192 && steps < 100) {
        fade = entry.FadeStep(192);
        ++steps;
    }
    EXPECT_EQ(22, steps) << "9 a step, the last capped";
    EXPECT_EQ(192.0, entry.Fade());
    // Restarting the grow sets the fade back to 0 and the grow to 1.
    entry.RestartGrow();
    EXPECT_EQ(0.0, entry.Fade());
    EXPECT_EQ(1, entry.Grow());
}

}  // namespace
