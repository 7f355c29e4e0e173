/*
 * Asks the XML DOM to load a device file, with COM set up for just this call, and reports the
 * result.
 */
#include "home_scheme_parse.h"

#include "device_state/device_xml.h"
#include "owners/raii.h"

bool HomeSchemeParses(const std::wstring& devicePath, std::wstring* reason) {
    raii::ComInit com(COINIT_APARTMENTTHREADED);
    raii::ComPtr<IXMLDOMDocument> document;  // released before COM is left
    return LoadDeviceXml(devicePath, document, reason);
}
