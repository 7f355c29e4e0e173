/*
 * PhonePluginBase holds the site, handle and height and implements the IHomePlugin methods.
 * PhonePlugin<K> adds the COM identity through comkit::Object and its interface map, and answers
 * Kind() with K. That value picks the text painted for each kind, so one class template serves
 * every home-screen plug-in.
 */
#pragma once
// The COM object of one phone plug-in: it paints its line in COLOR_HOMETEXT, is as high as
// its scheme element's "height" (20 without it) and takes no focus.
#include "phone_plugins.h"

#include <comkit/object.h>
#include <owners/raii.h>

class PhonePluginBase : public IHomePlugin {
public:
    HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override;
    HRESULT STDMETHODCALLTYPE GetSite(REFIID riid, void** out) override;
    HRESULT STDMETHODCALLTYPE Initialize(HomePluginHandle plugin, IXMLDOMNode* parameters,
                                         IXMLDOMNode* defaults) override;
    HRESULT STDMETHODCALLTYPE GetHeight(int* height) override;
    HRESULT STDMETHODCALLTYPE GetSelectability(BOOL* selectable) override;
    HRESULT STDMETHODCALLTYPE OnEvent(HomePluginEvent* event) override;

protected:
    // Protected, so the object is destroyed only through its COM owner class.
    virtual ~PhonePluginBase() = default;
    virtual PhonePluginKind Kind() const = 0;

private:
    void Paint(HDC dc, const RECT& rect);

    raii::ComPtr<HomePluginSite> site_;
    HomePluginHandle handle_ = 0;
    // Used until Initialize finds a valid "height".
    int height_ = 20;
};

template <PhonePluginKind K>
class PhonePlugin final : public comkit::Object<PhonePlugin<K>, PhonePluginBase> {
public:
    static const comkit::InterfaceEntry* InterfaceMap() {
        // Lists the two interfaces this object answers for.
        static const comkit::InterfaceEntry map[] = {
            COMKIT_INTERFACE(PhonePlugin, IHomePlugin),
            COMKIT_INTERFACE(PhonePlugin, IObjectWithSite),
            COMKIT_END_INTERFACES};
        return map;
    }

private:
    PhonePluginKind Kind() const override { return K; }
};
