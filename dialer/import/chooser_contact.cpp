// A contact picked in the contact store's chooser becomes an entry of the grid.
#include "contact_chooser.h"
#include "owners/raii.h"
#include "speed_dial_grid.h"

namespace {

// The flags the dialer always asks the chooser with.
constexpr DWORD kChooserFlags = 0x1A;

}  // namespace

ContactEntry* SpeedDialGrid::AddContactFromChooser() {
    // The chooser does not depend on the log-on; its result is not looked at.
    GetOutlookApp();
    CHOOSECONTACT chooser = {};
    chooser.cbSize = sizeof(chooser);
    chooser.dwFlags = kChooserFlags;
    chooser.cRequiredProperties = 1;
    HRESULT answer;
    {
        // The chooser is modal: host events come meanwhile.
        DialogScope open(*this);
        answer = ChooseContact(&chooser);
    }
    raii::Bstr name, number;
    *name.put() = chooser.bstrContactName;
    *number.put() = chooser.bstrPropertyValueSelected;
    if (answer != S_OK) return nullptr;
    return AddContact(chooser.oidContactID, name.c_str(), number.c_str());
}
