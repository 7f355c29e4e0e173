// The stand-in contact store: registered by the stand-in setup, created in-process, logged on,
// its contacts folder with the items in store order, a contact by object id with its numbers in
// one property read, its picture as a stream, its name parts and telephone numbers.
#include <gtest/gtest.h>

#include <vector>

#include "contacts/contact_store.h"
#include "device_state/device_section.h"
#include "device/standin_setup.h"
#include "owners/raii.h"
#include "registry_sandbox.h"

namespace {

// Calls a BSTR getter through a member pointer. A failed call yields "(failed)", so the mismatch
// shows up in the expectation instead of stopping the test.
std::wstring Text(HRESULT (STDMETHODCALLTYPE IContact::*getter)(BSTR*), IContact* contact) {
    raii::Bstr text;
    if (FAILED((contact->*getter)(text.put()))) return L"(failed)";
    return text.c_str();
}

class ContactStoreTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(device::InstallStandIns());
        // The store is emptied before adding, so the count checks can rely on exactly two items.
        device::RemoveContacts();
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        picture_ = std::wstring(temp) + L"store-picture.bin";
        HANDLE file = CreateFileW(picture_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                  nullptr);
        DWORD written = 0;
        // Seven bytes with no terminator; the stream test expects exactly this count.
        WriteFile(file, "PICTURE", 7, &written, nullptr);
        CloseHandle(file);

        device::ContactRecord ann;
        ann.fileAs = L"Lee, Ann";
        ann.firstName = L"Ann";
        ann.lastName = L"Lee";
        ann.mobile = L"07700 900001";
        ann.work = L"0161 496 0002";
        ann.sms = L"07700 900003";
        ann.picture = picture_;
        // The object id returned here is what GetItemFromOidEx and get_Oid are compared against.
        annOid_ = device::AddContact(ann);
        device::ContactRecord bo;
        bo.firstName = L"Bo";
        bo.home2 = L"0161 496 0004";
        boOid_ = device::AddContact(bo);
        ASSERT_EQ(S_OK, CoCreateInstance(CLSID_PoomApplication, nullptr, CLSCTX_INPROC_SERVER,
                                         __uuidof(IPOutlookApp2), app_.put_void()));
    }
    // The application object is released before the contacts and the picture file it may refer to
    // are removed.
    void TearDown() override {
        app_.reset();
        device::RemoveContacts();
        DeleteFileW(picture_.c_str());
    }

    // Declared before app_, so COM is initialized before the object is created and shut down only
    // after it is released.
    raii::ComInit com_{COINIT_APARTMENTTHREADED};
    raii::ComPtr<IPOutlookApp2> app_;
    std::wstring picture_;
    CEOID annOid_ = 0, boOid_ = 0;
};

TEST_F(ContactStoreTest, TheClassNamesTheLibraryInTheSystemFolder) {
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    const wchar_t key[] = L"CLSID\\{05058F23-20BE-11D2-8F18-0000F87A4335}\\InprocServer32";
    EXPECT_EQ(std::wstring(system) + L"\\pimstore.dll",
              testreg::ReadString(HKEY_CLASSES_ROOT, key, L""));
    EXPECT_EQ(L"Both", testreg::ReadString(HKEY_CLASSES_ROOT, key, L"ThreadingModel"));
}

TEST_F(ContactStoreTest, TheContactsFolderListsItemsInStoreOrderFromOne) {
    raii::ComPtr<IFolder> folder;
    // Before Logon the folder is refused; after it, folder number 3 is rejected as an argument.
    EXPECT_EQ(E_FAIL, app_->GetDefaultFolder(kContactsFolder, folder.put())) << "before log-on";
    ASSERT_EQ(S_OK, app_->Logon(0));
    EXPECT_EQ(E_INVALIDARG, app_->GetDefaultFolder(3, folder.put()));
    ASSERT_EQ(S_OK, app_->GetDefaultFolder(kContactsFolder, folder.put()));
    raii::ComPtr<IPOutlookItemCollection> items;
    ASSERT_EQ(S_OK, folder->get_Items(items.put()));
    int count = 0;
    ASSERT_EQ(S_OK, items->get_Count(&count));
    EXPECT_EQ(2, count);
    raii::ComPtr<IUnknown> none;
    // Items are numbered from 1, so for a count of 2 both 0 and 3 are out of range.
    EXPECT_EQ(E_INVALIDARG, items->Item(0, none.put()));
    EXPECT_EQ(E_INVALIDARG, items->Item(3, none.put()));

    const struct {
        CEOID oid;
        const wchar_t *fileAs, *first, *last, *mobile, *home2;
    } rows[] = {{annOid_, L"Lee, Ann", L"Ann", L"Lee", L"07700 900001", L""},
                {boOid_, L"", L"Bo", L"", L"", L"0161 496 0004"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message() << "item " << i + 1);
        raii::ComPtr<IUnknown> item;
        ASSERT_EQ(S_OK, items->Item(i + 1, item.put()));
        raii::ComPtr<IContact> contact;
        ASSERT_EQ(S_OK, item.As(contact));
        raii::ComPtr<IItem> asItem;
        EXPECT_EQ(S_OK, item.As(asItem));
        LONG oid = 0;
        contact->get_Oid(&oid);
        EXPECT_EQ(rows[i].oid, CEOID(oid));
        EXPECT_EQ(rows[i].fileAs, Text(&IContact::get_FileAs, contact.get()));
        EXPECT_EQ(rows[i].first, Text(&IContact::get_FirstName, contact.get()));
        EXPECT_EQ(L"", Text(&IContact::get_MiddleName, contact.get()));
        EXPECT_EQ(rows[i].last, Text(&IContact::get_LastName, contact.get()));
        EXPECT_EQ(rows[i].mobile, Text(&IContact::get_MobileTelephoneNumber, contact.get()));
        EXPECT_EQ(rows[i].home2, Text(&IContact::get_Home2TelephoneNumber, contact.get()));
    }
}

TEST_F(ContactStoreTest, OnePropertyReadOnTheCallersHeap) {
    raii::ComPtr<IItem> item;
    EXPECT_EQ(E_FAIL, app_->GetItemFromOidEx(annOid_, 0, item.put())) << "before log-on";
    ASSERT_EQ(S_OK, app_->Logon(0));
    // An object id that was never added must fail.
    EXPECT_TRUE(FAILED(app_->GetItemFromOidEx(0x7777, 0, item.put())));
    ASSERT_EQ(S_OK, app_->GetItemFromOidEx(annOid_, 0, item.put()));

    const CEPROPID ids[] = {kPropMobileTelephone, kPropBusinessTelephone, kPropHomeTelephone,
                            kPropSmsAddress, 0x1234001F};
    CEPROPVAL* values = nullptr;
    ULONG size = 0;
    // With flags 0 and a null buffer, GetProps may not allocate and fails. CEDB_ALLOWREALLOC lets
    // it allocate on the given heap, reporting the block's size, and the caller must free the
    // block with HeapFree.
    EXPECT_TRUE(FAILED(item->GetProps(ids, 0, 5, &values, &size, GetProcessHeap())))
        << "no buffer and no leave to allocate one";
    ASSERT_EQ(S_OK, item->GetProps(ids, CEDB_ALLOWREALLOC, 5, &values, &size, GetProcessHeap()));
    ASSERT_TRUE(values);
    EXPECT_EQ(HeapSize(GetProcessHeap(), 0, values), size);
    EXPECT_STREQ(L"07700 900001", values[0].val.lpwstr);
    EXPECT_EQ(kPropMobileTelephone, values[0].propid);
    EXPECT_STREQ(L"0161 496 0002", values[1].val.lpwstr);
    EXPECT_EQ(CEDB_PROPNOTFOUND, values[2].wFlags) << "no home number";
    EXPECT_STREQ(L"07700 900003", values[3].val.lpwstr);
    EXPECT_EQ(CEDB_PROPNOTFOUND, values[4].wFlags) << "a property the store does not know";
    EXPECT_TRUE(HeapFree(GetProcessHeap(), 0, values));
}

TEST_F(ContactStoreTest, ThePictureOpensAsAStreamForReading) {
    ASSERT_EQ(S_OK, app_->Logon(0));
    raii::ComPtr<IItem> ann, bo;
    ASSERT_EQ(S_OK, app_->GetItemFromOidEx(annOid_, 0, ann.put()));
    ASSERT_EQ(S_OK, app_->GetItemFromOidEx(boOid_, 0, bo.put()));
    raii::ComPtr<IStream> stream;
    // Write access is refused. The data buffer is zero-filled and larger than the seven bytes
    // read, so it ends in a terminator for STREQ.
    EXPECT_EQ(E_ACCESSDENIED, ann->OpenProperty(kPropPicture, GENERIC_WRITE, stream.put()));
    ASSERT_EQ(S_OK, ann->OpenProperty(kPropPicture, GENERIC_READ, stream.put()));
    char data[16] = {};
    ULONG read = 0;
    stream->Read(data, sizeof(data), &read);
    EXPECT_EQ(7u, read);
    EXPECT_STREQ("PICTURE", data);
    // Bo has no picture; the failed open leaves the stream pointer empty.
    EXPECT_TRUE(FAILED(bo->OpenProperty(kPropPicture, GENERIC_READ, stream.put()))) << "none";
    EXPECT_FALSE(stream);
}

TEST_F(ContactStoreTest, ALogOnCanBeRefused) {
    device::Section(L"Contacts").WriteDword(L"LogonResult", DWORD(E_ACCESSDENIED));
    EXPECT_EQ(E_ACCESSDENIED, app_->Logon(0));
    raii::ComPtr<IFolder> folder;
    // A refused log-on leaves the store as if never logged on, so the folder still fails.
    EXPECT_EQ(E_FAIL, app_->GetDefaultFolder(kContactsFolder, folder.put()));
}

}  // namespace
