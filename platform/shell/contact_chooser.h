#pragma once
// The contact store's chooser: on the phone a full-screen list of the store's contacts from
// which the person picks one and one of its numbers. The stand-in shows nothing and waits for
// no one. It answers, in this order:
//   - from the hook a test installs (SetChooseContactHook);
//   - from the device state value "ChosenContact" (a DWORD object id of a contact of the
//     stand-in store): that contact, its name (its file-as name, else its first, middle and
//     last names) and its first number among mobile, work, work 2, home, home 2, car, company
//     and SMS;
//   - otherwise as cancelled.
#include <windows.h>
#include <oleauto.h>

#include <functional>

#include "contacts/contact_store.h"

// The chooser's record. It holds pointers, so its size is that of the build: 52 bytes on the
// 32-bit target, 104 on x86_64; a record of another size is refused.
struct CHOOSECONTACT {
    UINT cbSize;
    HWND hwndOwner;
    DWORD dwFlags;
    LPCWSTR lpstrTitle;
    LPCWSTR lpstrChoosePropertyText;
    LPCWSTR lpstrRestrictContacts;
    LPCWSTR lpstrIncrementalFilterLabel;
    UINT cRequiredProperties;
    const CEPROPID* rgpropidRequiredProperties;
    CEOID oidContactID;         // out: the chosen contact
    BSTR bstrContactName;       // out: its name; the caller frees it
    CEPROPID propidSelected;    // out: the property of the chosen value
    BSTR bstrPropertyValueSelected;  // out: the chosen value; the caller frees it
};
using LPCHOOSECONTACT = CHOOSECONTACT*;

// S_OK with the out fields filled when a contact was chosen; HRESULT_FROM_WIN32(
// ERROR_CANCELLED) when the person cancelled (or nothing is named); E_INVALIDARG for a
// missing or wrongly sized record.
HRESULT ChooseContact(LPCHOOSECONTACT info);

// A test's answer in place of the person; an empty hook removes it. It fills the record's out
// fields itself (strings with SysAllocString) and returns the chooser's answer.
using ChooseContactHook = std::function<HRESULT(LPCHOOSECONTACT info)>;
void SetChooseContactHook(ChooseContactHook hook);

// The device state value that names the contact the stand-in chooses.
constexpr wchar_t kChosenContactValue[] = L"ChosenContact";
