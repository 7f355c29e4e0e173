// The kit's test library: a coclass built the way every panel's will be.
#include "kit_probe.h"

#include <new>

#include "comkit/class_factory.h"
#include "comkit/dispatch.h"
#include "comkit/error_info.h"
#include "comkit/module.h"
#include "comkit/object.h"
#include "comkit/server_exports.h"
#include "kit_probe_idl.h"
#include "owners/module_instance.h"
#include "panel_registration.h"
#include "translation.h"

namespace {

// QueryInterface answers only the identifiers in InterfaceMap, in their listed order. IDispatch is
// mapped onto IKitProbe's own table, so both give one pointer.
class KitProbe : public comkit::Object<KitProbe, comkit::Dispatch<IKitProbe>,
                                       comkit::ErrorInfoSupport<IKitProbe>> {
public:
    static const comkit::InterfaceEntry* InterfaceMap() {
        static const comkit::InterfaceEntry map[] = {
            COMKIT_INTERFACE(KitProbe, IKitProbe),
            COMKIT_INTERFACE_AS(KitProbe, IDispatch, IKitProbe),
            COMKIT_INTERFACE(KitProbe, ISupportErrorInfo),
            COMKIT_END_INTERFACES};
        return map;
    }

    // A null out pointer gets E_POINTER and nothing is written.
    STDMETHODIMP Add(LONG a, LONG b, LONG* sum) override {
        if (!sum) return E_POINTER;
        *sum = a + b;
        return S_OK;
    }
    // Returns E_FAIL and leaves error information tagged with the probe's class and IKitProbe.
    STDMETHODIMP Fail(BSTR description) override {
        return comkit::ReportError(CLSID_KitProbe, IID_IKitProbe, description, E_FAIL);
    }
};

class KitProbeNoMemory : public comkit::Object<KitProbeNoMemory, IUnknown> {
public:
    // Construction always throws, so CreateInstance never yields an object of this class.
    KitProbeNoMemory() { throw std::bad_alloc(); }
    static const comkit::InterfaceEntry* InterfaceMap() {
        static const comkit::InterfaceEntry map[] = {
            COMKIT_INTERFACE(KitProbeNoMemory, IUnknown), COMKIT_END_INTERFACES};
        return map;
    }
};

// Each row pairs a class id with its creator and its registration rows. A null registration means
// DllGetClassObject serves the class but registration writes nothing for it.
const comkit::ClassEntry kObjectMap[] = {
    {&CLSID_KitProbe, &KitProbe::CreateInstance, &KitProbeRegistration()},
    {&kClsidKitProbeNoMemory, &KitProbeNoMemory::CreateInstance, nullptr},
};

const TranslationEntry kNoTexts[] = {
    {0, 0, 1, L"", L""},
};

// The probe registers as a panel does, as a plug-in of its own.
const HomeInstallerTexts kProbeInstaller = {kKitProbeClsidText, L"MovarinKitProbe",
                                            L"\\Windows\\Kitprobe.dll", L"KitProbe"};
const PanelRegistration kProbePanel = {&kProbeInstaller, L"MovarinKitProbe", L"KitProbe",
                                       L"KitProbe", 1000, 1, L"Keep the probe's settings?",
                                       L"Kit Probe", nullptr, nullptr};

}  // namespace

extern const TranslationTable gTranslationTable = EnglishInEveryRow(kNoTexts);

// The server module is built from kObjectMap, the same map DllGetClassObject and the registration
// functions use.
const comkit::ServerModule comkit::kThisServer(kObjectMap);

// The class rows are written first, since the argument is evaluated before RegisterPanel runs;
// RegisterPanel then receives that result.
STDAPI DllRegisterServer() {
    return RegisterPanel(kProbePanel, ThisModule(),
                         comkit::RegisterServer(kObjectMap, comkit::ModulePath()));
}

// The class-row removal is passed as a callable, so UnregisterPanelServer decides when, or
// whether, it runs.
STDAPI DllUnregisterServer() {
    return UnregisterPanelServer(
        kProbePanel, [] { return comkit::UnregisterServer(kObjectMap, comkit::ModulePath()); });
}
