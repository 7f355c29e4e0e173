// The phone numbers dialog: the fields stored on every way out, the clipboard commands on the
// focused field, and the reload from the contact store after typing.
#include <windows.h>

#include "device_state/device_section.h"
#include "device/standin_setup.h"
#include "dialer_dialog_ids.h"
#include "dialer_fixture.h"
#include "dialog_driver.h"
#include "dialog_snapshot.h"
#include "shell.h"
#include "phone_numbers_dialog.h"
#include "registry_sandbox.h"

namespace {

using Phone = ContactEntry::PhoneIndex;

std::wstring ClipboardUnicode() {
    std::wstring text;
    // Returns "<busy>" when another process holds the clipboard, so a comparison fails visibly.
    // Returns an empty string when there is no CF_UNICODETEXT data.
    if (!OpenClipboard(nullptr)) return L"<busy>";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        // The text is copied into the string before GlobalUnlock, because the locked pointer is
        // only valid until the unlock.
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void PutOnClipboard(const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The size includes the terminating null: L"kept" needs (4 + 1) * 2 = 10 bytes.
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(copy), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(copy);
    // When SetClipboardData succeeds, the system owns the memory block, so it is not freed here.
    // EmptyClipboard above made this call the clipboard's owner for the write.
    SetClipboardData(CF_UNICODETEXT, copy);
    CloseClipboard();
}

class PhoneNumbersTest : public DialerTest {
protected:
    void SetUp() override {
        DialerTest::SetUp();
        SetOption(L"LanguageID", 1033);
    }
    // The dialog has no parent and edits the given entry in place. whileOpen gets the dialog's
    // window while the modal loop runs, and it must close the dialog itself, as each test does by
    // posting IDCANCEL. Run returns the value the dialog ended with.
    INT_PTR Run(ContactEntry& entry, std::function<void(HWND)> whileOpen) {
        CDialogEditPhone dialog(nullptr, &entry);
        return RunModal(dialog, std::move(whileOpen));
    }
    // Reads a string value from the settings key under HKEY_CURRENT_USER. The only entry in these
    // tests is stored under names ending in _0.
    static std::wstring Stored(const wchar_t* name) {
        return testreg::ReadString(HKEY_CURRENT_USER, kSettingsPath, name);
    }
};

// Cancelling the dialog with IDCANCEL still saves every field: the emptied phone reaches the
// entry, and the typed and untouched values reach the registry.
TEST_F(PhoneNumbersTest, TheSoftKeyStoresWhatWasTyped) {
    ContactEntry& entry = AddEntry(7, L"Ann Lee", {{Phone::kPhone, L"111"}, {Phone::kWork, L"222"}});
    const INT_PTR result = Run(entry, [&](HWND dialog) {
        EXPECT_EQ(L"Ann Lee", ItemText(dialog, IDC_PHONES_TITLE));
        EXPECT_EQ(L"222", ItemText(dialog, IDC_PHONES_WORK));
        EXPECT_TRUE(FillsPhoneScreen(dialog));
        EXPECT_TRUE(SaveDialogSnapshot(dialog, L"dialer_phone_numbers_dialog"));
        // This clears the phone that was set and fills two fields the entry never had, so the
        // checks below cover an emptied field and new fields.
        SetDlgItemTextW(dialog, IDC_PHONES_PHONE, L"");
        SetDlgItemTextW(dialog, IDC_PHONES_HOME2, L"333");
        SetDlgItemTextW(dialog, IDC_PHONES_CAR, L"444");
        // PostMessageW queues the cancel and returns at once; the dialog handles it from its
        // message loop after this callback is done.
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(L"", std::wstring(entry.Number(Phone::kPhone)));
    EXPECT_EQ(L"333", Stored(L"ContactPhoneHome2_0"));
    EXPECT_EQ(L"444", Stored(L"ContactPhoneCar_0"));
    EXPECT_EQ(L"222", Stored(L"ContactPhoneWork_0"));
    EXPECT_EQ(L"Ann Lee", Stored(L"ContactTitle_0"));
}

TEST_F(PhoneNumbersTest, CopyOfAnEmptyFieldLeavesTheClipboardAndCutEmptiesTheField) {
    ContactEntry& entry = AddEntry(7, L"Ann", {{Phone::kMobile, L"07700 900001"}});
    // A non-empty marker is put on the clipboard first, so a copy that wrote even an empty string
    // would replace it and be seen.
    PutOnClipboard(L"kept");
    Run(entry, [&](HWND dialog) {
        // The entry has only a mobile number, so the SMS field is empty when it is copied.
        SetFocus(GetDlgItem(dialog, IDC_PHONES_SMS));
        Command(dialog, IDM_DIALER_COPY);
        EXPECT_EQ(L"kept", ClipboardUnicode());
        SetFocus(GetDlgItem(dialog, IDC_PHONES_MOBILE));
        // Cut sends the mobile field's text to the clipboard and leaves that field empty.
        Command(dialog, IDM_DIALER_CUT);
        EXPECT_EQ(L"07700 900001", ClipboardUnicode());
        EXPECT_EQ(L"", ItemText(dialog, IDC_PHONES_MOBILE));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
}

// Before: Paste took the eight-bit form that the clipboard offers beside the Unicode one, and a
// Cyrillic name became question marks, which were then stored.
TEST_F(PhoneNumbersTest, PasteKeepsACyrillicName) {
    // Written with escapes, so the source file's encoding has no effect on the four characters.
    const std::wstring cyrillic = L"\u0410\u043d\u043d\u0430";
    ContactEntry& entry = AddEntry(7, L"Ann");
    PutOnClipboard(cyrillic);
    Run(entry, [&](HWND dialog) {
        SetFocus(GetDlgItem(dialog, IDC_PHONES_TITLE));
        Command(dialog, IDM_DIALER_PASTE);
        EXPECT_EQ(cyrillic, ItemText(dialog, IDC_PHONES_TITLE));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    // The pasted title survives the cancel and is stored in Unicode.
    EXPECT_EQ(cyrillic, Stored(L"ContactTitle_0"));
}

TEST_F(PhoneNumbersTest, ReloadStoresTheTypingThenTakesTheStoresNumbers) {
    ASSERT_TRUE(device::InstallStandIns());
    device::RemoveContacts();
    device::ContactRecord record;
    record.fileAs = L"Lee, Ann";
    record.mobile = L"07700 900009";
    // The store's id for the record becomes the entry's contact id. That id is what links the
    // dialog's reload to this record.
    ContactEntry& entry = AddEntry(device::AddContact(record), L"Ann Lee");
    // These are filled inside the callback and checked only after the dialog has closed.
    std::wstring mobileAfter, carAfter, storedBefore;
    Run(entry, [&](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_PHONES_MOBILE, L"123");
        SetDlgItemTextW(dialog, IDC_PHONES_CAR, L"456");
        // The record has a mobile number but no car number. After the reload the typed mobile is
        // replaced, and the typed car number has nothing to replace it.
        Command(dialog, IDM_DIALER_RELOAD);
        mobileAfter = ItemText(dialog, IDC_PHONES_MOBILE);
        carAfter = ItemText(dialog, IDC_PHONES_CAR);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    // The contacts are removed before the checks, so the store is left empty even if an
    // expectation below fails.
    device::RemoveContacts();
    EXPECT_EQ(L"07700 900009", mobileAfter) << "the store's number replaces the typed one";
    EXPECT_EQ(L"456", carAfter) << "the store has none: the typed one stays";
    EXPECT_EQ(L"07700 900009", Stored(L"ContactPhoneMobile_0"));
}

TEST_F(PhoneNumbersTest, TheDesktopEntryNeedsAProductName) {
    ContactEntry& entry = AddEntry(7, L"Ann");
    for (const wchar_t* product : {L"", L"Movarin Suite"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(product)));
        // An empty value is written for the first pass, and a product name for the second.
        SetInstallValue(L"ProductName", product);
        Run(entry, [&](HWND dialog) {
            // With an empty ProductName, the helper's "<absent>" text is expected in place of a
            // menu item's label. With a name, the label is that name exactly.
            EXPECT_EQ(*product ? product : L"<absent>",
                      MenuCommandText(dialog, IDM_DIALER_PHONES_MENU, IDM_DIALER_DESKTOP));
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
    }
}

}  // namespace
