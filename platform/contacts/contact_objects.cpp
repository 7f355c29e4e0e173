/*
 * Serves contacts from the device state. PoomApplication checks a stored log-on answer, then hands
 * out either a ContactsFolder, whose collection takes a snapshot of the contact subkeys, or a
 * ContactItem opened by object id. Each object is made with new and handed out through
 * QueryInterface under a temporary reference, so a refused interface leaves nothing alive. A
 * ContactItem reads its record once in Load. GetProps packs the requested text properties into one
 * caller or heap buffer, and OpenProperty copies the picture file into a memory stream.
 * GetDefaultFolder and GetItemFromOidEx fail until Logon has succeeded on the same application
 * object.
 */
#include "contacts/contact_objects.h"

#include <shlwapi.h>

#include <cstring>
#include <vector>

#include "device_state/device_section.h"
#include "device_state/device_files.h"
#include "owners/raii.h"

namespace contacts {

namespace {

// Returned for a contact whose key is missing and for a contact without a picture.
const HRESULT kNoSuchItem = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

device::Section Store() { return device::Section(device::kContactsGroup); }

// A freshly made object handed out for `iid`: the temporary reference keeps it alive through a
// failed QueryInterface, which then frees it.
template <typename T>
HRESULT HandOut(T* object, REFIID iid, void** out) {
    object->AddRef();
    const HRESULT hr = object->QueryInterface(iid, out);
    object->Release();
    return hr;
}

// The length is passed along with the text, so an unset field gives an empty string rather than
// null; null comes back only when allocation fails.
HRESULT TextOut(const std::wstring& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = SysAllocStringLen(text.c_str(), UINT(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The record's field behind a text property id; null for an id the store does not know.
const std::wstring* FieldOf(const device::ContactRecord& record, CEPROPID id) {
    switch (id) {
    case kPropMobileTelephone: return &record.mobile;
    case kPropBusinessTelephone: return &record.work;
    case kPropBusiness2Telephone: return &record.work2;
    case kPropHomeTelephone: return &record.home;
    case kPropHome2Telephone: return &record.home2;
    case kPropCarTelephone: return &record.car;
    case kPropCompanyTelephone: return &record.company;
    case kPropSmsAddress: return &record.sms;
    default: return nullptr;
    }
}

class ContactItem : public comkit::Object<ContactItem, IItem, IContact> {
public:
    static const comkit::InterfaceEntry* InterfaceMap() {
        static const comkit::InterfaceEntry map[] = {COMKIT_INTERFACE(ContactItem, IItem),
                                                     COMKIT_INTERFACE(ContactItem, IContact),
                                                     COMKIT_END_INTERFACES};
        return map;
    }

    ContactItem() = default;
    // Stores the oid as given and records which fields were set. Found uses that list to tell an
    // unset field from one set to empty text.
    void Load(CEOID oid, const device::Section& state) {
        oid_ = oid;
        // A value that is set, even empty, is a property the contact has.
        for (const device::ContactField& field : device::kContactFields)
            if (state.ReadString(field.valueName, record_.*field.member))
                present_.push_back(field.member);
    }

    STDMETHODIMP GetProps(const CEPROPID* ids, ULONG flags, WORD count, CEPROPVAL** values,
                          ULONG* size, HANDLE heap) override {
        // A read of zero ids is refused before anything is written.
        if (!ids || !values || !size || count == 0) return E_INVALIDARG;
        // The values first, then the texts they point at.
        size_t total = sizeof(CEPROPVAL) * count;
        // Worked example: two ids, one of them set to "555", need 2 * sizeof(CEPROPVAL) + (3 + 1)
        // * 2 bytes. An unset or unknown id adds only its CEPROPVAL.
        for (WORD i = 0; i < count; ++i)
            if (const std::wstring* text = Found(ids[i]))
                total += (text->size() + 1) * sizeof(wchar_t);
        // Keeps the total within the ULONG that `*size` reports.
        if (total > 0xFFFF0000) return E_OUTOFMEMORY;
        // A caller buffer that is already large enough is used as is. Otherwise the buffer may be
        // allocated or grown only when the caller allows reallocation and passes a heap. If
        // HeapReAlloc fails, the old buffer stays in `*values`.
        if (!*values || *size < total) {
            if (!(flags & CEDB_ALLOWREALLOC) || !heap)
                return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
            void* grown =
                *values ? HeapReAlloc(heap, 0, *values, total) : HeapAlloc(heap, 0, total);
            if (!grown) return E_OUTOFMEMORY;
            *values = static_cast<CEPROPVAL*>(grown);
        }
        *size = ULONG(total);
        // Texts are packed right after the value array in id order, so each lpwstr points into the
        // same block and the caller frees one allocation.
        BYTE* texts = reinterpret_cast<BYTE*>(*values) + sizeof(CEPROPVAL) * count;
        for (WORD i = 0; i < count; ++i) {
            CEPROPVAL& value = (*values)[i];
            // Each value is cleared, so a not-found entry carries nothing left over from a reused
            // buffer.
            std::memset(&value, 0, sizeof(value));
            value.propid = ids[i];
            const std::wstring* text = Found(ids[i]);
            if (!text) {
                value.wFlags = CEDB_PROPNOTFOUND;
                continue;
            }
            const size_t bytes = (text->size() + 1) * sizeof(wchar_t);
            std::memcpy(texts, text->c_str(), bytes);
            value.val.lpwstr = reinterpret_cast<LPWSTR>(texts);
            // wLenData is a WORD, so a text of 65535 bytes or more reports 0xFFFF even though the
            // whole text is copied.
            value.wLenData = WORD(bytes > 0xFFFF ? 0xFFFF : bytes);
            texts += bytes;
        }
        return S_OK;
    }

    STDMETHODIMP OpenProperty(CEPROPID id, DWORD access, IStream** stream) override {
        if (!stream) return E_POINTER;
        *stream = nullptr;
        // Only the picture property opens, and only for reading; other ids and other access modes
        // are refused.
        if (id != kPropPicture) return E_INVALIDARG;
        if (access != GENERIC_READ) return E_ACCESSDENIED;
        // A contact with no picture file name recorded reports not found.
        if (record_.picture.empty()) return kNoSuchItem;
        raii::UniqueHandle file(CreateFileW(device::FilePath(record_.picture).c_str(), GENERIC_READ,
                                            FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        if (!file) return HRESULT_FROM_WIN32(GetLastError());
        LARGE_INTEGER length{};
        if (!GetFileSizeEx(file.get(), &length)) return HRESULT_FROM_WIN32(GetLastError());
        // Files over 64 MiB are refused before the whole file is read into memory, which also
        // keeps the length within ReadFile's DWORD count.
        if (length.QuadPart > 64 * 1024 * 1024) return HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE);
        std::vector<BYTE> data(size_t(length.QuadPart));
        DWORD got = 0;
        if (!data.empty() && !ReadFile(file.get(), data.data(), DWORD(data.size()), &got, nullptr))
            return HRESULT_FROM_WIN32(GetLastError());
        // A read that returns fewer bytes than the file size is an error, not a partial picture.
        // An empty file gives an empty stream.
        if (got != data.size()) return HRESULT_FROM_WIN32(ERROR_HANDLE_EOF);
        *stream = SHCreateMemStream(data.empty() ? nullptr : data.data(), UINT(data.size()));
        return *stream ? S_OK : E_OUTOFMEMORY;
    }

    STDMETHODIMP get_Oid(LONG* oid) override {
        if (!oid) return E_POINTER;
        *oid = LONG(oid_);
        return S_OK;
    }
    STDMETHODIMP get_FileAs(BSTR* text) override { return TextOut(record_.fileAs, text); }
    STDMETHODIMP get_FirstName(BSTR* text) override { return TextOut(record_.firstName, text); }
    STDMETHODIMP get_MiddleName(BSTR* text) override { return TextOut(record_.middleName, text); }
    STDMETHODIMP get_LastName(BSTR* text) override { return TextOut(record_.lastName, text); }
    STDMETHODIMP get_MobileTelephoneNumber(BSTR* text) override {
        return TextOut(record_.mobile, text);
    }
    STDMETHODIMP get_HomeTelephoneNumber(BSTR* text) override {
        return TextOut(record_.home, text);
    }
    STDMETHODIMP get_BusinessTelephoneNumber(BSTR* text) override {
        return TextOut(record_.work, text);
    }
    STDMETHODIMP get_CarTelephoneNumber(BSTR* text) override { return TextOut(record_.car, text); }
    STDMETHODIMP get_Home2TelephoneNumber(BSTR* text) override {
        return TextOut(record_.home2, text);
    }
    STDMETHODIMP get_Business2TelephoneNumber(BSTR* text) override {
        return TextOut(record_.work2, text);
    }

private:
    // An id counts only when it maps to a field and Load found that field set; either failing
    // gives null, which GetProps reports as CEDB_PROPNOTFOUND. The check compares member addresses
    // within `record_`.
    const std::wstring* Found(CEPROPID id) const {
        const std::wstring* text = FieldOf(record_, id);
        if (!text) return nullptr;
        for (auto member : present_)
            if (&(record_.*member) == text) return text;
        return nullptr;
    }

    CEOID oid_ = 0;
    device::ContactRecord record_;
    // Pointers to the record members that were set, in kContactFields order.
    std::vector<std::wstring device::ContactRecord::*> present_;
};

// The contacts in store order, as they were when the collection was made.
class ContactCollection : public comkit::Object<ContactCollection, IPOutlookItemCollection> {
public:
    static const comkit::InterfaceEntry* InterfaceMap() {
        static const comkit::InterfaceEntry map[] = {
            COMKIT_INTERFACE(ContactCollection, IPOutlookItemCollection), COMKIT_END_INTERFACES};
        return map;
    }

    // Subkey names are parsed as hexadecimal object ids. A name that is not hex parses to 0, which
    // OpenContact later refuses as not found.
    ContactCollection() {
        for (const std::wstring& name : Store().SubkeyNames())
            oids_.push_back(CEOID(wcstoul(name.c_str(), nullptr, 16)));
    }

    STDMETHODIMP get_Count(int* count) override {
        if (!count) return E_POINTER;
        *count = int(oids_.size());
        return S_OK;
    }
    STDMETHODIMP Item(int index, IUnknown** item) override {
        if (!item) return E_POINTER;
        *item = nullptr;
        // Index 1 is the first contact, and 0 or anything past the count is invalid. The contact
        // is opened afresh, so one removed since the snapshot gives not found.
        if (index < 1 || index > int(oids_.size())) return E_INVALIDARG;
        return OpenContact(oids_[size_t(index - 1)], IID_IUnknown, reinterpret_cast<void**>(item));
    }

private:
    std::vector<CEOID> oids_;
};

class ContactsFolder : public comkit::Object<ContactsFolder, IFolder> {
public:
    static const comkit::InterfaceEntry* InterfaceMap() {
        static const comkit::InterfaceEntry map[] = {COMKIT_INTERFACE(ContactsFolder, IFolder),
                                                     COMKIT_END_INTERFACES};
        return map;
    }
    STDMETHODIMP get_Items(IPOutlookItemCollection** items) override {
        if (!items) return E_POINTER;
        // Each call makes a new collection, and so a new snapshot of the store.
        return HandOut(new ContactCollection(), __uuidof(IPOutlookItemCollection),
                       reinterpret_cast<void**>(items));
    }
};

}  // namespace

HRESULT OpenContact(CEOID oid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The contact's key is the contacts group plus ContactKeyName(oid). Load reads the fields from
    // this same section.
    const device::Section state(std::wstring(device::kContactsGroup) + L"\\" +
                                device::ContactKeyName(oid));
    // Object id 0 never names a contact, whatever the state holds.
    if (oid == 0 || !state.Exists()) return kNoSuchItem;
    auto* item = new ContactItem();
    item->Load(oid, state);
    return HandOut(item, iid, out);
}

const comkit::InterfaceEntry* PoomApplication::InterfaceMap() {
    static const comkit::InterfaceEntry map[] = {COMKIT_INTERFACE(PoomApplication, IPOutlookApp2),
                                                 COMKIT_END_INTERFACES};
    return map;
}

STDMETHODIMP PoomApplication::Logon(LONG) {
    // The stored DWORD is taken as an HRESULT, and an unset value reads as S_OK. A failing answer
    // clears `loggedOn_`, so a later failed Logon undoes an earlier success.
    const HRESULT answer = HRESULT(Store().ReadDword(L"LogonResult", DWORD(S_OK)));
    loggedOn_ = SUCCEEDED(answer);
    return answer;
}

STDMETHODIMP PoomApplication::GetDefaultFolder(int folder, IFolder** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!loggedOn_) return E_FAIL;
    if (folder != kContactsFolder) return E_INVALIDARG;
    return HandOut(new ContactsFolder(), __uuidof(IFolder), reinterpret_cast<void**>(out));
}

STDMETHODIMP PoomApplication::GetItemFromOidEx(CEOID oid, DWORD, IItem** item) {
    if (!item) return E_POINTER;
    *item = nullptr;
    if (!loggedOn_) return E_FAIL;
    // Unlike the collection's items, which are opened for IUnknown, this asks OpenContact for
    // IItem directly.
    return OpenContact(oid, __uuidof(IItem), reinterpret_cast<void**>(item));
}

}  // namespace contacts
