#include "contact_chooser.h"

#include <string>

#include "device/contact_records.h"
#include "device_state/device_section.h"
#include "device_state/device_state.h"

namespace {

// The test's answer. When this is empty, the device-state path is used.
ChooseContactHook gHook;

// Where the stand-in looks for the chosen number, first non-empty wins.
struct NumberField {
    CEPROPID property;
    std::wstring device::ContactRecord::*member;
};
// Order in which numbers are tried: the first non-empty one becomes the selected property and
// value.
constexpr NumberField kNumberOrder[] = {
    {kPropMobileTelephone, &device::ContactRecord::mobile},
    {kPropBusinessTelephone, &device::ContactRecord::work},
    {kPropBusiness2Telephone, &device::ContactRecord::work2},
    {kPropHomeTelephone, &device::ContactRecord::home},
    {kPropHome2Telephone, &device::ContactRecord::home2},
    {kPropCarTelephone, &device::ContactRecord::car},
    {kPropCompanyTelephone, &device::ContactRecord::company},
    {kPropSmsAddress, &device::ContactRecord::sms},
};

// The file-as name is used when present. Otherwise the non-empty first, middle and last names are
// joined with single spaces, so "Ann" and "Lee" with no middle name give "Ann Lee". A contact with
// none of these gets an empty name.
std::wstring NameOf(const device::ContactRecord& record) {
    if (!record.fileAs.empty()) return record.fileAs;
    std::wstring name;
    for (const std::wstring* part : {&record.firstName, &record.middleName, &record.lastName}) {
        if (part->empty()) continue;
        if (!name.empty()) name += L' ';
        name += *part;
    }
    return name;
}

HRESULT ChooseNamedContact(LPCHOOSECONTACT info) {
    constexpr DWORD kNone = 0;
    // An object id of 0 stands for "nothing chosen", and it is also the value when the state has
    // no entry.
    const DWORD oid = device::ReadDword(kChosenContactValue, kNone);
    if (oid == kNone) return HRESULT_FROM_WIN32(ERROR_CANCELLED);
    // The contact's section lies under the contacts group and is named from the object id. An id
    // that has no section counts as cancelled.
    const device::Section stored(std::wstring(device::kContactsGroup) + L"\\" +
                                 device::ContactKeyName(oid));
    if (!stored.Exists()) return HRESULT_FROM_WIN32(ERROR_CANCELLED);
    device::ContactRecord record;
    // Each known field is read into its member of the record.
    for (const device::ContactField& field : device::kContactFields)
        stored.ReadString(field.valueName, record.*field.member);

    info->oidContactID = oid;
    info->bstrContactName = SysAllocString(NameOf(record).c_str());
    // When every number is empty, propidSelected stays 0 and the value stays null, as
    // ChooseContact set them, yet the result is still S_OK.
    for (const NumberField& number : kNumberOrder) {
        const std::wstring& value = record.*number.member;
        if (value.empty()) continue;
        info->propidSelected = number.property;
        info->bstrPropertyValueSelected = SysAllocString(value.c_str());
        break;
    }
    return S_OK;
}

}  // namespace

HRESULT ChooseContact(LPCHOOSECONTACT info) {
    // A record whose size differs from this build's layout is refused before any field is touched.
    if (!info || info->cbSize != sizeof(CHOOSECONTACT)) return E_INVALIDARG;
    // The out fields are cleared first, so a hook or a cancel leaves nothing stale behind for the
    // caller to free.
    info->oidContactID = 0;
    info->bstrContactName = nullptr;
    info->propidSelected = 0;
    info->bstrPropertyValueSelected = nullptr;
    if (gHook) return gHook(info);
    return ChooseNamedContact(info);
}

void SetChooseContactHook(ChooseContactHook hook) { gHook = std::move(hook); }
