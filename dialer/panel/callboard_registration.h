#pragma once
// The registry rows of MovarinDialerHome and the dialer's registration flow.
#include "comkit/registration.h"
#include "panel_registration.h"

const comkit::ClassRegistration& DialerHomeRegistration();
// The dialer's row of the shared flow, whose first-data step imports the store's contacts.
const PanelRegistration& DialerPanelRegistration();

// The first-data step: a grid made for the moment imports the contacts with pictures into an
// empty list (COM initialised for it when the caller has not).
HRESULT ImportContactsOnFirstRun();
