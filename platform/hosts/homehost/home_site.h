#pragma once
// The HomePluginSite object that the home screen hands to every plug-in. It forwards to the
// screen while the screen lives; after Detach every call answers E_UNEXPECTED, since a
// plug-in may hold the site longer than the screen.
#include <homeplugin/home_plugin.h>
#include <owners/ref_counted.h>

class HomeSiteOwner {
public:
    virtual HRESULT InvalidatePlugin(HomePluginHandle plugin, BOOL erase) = 0;
    virtual HRESULT SetPluginTimer(HomePluginHandle plugin, DWORD periodMs) = 0;
    virtual HRESULT GetColorByName(HomePluginHandle plugin, const wchar_t* name, COLORREF* color) = 0;

protected:
    ~HomeSiteOwner() = default;
};

class HomeSite final : public comkit::RefCounted<HomePluginSite> {
public:
    // Created with one reference, which the caller owns.
    static HomeSite* Create(HomeSiteOwner* owner);
    void Detach() { owner_ = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
    HRESULT STDMETHODCALLTYPE InvalidatePlugin(HomePluginHandle plugin, BOOL erase) override;
    HRESULT STDMETHODCALLTYPE SetPluginTimer(HomePluginHandle plugin, DWORD periodMs) override;
    HRESULT STDMETHODCALLTYPE GetColorByName(HomePluginHandle plugin, const wchar_t* name,
                                             COLORREF* color) override;

private:
    explicit HomeSite(HomeSiteOwner* owner) : owner_(owner) {}
    ~HomeSite() override = default;

    HomeSiteOwner* owner_;
};
