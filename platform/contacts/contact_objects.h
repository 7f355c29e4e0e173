#pragma once
// The stand-in contact store's objects: the application, the contacts folder, its item
// collection and a contact. Each reads the device state afresh when it is made, so contacts
// added by a test are seen by the next call.
#include "comkit/object.h"
#include "contacts/contact_store.h"
#include "device/contact_records.h"

namespace contacts {

class PoomApplication : public comkit::Object<PoomApplication, IPOutlookApp2> {
public:
    static const comkit::InterfaceEntry* InterfaceMap();

    // Answers "LogonResult" of the device state (S_OK when unset).
    STDMETHODIMP Logon(LONG window) override;
    // Only folder 10 (contacts) exists. Every call before a successful log-on fails.
    STDMETHODIMP GetDefaultFolder(int folder, IFolder** out) override;
    STDMETHODIMP GetItemFromOidEx(CEOID oid, DWORD flags, IItem** item) override;

private:
    bool loggedOn_ = false;
};

// A new contact object for `oid` answering `iid`; an error when the store has no such contact.
HRESULT OpenContact(CEOID oid, REFIID iid, void** out);

}  // namespace contacts
