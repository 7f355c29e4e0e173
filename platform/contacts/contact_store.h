#pragma once
// The phone's contact store as the dialer calls it: an in-process COM server whose application
// object logs on, hands out the contacts folder, the folder's items in store order and a
// contact by its object id; a contact answers several properties in one read, opens its
// picture as a stream and tells its name parts and telephone numbers. Only these calls are
// declared here. The stand-in server (pimstore.dll) keeps the contacts in the device state
// (device/contact_records.h) and is registered by device::InstallStandIns.
#include <windows.h>
#include <objidl.h>
#include <oleauto.h>

using CEOID = DWORD;
using CEPROPID = DWORD;

// A property of one read: a property id, the length of its data and flags, then its value.
// The low word of a property id gives its type: 0x001F a text.
struct CEPROPVAL {
    CEPROPID propid;
    WORD wLenData;
    WORD wFlags;
    union {
        LONG lVal;
        ULONG ulVal;
        LPWSTR lpwstr;
    } val;
};

// wFlags: the item has no such property.
constexpr WORD CEDB_PROPNOTFOUND = 0x0400;
// GetProps: the store may allocate (or grow) the result buffer on the given heap.
constexpr ULONG CEDB_ALLOWREALLOC = 0x00000001;

// The contacts folder of GetDefaultFolder.
constexpr int kContactsFolder = 10;

// Telephone numbers of a contact as text properties.
constexpr CEPROPID kPropMobileTelephone = 0x0096001F;
constexpr CEPROPID kPropBusinessTelephone = 0x0097001F;
constexpr CEPROPID kPropBusiness2Telephone = 0x0098001F;
constexpr CEPROPID kPropHomeTelephone = 0x0099001F;
constexpr CEPROPID kPropHome2Telephone = 0x009A001F;
constexpr CEPROPID kPropCarTelephone = 0x009E001F;
constexpr CEPROPID kPropCompanyTelephone = 0x00A0001F;
constexpr CEPROPID kPropSmsAddress = 0x10A2001F;
// The contact's picture, opened as a stream.
constexpr CEPROPID kPropPicture = 0x00FF0064;

// {05058F23-20BE-11D2-8F18-0000F87A4335}
constexpr CLSID CLSID_PoomApplication = {0x05058F23, 0x20BE, 0x11D2,
                                          {0x8F, 0x18, 0x00, 0x00, 0xF8, 0x7A, 0x43, 0x35}};

struct IFolder;
struct IItem;
struct IPOutlookItemCollection;

MIDL_INTERFACE("AF7D0DC7-3D35-424B-AA60-27A38B8B629E")
IPOutlookApp2 : public IUnknown {
public:
    // `window` 0: no window for the store's own questions.
    virtual HRESULT STDMETHODCALLTYPE Logon(LONG window) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDefaultFolder(int folder, IFolder** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetItemFromOidEx(CEOID oid, DWORD flags, IItem** item) = 0;
};
__CRT_UUID_DECL(IPOutlookApp2, 0xAF7D0DC7, 0x3D35, 0x424B, 0xAA, 0x60, 0x27, 0xA3, 0x8B, 0x8B,
                0x62, 0x9E)

MIDL_INTERFACE("EF1B33E3-5F77-4B59-A246-92A06C463D20")
IFolder : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE get_Items(IPOutlookItemCollection** items) = 0;
};
__CRT_UUID_DECL(IFolder, 0xEF1B33E3, 0x5F77, 0x4B59, 0xA2, 0x46, 0x92, 0xA0, 0x6C, 0x46, 0x3D,
                0x20)

MIDL_INTERFACE("732D2712-E02E-4516-84E6-DBF6A7AAE952")
IPOutlookItemCollection : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE get_Count(int* count) = 0;
    // Items are numbered from 1, in store order; the answer is asked for IItem and IContact.
    virtual HRESULT STDMETHODCALLTYPE Item(int index, IUnknown** item) = 0;
};
__CRT_UUID_DECL(IPOutlookItemCollection, 0x732D2712, 0xE02E, 0x4516, 0x84, 0xE6, 0xDB, 0xF6,
                0xA7, 0xAA, 0xE9, 0x52)

MIDL_INTERFACE("FB8998D0-38F0-4D12-AC56-4EC8FCE9F3D5")
IItem : public IUnknown {
public:
    // `count` properties in one read. With CEDB_ALLOWREALLOC and *values null the store
    // allocates the buffer on `heap` (the caller frees it there); *size gets its size in bytes.
    // A property the item lacks comes back with CEDB_PROPNOTFOUND.
    virtual HRESULT STDMETHODCALLTYPE GetProps(const CEPROPID* ids, ULONG flags, WORD count,
                                               CEPROPVAL** values, ULONG* size, HANDLE heap) = 0;
    // `access` GENERIC_READ: a stream over the property's data, positioned at its start.
    virtual HRESULT STDMETHODCALLTYPE OpenProperty(CEPROPID id, DWORD access, IStream** stream) = 0;
};
__CRT_UUID_DECL(IItem, 0xFB8998D0, 0x38F0, 0x4D12, 0xAC, 0x56, 0x4E, 0xC8, 0xFC, 0xE9, 0xF3, 0xD5)

MIDL_INTERFACE("7F804E40-2010-11D2-8F18-0000F87A4335")
IContact : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE get_Oid(LONG* oid) = 0;
    // Each text answers a new string (empty when unset); the caller frees it.
    virtual HRESULT STDMETHODCALLTYPE get_FileAs(BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_FirstName(BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_MiddleName(BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_LastName(BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_MobileTelephoneNumber(BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_HomeTelephoneNumber(BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_BusinessTelephoneNumber(BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CarTelephoneNumber(BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Home2TelephoneNumber(BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Business2TelephoneNumber(BSTR* text) = 0;
};
__CRT_UUID_DECL(IContact, 0x7F804E40, 0x2010, 0x11D2, 0x8F, 0x18, 0x00, 0x00, 0xF8, 0x7A, 0x43,
                0x35)

// The stand-in server's file, as the device keeps it in its system folder.
constexpr const wchar_t kContactStoreLibrary[] = L"pimstore.dll";
