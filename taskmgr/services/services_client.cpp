/*
 * Creates the task services object, either through a factory set for tests or through COM from the
 * ProgID, and returns the HRESULT of whichever step failed.
 */
#include "services_client.h"

namespace {

constexpr wchar_t kServicesProgId[] = L"Procwatch.MTaskService";
// In-process server and handler, local and remote server: wherever the class is registered.
constexpr DWORD kServicesContext = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER |
                                   CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
static_assert(kServicesContext == 23, "the context the services are created in");

TaskServicesFactory gFactory;

}  // namespace

HRESULT CreateTaskServices(IMTaskServices3** services) {
    // The out pointer is cleared first, so every failure leaves it null.
    if (!services) return E_POINTER;
    *services = nullptr;
    // A set factory replaces COM entirely, and no ProgID lookup runs.
    if (gFactory) return gFactory(services);
    CLSID clsid{};
    const HRESULT hr = CLSIDFromProgID(kServicesProgId, &clsid);
    if (FAILED(hr)) return hr;
    return CoCreateInstance(clsid, nullptr, kServicesContext, IID_IMTaskServices3,
                            reinterpret_cast<void**>(services));
}

void SetTaskServicesFactory(TaskServicesFactory factory) { gFactory = std::move(factory); }
