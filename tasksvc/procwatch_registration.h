#pragma once
// The registry rows of the task services' three classes.
#include "comkit/registration.h"

const comkit::ClassRegistration& TaskServicesRegistration();
const comkit::ClassRegistration& TaskRegistration();
const comkit::ClassRegistration& NameCacheRegistration();
