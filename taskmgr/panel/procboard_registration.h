#pragma once
// The registry rows of MovarinTaskManagerHome; the task manager's row of the panels'
// registration flow is kTaskManagerRegistration, which prepares no first data.
#include "comkit/registration.h"

const comkit::ClassRegistration& TaskManagerHomeRegistration();
