// A tap on the launcher panel of the home screen with the touch sounds on: the click goes to
// the device's sound call, as the dialer's does, with the file of the install folder.
#include <string>
#include <vector>

#include "device_state/device_section.h"
#include "home_screen_fixture.h"

namespace {

using namespace homescreen;

constexpr wchar_t kInstallKey[] = L"Software\\MovarinLauncher\\Launcher";
constexpr wchar_t kInstallFolder[] = L"\\Program Files\\Movarin";

class HomeScreenTapTest : public HomeScreenTest {};

TEST_F(HomeScreenTapTest, AFirstTapClicksThroughTheDevicesSoundCall) {
    testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"InstallFolder", kInstallFolder);
    // With the tap-again rule on, a first tap gives its feedback and starts nothing.
    SetOption(L"DoubleClick", 1);
    SetOption(L"Lines", 1);
    WriteItems(20, Files::kDocuments);
    const std::wstring click = std::wstring(kInstallFolder) + L"\\Click.wav 22002";
    struct Case {
        DWORD sound;
        std::vector<std::wstring> played;
    };
    for (const Case& c : {Case{1, {click}}, Case{0, {}}}) {
        SCOPED_TRACE(testing::Message() << "Sound1 " << c.sound);
        SetOption(L"Sound1", c.sound);
        plugin_ = {};
        home_ = {};
        MakePanel();
        Start();
        device::Section sound(L"Sound");
        sound.Clear();
        // The middle of the first item of the row.
        Touch(kCell / 2, kCell / 2, kMouseDown, 0);
        Touch(kCell / 2, kCell / 2, kMouseUp, 50);
        EXPECT_EQ(c.played, sound.ReadLog(L"Played"));
    }
}

}  // namespace
