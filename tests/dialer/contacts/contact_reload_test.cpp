// An entry's numbers read from a seeded contact store, and the fallbacks that fill Phone and
// SMS.
#include <gtest/gtest.h>

#include "device_state/device_section.h"
#include "device/standin_setup.h"
#include "dialer_fixture.h"

namespace {

using Phone = ContactEntry::PhoneIndex;

// Each test starts from an empty contact store, and each entry's name is the one passed to
// AddEntry rather than any name held in the store.
class ContactReloadTest : public DialerTest {
protected:
    void SetUp() override {
        DialerTest::SetUp();
        ASSERT_TRUE(device::InstallStandIns());
        device::RemoveContacts();
    }
    void TearDown() override {
        // Contacts are removed again on teardown, so no record is left over for the next test.
        device::RemoveContacts();
        DialerTest::TearDown();
    }
    // fileAs is always "Lee, Ann" while the tests expect GetName to return "Ann Lee", which shows
    // that the name is not read from the store.
    static device::ContactRecord Record(const wchar_t* mobile, const wchar_t* work,
                                        const wchar_t* home, const wchar_t* sms) {
        device::ContactRecord record;
        record.fileAs = L"Lee, Ann";
        record.mobile = mobile;
        record.work = work;
        record.home = home;
        record.sms = sms;
        return record;
    }
};

// Example from the second row: Mobile is empty, so Phone takes Work "0161 496 0002" ahead of Home,
// and the empty SMS then takes that Phone value.
TEST_F(ContactReloadTest, PhoneAndSmsFallBackInTheirOwnOrders) {
    const struct {
        device::ContactRecord record;
        const wchar_t *phone, *sms;
    } rows[] = {
        // A mobile number alone serves both.
        {Record(L"07700 900001", L"", L"", L""), L"07700 900001", L"07700 900001"},
        // Phone takes Work before Home; SMS then takes Phone.
        {Record(L"", L"0161 496 0002", L"0161 496 0003", L""), L"0161 496 0002", L"0161 496 0002"},
        // The store's SMS address is the SMS number; Phone takes Mobile first.
        {Record(L"07700 900004", L"0161 496 0005", L"", L"07700 900006"), L"07700 900004",
         L"07700 900006"},
        // SMS last in Phone's order.
        {Record(L"", L"", L"", L"07700 900007"), L"07700 900007", L"07700 900007"},
    };
    for (const auto& row : rows) {
        // The pointer difference gives the row's zero-based index for failure messages.
        SCOPED_TRACE(testing::Message() << "row " << &row - rows);
        ContactEntry& entry = AddEntry(device::AddContact(row.record), L"Ann Lee");
        EXPECT_EQ(S_OK, entry.ReloadFromContact());
        EXPECT_EQ(row.phone, entry.Number(Phone::kPhone));
        EXPECT_EQ(row.sms, entry.Number(Phone::kSms));
        // Work is checked against the stored value as it is, including the empty ones.
        EXPECT_EQ(row.record.work, entry.Number(Phone::kWork));
        EXPECT_EQ(L"Ann Lee", entry.GetName()) << "the name is not read";
    }
}

// Home is not stored, so the preset "kept" remains. Phone also keeps its preset "0" even though
// Mobile is "1".
TEST_F(ContactReloadTest, AllEightNumbersAreReadAndMissingOnesLeaveTheFieldsAlone) {
    device::ContactRecord record;
    record.mobile = L"1";
    record.work = L"2";
    record.work2 = L"3";
    record.home2 = L"5";
    record.car = L"6";
    record.company = L"7";
    record.sms = L"8";
    ContactEntry& entry = AddEntry(device::AddContact(record), L"Ann",
                                   {{Phone::kPhone, L"0"}, {Phone::kHome, L"kept"}});
    EXPECT_EQ(S_OK, entry.ReloadFromContact());
    const struct {
        int index;
        const wchar_t* number;
    } expected[] = {{Phone::kPhone, L"0"}, {Phone::kMobile, L"1"}, {Phone::kWork, L"2"},
                    {Phone::kWork2, L"3"}, {Phone::kHome, L"kept"}, {Phone::kHome2, L"5"},
                    {Phone::kCar, L"6"},   {Phone::kCompany, L"7"}, {Phone::kSms, L"8"}};
    for (const auto& row : expected) EXPECT_EQ(row.number, entry.Number(row.index)) << row.index;
}

TEST_F(ContactReloadTest, FailuresChangeNothing) {
    // An entry with no grid returns E_INVALIDARG even though it has a contact id.
    ContactEntry orphan(nullptr);
    orphan.SetContactId(5);
    EXPECT_EQ(E_INVALIDARG, orphan.ReloadFromContact());

    // Contact id 0 fails, and Phone stays null: the preset Mobile "1" is not used to fill it.
    ContactEntry& noContact = AddEntry(0, L"Options", {{Phone::kMobile, L"1"}});
    EXPECT_EQ(E_FAIL, noContact.ReloadFromContact());
    EXPECT_EQ(nullptr, noContact.GetPhone());

    // A store that refuses the log-on gives no application (and the grid keeps none).
    device::Section(L"Contacts").WriteDword(L"LogonResult", DWORD(E_ACCESSDENIED));
    ContactEntry& refused = AddEntry(device::AddContact(Record(L"9", L"", L"", L"")), L"Ann");
    EXPECT_EQ(E_FAIL, refused.ReloadFromContact());
    EXPECT_EQ(nullptr, refused.GetPhone());
    // Removing the value lets the store accept the log-on again, which the retry at the end
    // depends on.
    device::Section(L"Contacts").DeleteValue(L"LogonResult");

    // 0x7777 is never added to the store, so the lookup finds no contact.
    ContactEntry& unknown = AddEntry(0x7777, L"Gone", {{Phone::kMobile, L"1"}});
    EXPECT_EQ(E_FAIL, unknown.ReloadFromContact());
    EXPECT_EQ(nullptr, unknown.GetPhone()) << "no fallback without the contact";
    // The same entry now reloads successfully, and Phone falls back to its Mobile "9".
    EXPECT_EQ(S_OK, refused.ReloadFromContact()) << "the store is there again";
    EXPECT_STREQ(L"9", refused.GetPhone());
}

}  // namespace
