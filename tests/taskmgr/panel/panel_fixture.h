#pragma once
// A task manager panel object on a recording model, created as the class factory would.
#include "home_panel_fixture.h"
#include "recording_model.h"
#include "task_manager_home.h"

class TaskPanelFixture : public HomePanelFixture<IMovarinTaskManagerHome2> {
protected:
    void SetUp() override {
        auto owned = std::make_unique<RecordingModel>();
        model = owned.get();
        Adopt(new MovarinTaskManagerHome(std::move(owned)));
    }

    LONG Period() {
        LONG period = -1;
        EXPECT_EQ(S_OK, home->GetTimerPeriod(0, &period));
        return period;
    }

    RecordingModel* model = nullptr;  // owned by the object
};
