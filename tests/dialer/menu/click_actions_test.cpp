// What a second tap and a long press run for each click mode, what a row of the number menu
// runs, and the grid's tap-again action.
#include <gtest/gtest.h>

#include "device_state/device_section.h"
#include "number_menu.h"
#include "number_menu_fixture.h"

namespace {

using Phone = ContactEntry::PhoneIndex;

// Fixture whose TakeEffects gathers, and then clears, everything the last action did: logged
// calls, started programs, and an open number menu.
class ClickActionsTest : public NumberMenuFixture {
protected:
    // What the last action did: "call <number>", "sms <number>", "menu", "callrun <arguments>",
    // or nothing.
    std::vector<std::wstring> TakeEffects() {
        std::vector<std::wstring> effects;
        device::Section phone(L"Phone");
        for (const std::wstring& call : phone.ReadLog(L"Calls"))
            effects.push_back(L"call " + call.substr(0, call.rfind(L' ')));
        phone.Clear();
        for (const Start& start : TakeStarts()) {
            // A start of tmail.exe is a text message; its number lies between '<' and '>', so
            // "Anna <333>" gives "sms 333".
            if (start.program.find(L"tmail.exe") != std::wstring::npos) {
                const size_t open = start.arguments.find(L'<');
                effects.push_back(L"sms " + start.arguments.substr(
                                                open + 1, start.arguments.find(L'>') - open - 1));
            } else {
                effects.push_back(L"callrun " + start.arguments);
            }
        }
        // The menu is closed here so that it does not count again for the next action.
        if (grid_->NumberMenu().GetSafeHwnd()) {
            effects.push_back(L"menu");
            grid_->NumberMenu().Close();
        }
        return effects;
    }
};

// Index 0 of RunClickAction is the second tap and index 1 is the long press. Phone with SMS calls
// on the tap and texts on the hold. Work with Home opens the menu for both. Phone, Mobile and SMS
// call on the tap and open the menu on the hold.
TEST_F(ClickActionsTest, SecondTapAndLongPressByClickMode) {
    using V = std::vector<std::wstring>;
    const struct {
        DWORD contact;
        Numbers numbers;
        V tap, hold;
    } rows[] = {
        {7, {{Phone::kPhone, L"111"}, {Phone::kSms, L"333"}}, V{L"call 111"}, V{L"sms 333"}},
        {7, {{Phone::kSms, L"333"}}, V{L"sms 333"}, V{L"sms 333"}},
        {7, {{Phone::kPhone, L"111"}}, V{L"call 111"}, V{L"call 111"}},
        {7, {{Phone::kWork, L"444"}, {Phone::kHome, L"555"}}, V{L"menu"}, V{L"menu"}},
        {7, {{Phone::kPhone, L"111"}, {Phone::kMobile, L"222"}, {Phone::kSms, L"333"}},
         V{L"call 111"}, V{L"menu"}},
        {7, {{Phone::kWork, L"444"}, {Phone::kSms, L"333"}}, V{L"menu"}, V{L"sms 333"}},
        // Mode 101 opens the phone numbers dialog, which this build does not have yet.
        {7, {}, V{}, V{}},
        // No contact: the dialer's details through Callrun.
        {0, {{Phone::kPhone, L"111"}}, V{L"callrun 0"}, V{L"callrun 0"}},
    };
    for (const auto& row : rows) {
        ContactEntry& entry = AddEntry(row.contact, L"Anna", row.numbers);
        // The cell needs a rectangle so that a menu has somewhere to open.
        entry.SetRect({10, 200, 58, 248});
        // Each row's mode is what the entry picks from its numbers.
        SCOPED_TRACE(testing::Message() << "mode " << entry.GetClickMode());
        entry.RunClickAction(0);
        EXPECT_EQ(row.tap, TakeEffects()) << "second tap";
        entry.RunClickAction(1);
        EXPECT_EQ(row.hold, TakeEffects()) << "long press";
    }
}

TEST_F(ClickActionsTest, AnActionRestartsTheHintsLife) {
    ContactEntry& entry = AddEntry(7, L"Anna", {{Phone::kPhone, L"111"}});
    entry.RestartGrow();
    entry.RunClickAction(0);
    // Running an action resets the grow count to 0 and stamps the fixture's clock as the tap time.
    EXPECT_EQ(0, entry.Grow());
    EXPECT_EQ(clock_, entry.TapTick());
}

// Mobile repeats Phone's "111", so the rows are Phone, Car, SMS and Cancel. A result of 0 means a
// number was used and 1 means nothing ran. Row 4 still plays the click, but -1 does not.
TEST_F(ClickActionsTest, MenuRowsCallTextOrCancel) {
    InstallFolder();
    SetOption(L"SoundChoose", 1);
    ContactEntry& entry = AddEntry(7, L"Anna", {{Phone::kPhone, L"111"}, {Phone::kMobile, L"111"},
                                                {Phone::kCar, L"666"}, {Phone::kSms, L"333"}});
    const struct {
        int row, result;
        std::vector<std::wstring> effects;
        bool feedback;
    } rows[] = {
        {-1, 1, {}, false},           // outside the rows
        {0, 0, {L"call 111"}, true},
        {1, 0, {L"call 666"}, true},  // the Mobile equal to Phone has no row
        {2, 0, {L"sms 333"}, true},
        {3, 1, {}, true},             // "Cancel"
        {4, 1, {}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << row.row);
        EXPECT_EQ(row.result, entry.RunMenuChoice(row.row));
        EXPECT_EQ(row.effects, TakeEffects());
        EXPECT_EQ(row.feedback ? std::vector<std::wstring>{L"click Click.wav"}
                               : std::vector<std::wstring>{},
                  TakeFeedback());
    }
}

TEST_F(ClickActionsTest, TheGridsTapAgainActionStartsCallrunWhenEmpty) {
    grid_->ActivateCurrent();
    // With no entry, Callrun starts with an empty argument.
    EXPECT_EQ(std::vector<std::wstring>{L"callrun "}, TakeEffects()) << "no entry: no argument";
    AddEntry(0, L"Options");
    grid_->ActivateCurrent();
    EXPECT_EQ(std::vector<std::wstring>{L"callrun "}, TakeEffects()) << "only the options entry";
    AddEntry(7, L"Anna", {{Phone::kPhone, L"111"}});
    grid_->SetCurrent(1);
    grid_->ActivateCurrent();
    EXPECT_EQ(std::vector<std::wstring>{L"call 111"}, TakeEffects());
    grid_->SetCurrent(0);
    grid_->ActivateCurrent();
    // Current index 0 is Options, and its tap passes "0" to Callrun.
    EXPECT_EQ(std::vector<std::wstring>{L"callrun 0"}, TakeEffects()) << "the options entry's tap";
}

}  // namespace
