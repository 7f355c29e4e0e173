/*
 * Builds the probe's class registration once, on first call, and returns that same static object
 * each time.
 */
#include "kit_probe.h"

#include "kit_probe_idl.h"

const comkit::ClassRegistration& KitProbeRegistration() {
    static const comkit::ClassRegistration registration = {
        &CLSID_KitProbe,  L"KitProbe Class", kKitProbeProgId, kKitProbeIndependentProgId,
        L"Free",          &LIBID_KitProbeLib, &kAppIdKitProbe, L"Kitprobe"};
    return registration;
}
