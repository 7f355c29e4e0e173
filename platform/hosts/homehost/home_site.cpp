/*
 * Each site method forwards to the owner after checking that Detach has not cleared it; only
 * QueryInterface and the colour pointer check are answered here.
 */
#include "home_site.h"

HomeSite* HomeSite::Create(HomeSiteOwner* owner) {
    HomeSite* site = new HomeSite(owner);
    site->AddRef();  // the caller's
    return site;
}

HRESULT STDMETHODCALLTYPE HomeSite::QueryInterface(REFIID riid, void** out) {
    if (!out) return E_POINTER;
    // Only IUnknown and HomePluginSite are answered, both with the same pointer and a reference
    // added for the caller.
    if (riid == IID_IUnknown || riid == __uuidof(HomePluginSite)) {
        *out = static_cast<HomePluginSite*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE HomeSite::InvalidatePlugin(HomePluginHandle plugin, BOOL erase) {
    return owner_ ? owner_->InvalidatePlugin(plugin, erase) : E_UNEXPECTED;
}

HRESULT STDMETHODCALLTYPE HomeSite::SetPluginTimer(HomePluginHandle plugin, DWORD periodMs) {
    return owner_ ? owner_->SetPluginTimer(plugin, periodMs) : E_UNEXPECTED;
}

HRESULT STDMETHODCALLTYPE HomeSite::GetColorByName(HomePluginHandle plugin, const wchar_t* name,
                                                   COLORREF* color) {
    // A null colour pointer is refused even after Detach.
    if (!color) return E_POINTER;
    return owner_ ? owner_->GetColorByName(plugin, name, color) : E_UNEXPECTED;
}
