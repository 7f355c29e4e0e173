// A contact from the contact store's chooser: the stand-in chooser's answers and what the grid
// makes of them.
#include "contact_chooser.h"
#include "device/standin_setup.h"
#include "device_state/device_state.h"
#include "dialer_fixture.h"

namespace {

class ChooserContactTest : public DialerTest {
protected:
    // Each test starts with no contacts in the store and no chosen-contact value.
    void SetUp() override {
        DialerTest::SetUp();
        device::RemoveContacts();
        device::DeleteValue(kChosenContactValue);
    }
    void TearDown() override {
        // The hook is cleared with an empty function and the value deleted before the base
        // TearDown runs.
        SetChooseContactHook({});
        device::DeleteValue(kChosenContactValue);
        DialerTest::TearDown();
    }
};

TEST_F(ChooserContactTest, TheStandInChoosesTheContactTheDeviceStateNames) {
    device::ContactRecord first;
    first.fileAs = L"Berg, Anna";
    first.mobile = L"+44 7700 900001";
    device::AddContact(first);
    device::ContactRecord second;
    second.firstName = L"Ben";
    second.lastName = L"Okafor";
    second.home = L"+44 20 7946 0002";
    second.sms = L"+44 7700 900002";
    // Only the second contact's id is chosen. The first contact makes the store hold more than the
    // one record.
    const DWORD oid = device::AddContact(second);

    struct Case {
        const char* name;
        DWORD chosen;  // 0: no value
        HRESULT answer;
        const wchar_t* entryName;
        const wchar_t* number;
    } cases[] = {
        {"named contact", oid, S_OK, L"Ben Okafor", L"+44 20 7946 0002"},
        {"no contact named: cancelled", 0, HRESULT_FROM_WIN32(ERROR_CANCELLED), nullptr, nullptr},
        {"a contact the store lacks", oid + 7, HRESULT_FROM_WIN32(ERROR_CANCELLED), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A chosen value of 0 means the value is deleted instead of written.
        if (c.chosen) device::WriteDword(kChosenContactValue, c.chosen);
        else device::DeleteValue(kChosenContactValue);

        // The record starts zeroed except for cbSize, so its BSTR fields are null unless the
        // chooser fills them.
        CHOOSECONTACT record = {};
        record.cbSize = sizeof(record);
        EXPECT_EQ(c.answer, ChooseContact(&record));
        if (c.entryName) {
            EXPECT_EQ(c.chosen, record.oidContactID);
            // The name is built from the first and last names. The chosen number is the home
            // number, not the SMS one.
            EXPECT_STREQ(c.entryName, record.bstrContactName);
            EXPECT_STREQ(c.number, record.bstrPropertyValueSelected);
        }
        // SysFreeString does nothing for a null BSTR, so the cancelled cases pass through these
        // lines as well.
        SysFreeString(record.bstrContactName);
        SysFreeString(record.bstrPropertyValueSelected);

        grid_ = std::make_unique<SpeedDialGrid>();
        ContactEntry* added = grid_->AddContactFromChooser();
        if (!c.entryName) {
            EXPECT_EQ(nullptr, added);
            EXPECT_EQ(0, grid_->EntryCount());
            continue;
        }
        ASSERT_NE(nullptr, added);
        EXPECT_EQ(1, grid_->EntryCount());
        EXPECT_EQ(c.chosen, added->GetContactId());
        EXPECT_EQ(c.entryName, added->GetName());
        EXPECT_STREQ(c.number, added->GetPhone());
    }
}

TEST_F(ChooserContactTest, TheGridAsksWithItsRecordAndTakesTheHooksAnswer) {
    CHOOSECONTACT seen = {};
    SetChooseContactHook([&](CHOOSECONTACT* record) {
        // The record is copied as the grid sent it; after that, the hook fills in the answer.
        seen = *record;
        record->oidContactID = 42;
        record->bstrContactName = SysAllocString(L"Hooked");
        record->bstrPropertyValueSelected = SysAllocString(L"+1 555 0142");
        return S_OK;
    });
    ContactEntry* added = grid_->AddContactFromChooser();
    // The record holds pointers: its size is this build's.
    EXPECT_EQ(sizeof(CHOOSECONTACT), seen.cbSize);
    // The record's size differs by pointer width: 104 bytes with 8-byte pointers, 52 with 4-byte
    // ones.
    EXPECT_EQ(sizeof(void*) == 8 ? 104u : 52u, sizeof(CHOOSECONTACT));
    EXPECT_EQ(0x1Au, seen.dwFlags);
    // The grid asks for one required property, with no property array and no owner window.
    EXPECT_EQ(1u, seen.cRequiredProperties);
    EXPECT_EQ(nullptr, seen.rgpropidRequiredProperties);
    EXPECT_EQ(nullptr, seen.hwndOwner);
    ASSERT_NE(nullptr, added);
    EXPECT_EQ(42u, added->GetContactId());
    EXPECT_EQ(L"Hooked", added->GetName());

    // Any answer but S_OK adds nothing.
    SetChooseContactHook([](CHOOSECONTACT* record) {
        record->bstrContactName = SysAllocString(L"Not this one");
        return S_FALSE;
    });
    EXPECT_EQ(nullptr, grid_->AddContactFromChooser());
    EXPECT_EQ(1, grid_->EntryCount());

    CHOOSECONTACT wrongSize = {};
    // 56 bytes matches neither build's size and is rejected with E_INVALIDARG, as is a null
    // record.
    wrongSize.cbSize = 52 + 4;
    EXPECT_EQ(E_INVALIDARG, ChooseContact(&wrongSize));
    EXPECT_EQ(E_INVALIDARG, ChooseContact(nullptr));
}

}  // namespace
