#pragma once
// The registry rows of MovarinLauncherHome and the launcher's registration flow.
#include "comkit/registration.h"
#include "panel_registration.h"

const comkit::ClassRegistration& LauncherHomeRegistration();
// The launcher's row of the shared flow, whose first-data step writes the default item list.
const PanelRegistration& LauncherPanelRegistration();
