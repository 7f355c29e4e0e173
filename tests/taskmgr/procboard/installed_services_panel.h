#pragma once
// The panel object on the task manager's own model over the task services as installed
// (Procwatch.dll beside the test, registered by regsvr32), painted at its full height into a
// screen of the test's own, as the home screen paints it after an invalidation.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "home_panel_fixture.h"
#include "memory_dib.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "running_program.h"
#include "task_manager_home.h"
#include "child_process.h"

// The stand-in programs' icon, a square of one colour.
constexpr COLORREF kStandInProgramIcon = RGB(0x2A, 0x7F, 0x3E);

class InstalledServicesPanel : public HomePanelFixture<IMovarinTaskManagerHome2> {
protected:
    void SetUp() override {
        std::wstring line = L"regsvr32.exe /s \"" + testprog::BesideTest(L"Procwatch.dll") + L"\"";
        STARTUPINFOW startup = {sizeof(startup)};
        PROCESS_INFORMATION info = {};
        ASSERT_TRUE(StartProcess(nullptr, &line[0], FALSE, &startup, &info));
        raii::UniqueHandle process(info.hProcess), thread(info.hThread);
        WaitForSingleObject(process.get(), 60000);
        CLSID clsid{};
        ASSERT_TRUE(SUCCEEDED(CLSIDFromProgID(L"Procwatch.MTaskService", &clsid)));
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
    }
    void TearDown() override {
        HomePanelFixture::TearDown();
        plugin.reset();
        home.reset();
        persist.reset();
    }

    // The screen cleared and a paint event for the panel at its full height.
    HomePluginEvent FullPaintEvent() {
        int height = 0;
        plugin->GetHeight(&height);
        screen_.Fill(RGB(0xF0, 0xE8, 0xD0));
        return MakeHomePaintEvent(kHomeEventPaint, screen_.dc(),
                                  RECT{0, 0, 240, std::min(height, screen_.height())}, FALSE);
    }
    void PaintAll() {
        HomePluginEvent e = FullPaintEvent();
        plugin->OnEvent(&e);
    }
    // Pixels of the stand-in programs' icons that the last paint left.
    int IconPixels() const {
        int pixels = 0;
        for (int y = 0; y < screen_.height(); ++y)
            for (int x = 0; x < screen_.width(); ++x)
                pixels += screen_.At(x, y) == kStandInProgramIcon;
        return pixels;
    }

    // Another meter holds the device's meter event, so that no spinner takes a processor.
    raii::UniqueHandle otherMeter_{CreateEventW(nullptr, FALSE, FALSE, L"CpuLoadEvent")};
    raii::ComInit com_{COINIT_MULTITHREADED};
    MemoryDib screen_{240, 1200};
};
