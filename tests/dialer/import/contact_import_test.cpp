// The first-run import from the stand-in phone's contact store: which contacts come in, under
// which name and number, how the rows are laid out, and which lists are never replaced.
#include "bmp_files.h"
#include "device/standin_setup.h"
#include "dialer_fixture.h"
#include "registry_sandbox.h"
#include "speed_dial_row.h"
#include "stored_list.h"

namespace {

class ContactImportTest : public DialerTest {
protected:
    static void SetUpTestSuite() {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ASSERT_TRUE(device::InstallStandIns());
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        picture_ = std::wstring(temp) + L"import-photo.bmp";
        // The pixel's first channel grows by 20 per column, so the 12 columns give 0 to 220, which
        // stays within a BYTE.
        ASSERT_TRUE(WriteFileBytes(picture_, BmpBytes(12, 10, 24, [](int x, int) {
                                       return BmpPixel{BYTE(x * 20), 80, 200, 255};
                                   })));
        broken_ = std::wstring(temp) + L"import-broken.bmp";
        // The file starts with the bitmap signature "BM" but stops after three more bytes, so no
        // header can be read from it.
        ASSERT_TRUE(WriteFileBytes(broken_, {'B', 'M', 1, 2, 3}));
        empty_ = std::wstring(temp) + L"import-empty.bmp";
        ASSERT_TRUE(WriteFileBytes(empty_, {}));
    }
    void SetUp() override {
        DialerTest::SetUp();
        // Contacts left over from an earlier test would otherwise be imported again.
        device::RemoveContacts();
    }

    // A contact filed as `name` with a mobile number and the test picture.
    static device::ContactRecord WithPhoto(const std::wstring& name) {
        device::ContactRecord record;
        record.fileAs = name;
        // The number comes from the name's length: "Person 1" has 8 characters and gets "+44 7700
        // 900108". Two names of equal length therefore share a number.
        record.mobile = L"+44 7700 900" + std::to_wstring(100 + name.size());
        record.picture = picture_;
        return record;
    }
    static void AddWithPhotos(int n) {
        // Contacts are added as "Person 1" to "Person n", in that order, and the import keeps that
        // order.
        for (int i = 1; i <= n; ++i) device::AddContact(WithPhoto(L"Person " + std::to_wstring(i)));
    }

    std::vector<std::wstring> Names() {
        std::vector<std::wstring> names;
        // This reads `grid_` as it is, so callers first Reload to see what was stored.
        for (int i = 0; i < grid_->EntryCount(); ++i) names.push_back(grid_->EntryAt(i)->GetName());
        return names;
    }
    // The list and rows as the next panel loads them.
    void Reload() {
        // A new grid holds nothing from the grid that ran the import.
        grid_ = std::make_unique<SpeedDialGrid>();
        grid_->Load();
    }

    static std::wstring picture_, broken_, empty_;
};

std::wstring ContactImportTest::picture_, ContactImportTest::broken_, ContactImportTest::empty_;

// Eight contacts plus Options fit one row, with no line break stored. Nine contacts give ten
// entries in two rows of five. Sixty contacts stop at 51 plus Options, which is 52 entries in two
// rows of 26.
TEST_F(ContactImportTest, ContactsWithPicturesFillOneRowOrTwo) {
    struct Case {
        const char* name;
        int withPhotos;
        int entries;  // "Options" included
        DWORD lines;
        DWORD firstRow;  // "LineBreak0"
        std::vector<int> rows;
    } cases[] = {
        {"eight: one row", 8, 9, 1, 0xFFFFFFFF, {9}},
        {"nine: two rows of five", 9, 10, 2, 5, {5, 5}},
        {"sixty: fifty-one, two rows of 26", 60, 52, 2, 26, {26, 26}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid_.reset();
        // The settings key and the store are both wiped, so each case imports into an empty list.
        testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsPath);
        device::RemoveContacts();
        AddWithPhotos(c.withPhotos);
        grid_ = std::make_unique<SpeedDialGrid>();
        grid_->ImportPimContacts();

        Reload();
        ASSERT_EQ(c.entries, grid_->EntryCount());
        EXPECT_EQ(L"Person 1", grid_->EntryAt(0)->GetName());
        // The last contact sits just before Options. With sixty contacts that is "Person 51", so
        // contacts past the limit are dropped from the end.
        EXPECT_EQ(L"Person " + std::to_wstring(c.entries - 1), grid_->EntryAt(c.entries - 2)->GetName());
        EXPECT_EQ(L"Options", grid_->EntryAt(c.entries - 1)->GetName());
        // Options is the only entry that carries no contact id.
        EXPECT_EQ(0u, grid_->EntryAt(c.entries - 1)->GetContactId());
        EXPECT_EQ(c.lines, Option(L"Lines", 1));  // 1 when not stored
        EXPECT_EQ(c.firstRow, Option(L"LineBreak0"));
        std::vector<int> rows;
        for (int i = 0; i < grid_->RowListSize(); ++i) rows.push_back(grid_->RowAt(i)->Count());
        EXPECT_EQ(c.rows, rows);
        // Every row falls back to the screen's defaults.
        EXPECT_EQ(0xFFFFFFFFu, Option(L"row11-IconSize"));
        EXPECT_EQ(0xFFFFFFFFu, Option(L"row1-GapY"));
    }
}

// One of the two "Same" records comes in, because both have the same name and number. "Ann Lee" is
// built from the first and last names. The two business-number contacts show which numbers are
// used when there is no mobile. No picture, a broken or empty picture, no number or no name each
// keep a contact out.
TEST_F(ContactImportTest, OnlyContactsWithANameANumberAndAReadablePictureComeIn) {
    device::ContactRecord noPicture = WithPhoto(L"No picture");
    noPicture.picture.clear();
    device::ContactRecord broken = WithPhoto(L"Broken picture");
    broken.picture = broken_;
    device::ContactRecord empty = WithPhoto(L"Empty picture");
    empty.picture = empty_;
    device::ContactRecord noNumber = WithPhoto(L"No number");
    noNumber.mobile.clear();
    noNumber.sms = L"+1 555 0199";  // not a number the import looks at
    // Neither a file-as name nor name parts, so this contact has no name at all.
    device::ContactRecord noName = WithPhoto(L"");
    device::ContactRecord parts = WithPhoto(L"");
    parts.firstName = L"Ann";
    parts.lastName = L"Lee";
    device::ContactRecord lastNumber = WithPhoto(L"Second business number");
    lastNumber.mobile.clear();
    lastNumber.work2 = L"+44 20 7946 0999";
    device::ContactRecord homeFirst = WithPhoto(L"Home before work");
    homeFirst.mobile.clear();
    homeFirst.home = L"+44 20 7946 0001";
    homeFirst.work = L"+44 20 7946 0002";
    for (const device::ContactRecord& r :
         {noPicture, WithPhoto(L"Same"), broken, empty, noNumber, noName, parts, WithPhoto(L"Same"),
          lastNumber, homeFirst})
        device::AddContact(r);

    grid_->ImportPimContacts();
    Reload();
    const std::vector<std::wstring> expected = {L"Same", L"Ann Lee", L"Second business number",
                                                L"Home before work", L"Options"};
    EXPECT_EQ(expected, Names());
    EXPECT_STREQ(L"+44 20 7946 0999", grid_->EntryAt(2)->GetPhone());
    EXPECT_STREQ(L"+44 20 7946 0001", grid_->EntryAt(3)->GetPhone());
    // The entries keep the store's object ids.
    EXPECT_NE(0u, grid_->EntryAt(1)->GetContactId());
    // The two entries carry different ids, so ids are not shared between entries.
    EXPECT_NE(grid_->EntryAt(0)->GetContactId(), grid_->EntryAt(1)->GetContactId());
}

TEST_F(ContactImportTest, AStoreWithoutPicturesLeavesTheOptionsEntry) {
    device::ContactRecord plain = WithPhoto(L"Plain");
    plain.picture.clear();
    device::AddContact(plain);
    grid_->ImportPimContacts();
    Reload();
    EXPECT_EQ(std::vector<std::wstring>{L"Options"}, Names());
    // The grid counts as empty even though it lists the Options entry.
    EXPECT_TRUE(grid_->IsEmpty());
}

// Each case stores its own list and then imports four pictured contacts over it. The list of two
// id-less entries shows that only Options standing alone gets replaced.
TEST_F(ContactImportTest, AListOfTheUsersOwnIsNeverReplaced) {
    struct Case {
        const char* name;
        std::vector<StoredEntry> list;
    } cases[] = {
        // Before: a list of one real contact was deleted by the import.
        {"one contact", {{55, L"Mine", L"+1 555 0100", L""}}},
        {"two entries without contact", {{0, L"Options", L"", L""}, {0, L"More", L"", L""}}},
        {"several contacts", NumberedContacts(3)},
    };
    AddWithPhotos(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid_.reset();
        testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsPath);
        StoreList(c.list);
        std::vector<std::wstring> before;
        for (const StoredEntry& e : c.list) before.push_back(e.name);
        grid_ = std::make_unique<SpeedDialGrid>();
        grid_->ImportPimContacts();
        // The stored list is checked before Reload, so a change that only a reload would write is
        // not mistaken for the import's.
        EXPECT_EQ(before, StoredNames());
        Reload();
        EXPECT_EQ(before, Names());
    }
}

TEST_F(ContactImportTest, TheOptionsEntryAloneIsReplaced) {
    // Loading from an empty settings key stores a list that holds only "Options".
    grid_->Load();  // a fresh key stores "Options"
    AddWithPhotos(2);
    grid_->ImportPimContacts();
    Reload();
    // The imported contacts come first and "Options" is moved to the end.
    EXPECT_EQ((std::vector<std::wstring>{L"Person 1", L"Person 2", L"Options"}), Names());
}

}  // namespace
