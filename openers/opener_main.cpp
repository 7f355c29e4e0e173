// The details opener: one program built four times, once per target. The compile definition
// OPENER_TILERUN, OPENER_CALLRUN, OPENER_PROCRUN or OPENER_FRAMERUN picks the build's row and
// the target's interface, declared by the target's own type library.
#include <windows.h>

#include <type_traits>

#include "ce_calls/device_command_line.h"
#include "opener_run.h"

#if defined(OPENER_TILERUN)
#include "tilegrid_idl.h"
using TargetInterface = IMovarinLauncherHome;
constexpr OpenerTarget kTarget = OpenerTarget::Launcher;
#elif defined(OPENER_CALLRUN)
#include "callboard_idl.h"
using TargetInterface = IMovarinDialerHome;
constexpr OpenerTarget kTarget = OpenerTarget::Dialer;
#elif defined(OPENER_PROCRUN)
#include "procboard_idl.h"
using TargetInterface = IMovarinTaskManagerHome2;
constexpr OpenerTarget kTarget = OpenerTarget::TaskManager;
#elif defined(OPENER_FRAMERUN)
#include "homeframe_idl.h"
using TargetInterface = IHomeframeHome;
constexpr OpenerTarget kTarget = OpenerTarget::Desktop;
#else
#error "define the opener's target"
#endif

namespace {

// The type of DoDetails's third argument (lRet), which the opener does not read.
template <typename Class, typename Result, typename First, typename Second, typename Third>
Third ThirdArgumentOf(Result (Class::*)(First, Second, Third));

template <typename Target>
HRESULT CallDoDetails(IUnknown* object, LONG window, LONG mode) {
    using ResultArgument = decltype(ThirdArgumentOf(&Target::DoDetails));
    auto* target = static_cast<Target*>(object);
    if constexpr (std::is_pointer_v<ResultArgument>) {
        LONG ignored = 0;
        return target->DoDetails(window, mode, &ignored);
    } else {
        return target->DoDetails(window, mode, 0);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const PanelCall call = {&__uuidof(TargetInterface), &CallDoDetails<TargetInterface>};
    return RunOpener(OpenerBuildOf(kTarget), OwnDeviceCommandLine(), call);
}
