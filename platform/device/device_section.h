#pragma once
// The device state's groups live with the device state itself, in the platform library.
#include "../device_section.h"
