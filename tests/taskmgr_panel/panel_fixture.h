/*
 * Builds a MovarinTaskManagerHome around a RecordingModel that the test inspects through a raw
 * pointer, and holds the panel through three of its interfaces. Helpers send it events and paints
 * over a fixed 240 by 60 rectangle and read its timer period. The site's colours are set in SetUp,
 * but the panel only gets the site when a test calls UseSite.
 */
#pragma once
// A task manager panel object on a recording model, created as the class factory would.
#include <gtest/gtest.h>

#include "raii.h"
#include "recording_model.h"
#include "recording_site.h"
#include "task_manager_home.h"

class TaskPanelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<RecordingModel>();
        model = owned.get();
        // The temporary AddRef keeps the object alive across the queries; after Release the three
        // ComPtrs alone hold it.
        auto* object = new MovarinTaskManagerHome(std::move(owned));
        object->AddRef();
        ASSERT_EQ(S_OK, object->QueryInterface(__uuidof(IHomePlugin), plugin.put_void()));
        ASSERT_EQ(S_OK, object->QueryInterface(__uuidof(IMovarinTaskManagerHome2), home.put_void()));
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
    HRESULT PaintInto(HDC dc, BOOL selected) {
        HomePluginEvent e = MakeHomePaintEvent(kHomeEventPaint, dc, RECT{0, 0, 240, 60}, selected);
        return plugin->OnEvent(&e);
    }
    // The value stays -1 if GetTimerPeriod does not write it.
    LONG Period() {
        LONG period = -1;
        EXPECT_EQ(S_OK, home->GetTimerPeriod(0, &period));
        return period;
    }

    RecordingModel* model = nullptr;  // owned by the object
    RecordingSite site;
    raii::ComPtr<IHomePlugin> plugin;
    raii::ComPtr<IMovarinTaskManagerHome2> home;
    raii::ComPtr<IPersistStream> persist;
};
