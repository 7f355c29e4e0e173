// The Tilegrid library let go by its host while a radio switch it started still runs: the
// release does not wait for the switch, and the library stays loaded, held by the switch's
// thread, until the switch has ended, however soon the host unloads it.
#include <windows.h>

#include <gtest/gtest.h>

#include "device/ce_telephony.h"
#include "device/registry_places.h"
#include "device_state/device_section.h"
#include "host_test_support.h"
#include "launcher_test_items.h"
#include "memory_dib.h"
#include "owners/raii.h"
#include "recording_site.h"
#include "registry_sandbox.h"

namespace {

// The class asked of the library's own DllGetClassObject; the factory returns S_OK only for the
// class it serves.
constexpr CLSID kLauncherClass = {0x94359AE7, 0x2C69, 0x4099,
                                  {0x96, 0x64, 0xAF, 0xE6, 0x5A, 0x19, 0x7A, 0xB0}};
using DllGetClassObjectFn = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
using DllCanUnloadNowFn = HRESULT(WINAPI*)();

// GetModuleHandleW adds no reference, so polling this never keeps the library loaded by itself.
bool Loaded() { return GetModuleHandleW(L"Tilegrid.dll") != nullptr; }

TEST(TilegridLibrary, ARadioSwitchStillRunningHoldsTheLibraryNotTheHost) {
    raii::ComInit com(COINIT_MULTITHREADED);
    const device::Section telephony(L"Telephony");
    telephony.Clear();
    telephony.WriteDword(L"RadioSupport", LINERADIOSUPPORT_ON);
    telephony.WriteDword(L"SwitchDelayMs", 3000);
    testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kPhoneStateKey, L"Status", 0x20);
    SilenceLauncherFeedback();
    WriteLauncherItems(1, [](const std::wstring& key, int) {
        testreg::WriteDword(HKEY_CURRENT_USER, key.c_str(), L"type", 33);  // the GSM radio
        testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"title", L"Phone");
    });

    // Loaded directly rather than through COM, so the one FreeLibrary below drops the only
    // reference the test holds.
    HMODULE module = LoadLibraryW((hosttest::BinDir() + L"Tilegrid.dll").c_str());
    ASSERT_TRUE(module);
    auto getClassObject =
        reinterpret_cast<DllGetClassObjectFn>(GetProcAddress(module, "DllGetClassObject"));
    auto canUnloadNow =
        reinterpret_cast<DllCanUnloadNowFn>(GetProcAddress(module, "DllCanUnloadNow"));
    ASSERT_TRUE(getClassObject && canUnloadNow);
    RecordingSite site;
    DWORD released = 0;
    {
        raii::ComPtr<IClassFactory> factory;
        ASSERT_EQ(S_OK, getClassObject(kLauncherClass, IID_IClassFactory, factory.put_void()));
        raii::ComPtr<IHomePlugin> plugin;
        ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, __uuidof(IHomePlugin),
                                                plugin.put_void()));
        // The factory is let go at once, leaving the plugin as the only object the test holds.
        factory = {};
        ASSERT_EQ(S_OK, plugin->SetSite(&site));
        MemoryDib dib(240, 80, RGB(255, 255, 255));
        const RECT rect = {0, 0, 240, 80};
        HomePluginEvent paint = MakeHomePaintEvent(kHomeEventPaint, dib.dc(), rect, TRUE);
        plugin->OnEvent(&paint);
        HomePluginEvent timer = MakeHomePluginEvent(kHomeEventTimer, rect, TRUE);
        plugin->OnEvent(&timer);
        HomePluginEvent action = MakeHomePluginEvent(kHomeEventAction, rect, TRUE);
        plugin->OnEvent(&action);  // the radio is switched off
        Sleep(300);                // well inside the switch
        const DWORD start = GetTickCount();
        // Both the site's removal and the last release are timed, so a wait in either one shows in
        // `released`.
        plugin->SetSite(nullptr);
        plugin = {};
        released = GetTickCount() - start;
    }
    EXPECT_LT(released, 1000u) << "the host waited for the switch";
    // The library answers S_OK while the switch still runs, so whatever keeps it loaded afterwards
    // is not an object the host holds.
    EXPECT_EQ(S_OK, canUnloadNow());
    FreeLibrary(module);
    EXPECT_TRUE(Loaded()) << "held by the switch";
    // Up to 1000 polls of 10 ms, 10 s in all, well past the 3 s switch, so a slow machine still
    // sees the unload.
    for (int i = 0; i < 1000 && Loaded(); ++i) Sleep(10);
    EXPECT_FALSE(Loaded()) << "let go when the switch ended";
    // The default 9 makes a missing value fail; the minimum state shows that the switch ran to its
    // end after the library was let go.
    EXPECT_EQ(DWORD(LINEEQUIPSTATE_MINIMUM), telephony.ReadDword(L"EquipmentState", 9));
}

}  // namespace
