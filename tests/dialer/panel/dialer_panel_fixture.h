#pragma once
// A dialer panel object made as the class factory makes it, over the dialer's fixture (its
// registry, clock and recorded program starts), with a recording host environment, and the
// dialogs and the contact chooser answered by the test.
#include "contact_chooser.h"
#include "dialer_fixture.h"
#include "dialer_home.h"
#include "dialog_entry.h"
#include "owners/raii.h"
#include "recording_site.h"

class DialerPanelTest : public DialerTest {
protected:
    void SetUp() override {
        DialerTest::SetUp();
        object_ = new MovarinDialerHome();
        object_->AddRef();
        ASSERT_EQ(S_OK, object_->QueryInterface(__uuidof(IHomePlugin), plugin.put_void()));
        ASSERT_EQ(S_OK, object_->QueryInterface(__uuidof(IMovarinDialerHome), home.put_void()));
        object_->Release();
        site.colors = {{L"COLOR_HOMETEXT", RGB(1, 2, 3)},
                       {L"COLOR_HOMEHIGHLIGHT", RGB(40, 50, 60)},
                       {L"COLOR_HOMERULE", RGB(7, 8, 9)},
                       {L"COLOR_HOMEHIGHLIGHTTEXT", RGB(200, 201, 202)}};
        // Every dialog request is recorded; none opens.
        SetDialerDialogHook([this](DialerDialog dialog, SpeedDialGrid&, ContactEntry*) {
            dialogs.push_back(dialog);
            return 0;
        });
    }
    void TearDown() override {
        SetDialerDialogHook({});
        SetChooseContactHook({});
        if (plugin) plugin->SetSite(nullptr);
        plugin.reset();
        home.reset();
        object_ = nullptr;
        DialerTest::TearDown();
    }

    SpeedDialGrid& Grid() { return object_->Grid(); }
    void UseSite() { ASSERT_EQ(S_OK, plugin->SetSite(&site)); }
    HRESULT Send(DWORD code, DWORD data = 0, BOOL selected = FALSE) {
        HomePluginEvent e = MakeHomePluginEvent(code, RECT{0, 0, 240, 150}, selected);
        e.data = data;
        return plugin->OnEvent(&e);
    }
    HRESULT PaintInto(HDC dc, BOOL selected, const RECT& rect = RECT{0, 0, 240, 150}) {
        HomePluginEvent e = MakeHomePaintEvent(kHomeEventPaint, dc, rect, selected);
        return plugin->OnEvent(&e);
    }
    HRESULT Click(int x, int y, UINT action) {
        LONG result = 77;
        const HRESULT hr = home->OnMouseClick(x, y, LONG(action), &result);
        EXPECT_EQ(0, result);
        return hr;
    }
    // Rows 1..n of `iconSize` cells with gaps of 4, laid out from the left.
    void SetRows(int n, int iconSize, int gapY = 4) {
        for (int row = 1; row <= n; ++row) {
            const std::wstring r = L"row" + std::to_wstring(row);
            SetOption((r + L"-IconSize").c_str(), DWORD(iconSize));
            SetOption((r + L"-GapX").c_str(), 4);
            SetOption((r + L"-GapY").c_str(), DWORD(gapY));
            SetOption((r + L"-Align").c_str(), 2);
        }
    }

    RecordingSite site;
    raii::ComPtr<IHomePlugin> plugin;
    raii::ComPtr<IMovarinDialerHome> home;
    std::vector<DialerDialog> dialogs;

private:
    MovarinDialerHome* object_ = nullptr;  // owned by the interface pointers
};
