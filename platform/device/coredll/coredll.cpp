// The stand-in "coredll.dll": only the entry the volume setting looks up by name. It counts
// the calls in "AudioUpdates" of the device state group "Sound".
#include <windows.h>

#include "device/device_section.h"

extern "C" __declspec(dllexport) void WINAPI AudioUpdateFromRegistry() {
    device::Section(L"Sound").Increment(L"AudioUpdates");
}
