#pragma once
// The launcher panel on a home screen of 240 x 320 with its own view: the panel object is
// driven as the host drives it (paint and timer events through OnEvent, touches through
// OnMouseClick) on a clock the test moves itself.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "device_state/device_state.h"
#include "icon_row.h"
#include "launcher_home.h"
#include "memory_dib.h"
#include "platform_type.h"
#include "owners/raii.h"
#include "recording_site.h"
#include "registry_sandbox.h"
#include "test_hooks/tick_source.h"

namespace homescreen {

constexpr int kWidth = 240;
constexpr int kHeight = 320;
// 32-pixel icons with 8-pixel gaps: cells of 40, six to a row, eight rows on screen.
constexpr int kCell = 40;
constexpr wchar_t kSettingsPath[] = L"Software\\Movarin\\Launcher";

inline void SetOption(const wchar_t* name, DWORD value) {
    testreg::WriteDword(HKEY_CURRENT_USER, kSettingsPath, name, value);
}

// Programs each of a file of its own, or documents all of one type.
enum class Files { kPrograms, kDocuments };

inline void WriteItems(int count, Files files) {
    const std::wstring items = std::wstring(kSettingsPath) + L"\\default";
    testreg::DeleteTree(HKEY_CURRENT_USER, items.c_str());
    for (int i = 0; i < count; ++i) {
        const std::wstring key = items + L"\\" + std::to_wstring(i);
        const std::wstring n = std::to_wstring(i);
        const bool program = files == Files::kPrograms;
        testreg::WriteDword(HKEY_CURRENT_USER, key.c_str(), L"type", program ? 0 : 5);
        testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"file",
                             program ? L"\\Program Files\\App " + n + L"\\app" + n + L".exe"
                                     : L"\\My Documents\\Note " + n + L".txt");
        testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"title", L"Item " + n);
    }
    testreg::WriteDword(HKEY_CURRENT_USER, items.c_str(), L"cnt", DWORD(count));
}

// A Pocket PC whose touches are silent, rows of 32-pixel icons.
class HomeScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsPath);
        seams::SetTickSource([this] { return clock_; });
        device::WriteString(L"PlatformType", L"PocketPC");
        platform_type_internal::ResetCaches();
        for (const wchar_t* name : {L"Sound1", L"Sound2", L"Vibra1", L"Vibra2"}) SetOption(name, 0);
        SetOption(L"row1-IconSize", 32);
        SetOption(L"row1-GapX", 8);
        SetOption(L"row1-GapY", 8);
        SetOption(L"row1-Align", 0);
    }
    void TearDown() override {
        if (plugin_) plugin_->SetSite(nullptr);
        plugin_ = {};
        home_ = {};
        seams::SetTickSource({});
        device::DeleteValue(L"PlatformType");
        platform_type_internal::ResetCaches();
    }

    void MakePanel() {
        auto* object = new MovarinLauncherHome();
        object->AddRef();
        object->QueryInterface(__uuidof(IHomePlugin), plugin_.put_void());
        object->QueryInterface(__uuidof(IMovarinLauncherHome), home_.put_void());
        object->Release();
        ASSERT_TRUE(plugin_ && home_);
        site_.UseHomeColors();
        ASSERT_EQ(S_OK, plugin_->SetSite(&site_));
    }

    // The host's panel area: the panel's full height, of which the screen shows the top.
    RECT PanelRect() {
        int height = 0;
        plugin_->GetHeight(&height);
        return {0, 0, kWidth, height};
    }
    void Paint() {
        HomePluginEvent e = MakeHomePaintEvent(kHomeEventPaint, screen_.dc(), PanelRect(), TRUE);
        plugin_->OnEvent(&e);
    }
    // The timer ran out after `ms`; true when the panel asked to be repainted.
    bool Tick(DWORD ms) {
        clock_ += ms;
        const size_t before = site_.invalidates.size();
        HomePluginEvent e = MakeHomePluginEvent(kHomeEventTimer, PanelRect(), TRUE);
        plugin_->OnEvent(&e);
        return site_.invalidates.size() != before;
    }
    // The host's first events: a paint, the first timer event, which loads the items, and
    // the paint it asks for.
    void Start() {
        Paint();
        Tick(10);
        Paint();
    }
    void Touch(int x, int y, LONG action, DWORD after) {
        clock_ += after;
        LONG result = 0;
        home_->OnMouseClick(x, y, action, &result);
    }
    // A quick swipe to the left across the first row: the row scrolls on by momentum.
    void Fling() {
        Touch(220, 20, kMouseDown, 0);
        Touch(200, 20, kMouseMove, 20);
        Touch(20, 20, kMouseMove, 20);
        Touch(20, 20, kMouseUp, 20);
    }
    bool Animating() {
        return !site_.timers.empty() &&
               site_.timers.back() == MovarinLauncherHome::kAnimationPeriod;
    }

    DWORD clock_ = 500000;
    RecordingSite site_;
    raii::ComPtr<IHomePlugin> plugin_;
    raii::ComPtr<IMovarinLauncherHome> home_;
    MemoryDib screen_{kWidth, kHeight};
};

}  // namespace homescreen
