#pragma once
// What the fixtures of a panel object share: the object's interfaces taken as the class factory
// hands them out, a recording host environment that answers the home colours, and the host's
// events for a panel of 240 x 60. `Home` is the panel's own dual interface.
#include <gtest/gtest.h>

#include <vector>

#include "owners/raii.h"
#include "recording_site.h"

template <class Home>
class HomePanelFixture : public ::testing::Test {
protected:
    // `object` is new, with no reference yet; the interface pointers then own it.
    template <class Panel>
    void Adopt(Panel* object) {
        object->AddRef();
        ASSERT_EQ(S_OK, object->QueryInterface(__uuidof(IHomePlugin), plugin.put_void()));
        ASSERT_EQ(S_OK, object->QueryInterface(__uuidof(Home), home.put_void()));
        ASSERT_EQ(S_OK, object->QueryInterface(__uuidof(IPersistStream), persist.put_void()));
        object->Release();
        site.colors = {{L"COLOR_HOMETEXT", RGB(1, 2, 3)},
                       {L"COLOR_HOMEHIGHLIGHT", RGB(40, 50, 60)},
                       {L"COLOR_HOMERULE", RGB(7, 8, 9)},
                       {L"COLOR_HOMEHIGHLIGHTTEXT", RGB(200, 201, 202)}};
    }
    void TearDown() override {
        if (plugin) plugin->SetSite(nullptr);
    }

    void UseSite() { ASSERT_EQ(S_OK, plugin->SetSite(&site)); }
    HRESULT Send(DWORD code, DWORD data = 0, BOOL selected = FALSE) {
        HomePluginEvent e = MakeHomePluginEvent(code, RECT{0, 0, 240, 60}, selected);
        e.data = data;
        return plugin->OnEvent(&e);
    }
    HRESULT PaintInto(HDC dc, BOOL selected, DWORD code = kHomeEventPaint) {
        HomePluginEvent e = MakeHomePaintEvent(code, dc, RECT{0, 0, 240, 60}, selected);
        return plugin->OnEvent(&e);
    }

    struct InterfaceCase {
        const wchar_t* name;
        IID iid;
        bool answered;
    };
    // The panel's interface map: each of `cases` answered or refused, every answer the same
    // object; error information for the panel's own interface and not the host's; `clsid` the
    // class it persists as.
    void ExpectInterfaceMap(const std::vector<InterfaceCase>& cases, REFCLSID clsid) {
        raii::ComPtr<IUnknown> identity;
        ASSERT_EQ(S_OK, home->QueryInterface(IID_IUnknown, identity.put_void()));
        for (const InterfaceCase& c : cases) {
            SCOPED_TRACE(c.name);
            void* out = reinterpret_cast<void*>(1);
            const HRESULT hr = plugin->QueryInterface(c.iid, &out);
            if (c.answered) {
                ASSERT_EQ(S_OK, hr);
                ASSERT_NE(nullptr, out);
                raii::ComPtr<IUnknown> again;
                static_cast<IUnknown*>(out)->QueryInterface(IID_IUnknown, again.put_void());
                EXPECT_EQ(identity.get(), again.get());
                static_cast<IUnknown*>(out)->Release();
            } else {
                EXPECT_EQ(E_NOINTERFACE, hr);
                EXPECT_EQ(nullptr, out);
            }
        }
        raii::ComPtr<ISupportErrorInfo> errorInfo;
        ASSERT_EQ(S_OK, home->QueryInterface(IID_ISupportErrorInfo, errorInfo.put_void()));
        EXPECT_EQ(S_OK, errorInfo->InterfaceSupportsErrorInfo(__uuidof(Home)));
        EXPECT_EQ(S_FALSE, errorInfo->InterfaceSupportsErrorInfo(__uuidof(IHomePlugin)));
        CLSID persisted{};
        ASSERT_EQ(S_OK, persist->GetClassID(&persisted));
        EXPECT_TRUE(IsEqualCLSID(clsid, persisted));
    }
    // The dispatch id of each method of `names` is the one at its place in `ids`.
    template <size_t N>
    void ExpectDispatchIds(const wchar_t* const (&names)[N], const DISPID (&ids)[N]) {
        raii::ComPtr<IDispatch> dispatch;
        ASSERT_EQ(S_OK, home->QueryInterface(IID_IDispatch, dispatch.put_void()));
        for (size_t i = 0; i < N; ++i) {
            SCOPED_TRACE(names[i]);
            LPOLESTR name = const_cast<LPOLESTR>(names[i]);
            DISPID id = 0;
            ASSERT_EQ(S_OK, dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id));
            EXPECT_EQ(ids[i], id);
        }
    }

    RecordingSite site;
    raii::ComPtr<IHomePlugin> plugin;
    raii::ComPtr<Home> home;
    raii::ComPtr<IPersistStream> persist;
};
