#pragma once
// The desktop library's registration: the class rows of HomeframeHome, the marks that make the
// panels parts of the desktop product, and the offer to delete every panel's settings when the
// library goes.
#include <windows.h>

#include "comkit/registration.h"

const comkit::ClassRegistration& HomeframeHomeRegistration();

// After the COM registration: "ProductName" = "Movarin Desktop" in the install keys of the
// dialer, the launcher and the task manager, then "IsDesktop" = 1 in their settings keys. No
// broadcast. Returns `comResult`, except when that succeeded and a mark could not be written:
// then the first such failure, with the key and the reason reported as a registration's
// failure is (ReportRegistrationFailure). Every mark is tried.
HRESULT MarkPanelsAsDesktop(HRESULT comResult);

// Before the COM unregistration: when any of the settings below exist, asks (string 306,
// caption "Movarin Desktop", Yes / No) whether to keep them; on No deletes the desktop's and
// the panels' settings keys, the task manager's exclusion list and the task caches. The
// install keys stay. A failure here is reported (ReportRegistrationFailure) and does not stop
// the unregistration.
void OfferToDeletePanelSettings();
