#pragma once
// What the kit's test library serves, shared by the library and its tests.
#include <windows.h>

#include "comkit/registration.h"

// A class in the object map whose construction always runs out of memory; it is served but
// never registered.
// {5B0C7E35-6F59-4A8F-9D43-6A0C1F0E8A14}
constexpr CLSID kClsidKitProbeNoMemory = {
    0x5b0c7e35, 0x6f59, 0x4a8f, {0x9d, 0x43, 0x6a, 0x0c, 0x1f, 0x0e, 0x8a, 0x14}};
// {5B0C7E35-6F59-4A8F-9D43-6A0C1F0E8A15}
constexpr GUID kAppIdKitProbe = {
    0x5b0c7e35, 0x6f59, 0x4a8f, {0x9d, 0x43, 0x6a, 0x0c, 0x1f, 0x0e, 0x8a, 0x15}};

constexpr wchar_t kKitProbeClsidText[] = L"5B0C7E35-6F59-4A8F-9D43-6A0C1F0E8A13";
constexpr wchar_t kKitProbeProgId[] = L"Kitprobe.KitProbe.1";
constexpr wchar_t kKitProbeIndependentProgId[] = L"Kitprobe.KitProbe";

// The registration rows of the probe class, as the library registers them.
const comkit::ClassRegistration& KitProbeRegistration();
