/*
 * Holds one row per opener build and returns the row for a target.
 */
#include "opener_builds.h"

namespace {

// Rows are indexed by OpenerTarget's value, so their order must match the enum's: Launcher,
// Dialer, TaskManager, Desktop. An empty word slot has a null word, which FindWord skips.
const OpenerBuild kBuilds[] = {
    {OpenerTarget::Launcher,
     ExaminedText::EveryArgument,
     {{L"about", kDetailsAbout}, {L"global", kDetailsGlobal}, {L"test", kDetailsTest}},
     false,
     DesktopOffer::UnlessTest,
     L"tilerun.exe",
     L"Tilegrid.MovarinLauncherHome",
     L"MovarinLauncher",
     L"Movarin Launcher"},
    {OpenerTarget::Dialer,
     ExaminedText::FirstArgument,
     {{L"about", kDetailsAbout}, {L"global", kDetailsGlobal}, {}},
     true,
     DesktopOffer::Always,
     L"callrun.exe",
     L"Callboard.MovarinDialerHome",
     L"MovarinDialer",
     L"Movarin Dialer"},
    {OpenerTarget::TaskManager,
     ExaminedText::WholeLine,
     {{L"about", kDetailsAbout}, {L"global", kDetailsGlobal}, {}},
     false,
     DesktopOffer::Always,
     L"procrun.exe",
     L"Procboard.MovarinTaskManagerHome",
     L"MovarinTaskManager",
     L"Movarin Manager"},
    // Framerun is what the desktop hands requests over to, so it never offers its own.
    {OpenerTarget::Desktop,
     ExaminedText::FirstArgument,
     {{L"about", kDetailsAbout}, {}, {}},
     true,
     DesktopOffer::Never,
     nullptr,
     kDesktopProgId,
     L"MovarinHome",
     L"Movarin Desktop"},
};

}  // namespace

const OpenerBuild& OpenerBuildOf(OpenerTarget target) {
    // The enum value is the row's index: Dialer, value 1, gives the callrun.exe row.
    return kBuilds[static_cast<int>(target)];
}
