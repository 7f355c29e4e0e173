#pragma once
// What the fixtures of a panel object share: the object's interfaces taken as the class factory
// hands them out, a recording host environment that answers the home colours, and the host's
// events for a panel of 240 x 60. `Home` is the panel's own dual interface.
#include <gtest/gtest.h>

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

    RecordingSite site;
    raii::ComPtr<IHomePlugin> plugin;
    raii::ComPtr<Home> home;
    raii::ComPtr<IPersistStream> persist;
};
