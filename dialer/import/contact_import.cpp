// The first-run import: registration fills an empty list with the contacts of the phone's
// store that have a picture, in the store's order, and lays them out in one or two rows.
#include <algorithm>
#include <string>

#include "contacts/contact_store.h"
#include "screen/imaging.h"
#include "owners/raii.h"
#include "row_settings_target.h"
#include "speed_dial_grid.h"
#include "speed_dial_row.h"
#include "stream_size.h"

namespace {

constexpr int kMaxItemsLooked = 10000;
// Past this many entries no contact is looked at any more (51 contacts at most).
constexpr int kMaxImportedEntries = 50;
// From this many entries on (with "Options") the list takes two rows.
constexpr int kTwoRowEntries = 10;

using TextGetter = HRESULT (STDMETHODCALLTYPE IContact::*)(BSTR*);

std::wstring Text(IContact* contact, TextGetter getter) {
    raii::Bstr text;
    if (FAILED((contact->*getter)(text.put()))) return {};
    return text.c_str();
}

// The file-as name, else the first, middle and last names with single spaces between the
// parts that are there.
std::wstring ContactName(IContact* contact) {
    std::wstring name = Text(contact, &IContact::get_FileAs);
    if (!name.empty()) return name;
    for (TextGetter part : {&IContact::get_FirstName, &IContact::get_MiddleName,
                            &IContact::get_LastName}) {
        const std::wstring text = Text(contact, part);
        if (text.empty()) continue;
        if (!name.empty()) name += L' ';
        name += text;
    }
    return name;
}

// The first number the contact has, mobile first; the second business number comes last.
std::wstring FirstNumber(IContact* contact) {
    for (TextGetter number :
         {&IContact::get_MobileTelephoneNumber, &IContact::get_HomeTelephoneNumber,
          &IContact::get_BusinessTelephoneNumber, &IContact::get_CarTelephoneNumber,
          &IContact::get_Home2TelephoneNumber, &IContact::get_Business2TelephoneNumber}) {
        std::wstring text = Text(contact, number);
        if (!text.empty()) return text;
    }
    return {};
}

// The contact's picture opens, is not empty and decodes.
bool HasPicture(IItem* item, IImagingFactory* factory) {
    raii::ComPtr<IImage> image;
    return SUCCEEDED(DecodeItemPicture(item, factory, image));
}

bool HasEntryNamed(SpeedDialGrid& grid, const std::wstring& name) {
    for (int i = 0; i < grid.EntryCount(); ++i)
        if (grid.EntryAt(i)->GetName() == name) return true;
    return false;
}

}  // namespace

void SpeedDialGrid::ImportPimContacts() {
    try {
        Load();
        // A list of the user's own is never replaced: only "Options" alone, or nothing.
        if (!IsEmpty()) return;

        raii::ComPtr<IPOutlookApp2> app;
        if (FAILED(GetOutlookApp(&app)) || !app) return;
        raii::ComPtr<IFolder> folder;
        if (FAILED(app->GetDefaultFolder(kContactsFolder, folder.put())) || !folder) return;
        raii::ComPtr<IPOutlookItemCollection> items;
        if (FAILED(folder->get_Items(items.put())) || !items) return;
        int count = 0;
        if (FAILED(items->get_Count(&count)) || count <= 0) return;
        raii::ComPtr<IImagingFactory> factory;
        if (FAILED(CeCreateImagingFactory(CLSID_ImagingFactory, IID_IImagingFactory,
                                          factory.put_void())) ||
            !factory)
            return;

        bool replaced = false;
        for (int i = 1; i <= std::min(count, kMaxItemsLooked); ++i) {
            raii::ComPtr<IUnknown> found;
            raii::ComPtr<IItem> item;
            raii::ComPtr<IContact> contact;
            if (FAILED(items->Item(i, found.put())) || !found || FAILED(found.As(item)) ||
                FAILED(found.As(contact)))
                continue;
            LONG oid = 0;
            if (FAILED(contact->get_Oid(&oid))) continue;
            const std::wstring name = ContactName(contact.get());
            if (name.empty() || HasEntryNamed(*this, name)) continue;
            const std::wstring number = FirstNumber(contact.get());
            if (number.empty() || !HasPicture(item.get(), factory.get())) continue;
            if (!replaced) {
                ClearEntries();
                replaced = true;
            }
            AddContact(DWORD(oid), name.c_str(), number.c_str());
            if (EntryCount() > kMaxImportedEntries) break;
        }
        if (!replaced) return;

        AddOptionsItem();
        const int entries = EntryCount();
        const int rows = entries >= kTwoRowEntries ? 2 : 1;
        ChangeRowCount(rows);
        DeleteRows();
        const int firstRow = rows == 2 ? entries / 2 : entries;
        auto first = std::make_unique<SpeedDialRow>(this, 1);
        first->SetRange(0, firstRow);
        AppendRow(std::move(first));
        if (rows == 2) {
            auto second = std::make_unique<SpeedDialRow>(this, 2);
            second->SetRange(firstRow, entries - firstRow);
            AppendRow(std::move(second));
        }
        SaveLineBreaks();
        Save();
        // Every row falls back to the defaults of the screen.
        ApplyToAllRows(RowValues{-1, -1, -1, -1});
    } catch (...) {
        // What was added stays.
    }
}
