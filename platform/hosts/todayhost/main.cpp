// todayhost: the stand-in Pocket PC Today screen. Hosts the enabled custom Today items of
// the registry, plays a script of key presses and taps, and writes what it shows to a PNG.
//   todayhost [--png FILE] [--script STEPS] [--run-ms N] [--size WxH]
// Exit codes: 0 done, 1 the PNG or the window could not be made, 2 bad command line, 3 a
// fault was raised during the run (the system may have caught it and gone on; it is named on
// standard error).
#include "host_run.h"
#include "today_items.h"
#include "today_screen_window.h"

#include <test_hooks/fault_watch.h>

#include <cstdio>

namespace {

void Warn(const std::wstring& text) { fwprintf(stderr, L"todayhost: %ls\n", text.c_str()); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
    faultwatch::Start();
    HostOptions options;
    if (!ParseHostCommandLine(argc, argv, L"todayhost", &options)) return 2;
    std::wstring error;

    // Items create their panel objects in the multithreaded apartment.
    raii::ComInit com(COINIT_MULTITHREADED);
    int result = 1;
    {
        TodayScreen screen(options.size);
        if (!screen.Create()) {
            Warn(L"cannot create the window");
            return 1;
        }
        for (auto& item : ReadTodayItems()) {
            if (!IsHostedItem(*item)) continue;
            if (!screen.AddItem(std::move(item), &error)) Warn(error);
        }
        screen.Show();
        result = RunHostScreen(screen, options);
        screen.Close();
    }
    return HostExitCode(L"todayhost", result);
}
