#pragma once
// The contacts of the stand-in device, kept in the device state group "Contacts": one subkey
// per contact, named by its object id in eight hex digits (so the registry keeps them in the
// order they were added, which is the store's order), with one REG_SZ value per field below.
// "NextOid" of the group numbers the next contact; "LogonResult", when set, is what the
// store's log-on answers (S_OK otherwise). The stand-in contact store (contacts/) reads them;
// device::AddContact writes them.
#include <windows.h>

#include <cwchar>
#include <string>

namespace device {

constexpr const wchar_t kContactsGroup[] = L"Contacts";

struct ContactRecord {
    std::wstring fileAs, firstName, middleName, lastName;
    std::wstring mobile, work, work2, home, home2, car, company, sms;
    // A picture file (device or host path); empty: the contact has no picture.
    std::wstring picture;
};

struct ContactField {
    const wchar_t* valueName;
    std::wstring ContactRecord::*member;
};

constexpr ContactField kContactFields[] = {
    {L"FileAs", &ContactRecord::fileAs},     {L"FirstName", &ContactRecord::firstName},
    {L"MiddleName", &ContactRecord::middleName}, {L"LastName", &ContactRecord::lastName},
    {L"Mobile", &ContactRecord::mobile},     {L"Work", &ContactRecord::work},
    {L"Work2", &ContactRecord::work2},       {L"Home", &ContactRecord::home},
    {L"Home2", &ContactRecord::home2},       {L"Car", &ContactRecord::car},
    {L"Company", &ContactRecord::company},   {L"SMS", &ContactRecord::sms},
    {L"Picture", &ContactRecord::picture},
};

// The subkey of a contact: its object id in eight hex digits.
inline std::wstring ContactKeyName(DWORD oid) {
    wchar_t name[16] = {};
    swprintf(name, 16, L"%08X", static_cast<unsigned>(oid));
    return name;
}

}  // namespace device
