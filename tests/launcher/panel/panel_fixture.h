#pragma once
// A launcher panel object on a recording view, created as the class factory would.
#include "home_panel_fixture.h"
#include "launcher_home.h"
#include "recording_view.h"

class PanelFixture : public HomePanelFixture<IMovarinLauncherHome> {
protected:
    void SetUp() override {
        auto owned = std::make_unique<RecordingView>();
        view = owned.get();
        Adopt(new MovarinLauncherHome(std::move(owned)));
    }

    RecordingView* view = nullptr;  // owned by the object
};
