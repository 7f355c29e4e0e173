// homehost: the stand-in Smartphone home screen. Shows the plug-ins of the active home
// scheme, plays a script of key presses and taps, and writes what it shows to a PNG file.
//   homehost [--png FILE] [--script STEPS] [--run-ms N] [--size WxH]
// Exit codes: 0 done, 1 the PNG or the window could not be made, 2 bad command line, 3 a
// fault was raised during the run (the system may have caught it and gone on; it is named on
// standard error).
#include "home_screen.h"
#include "host_run.h"
#include "scheme_reader.h"

#include <test_hooks/fault_watch.h>

#include <cstdio>

namespace {

void Warn(const std::wstring& text) { fwprintf(stderr, L"homehost: %ls\n", text.c_str()); }

// Creates every plug-in of the scheme and adds the ones that come up; a plug-in that
// cannot be created is left out and reported.
void LoadPlugins(const HomeScheme& scheme, HomeScreen& screen) {
    for (const std::wstring& bad : scheme.skipped) Warn(L"plug-in without a usable clsid: '" + bad + L"'");
    for (const SchemePlugin& entry : scheme.plugins) {
        raii::ComPtr<IHomePlugin> plugin;
        // The panels' classes are registered "Free": they live in this (multithreaded) apartment.
        HRESULT hr = CoCreateInstance(entry.clsid, nullptr, CLSCTX_INPROC_SERVER,
                                      __uuidof(IHomePlugin), plugin.put_void());
        if (FAILED(hr)) {
            wchar_t code[16];
            swprintf(code, 16, L"%08lX", static_cast<unsigned long>(hr));
            Warn(L"plug-in " + entry.clsidText + L" not created, error " + code);
            continue;
        }
        screen.AddPlugin(plugin.get(), entry.node.get(), scheme.defaults.get());
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    faultwatch::Start();
    HostOptions options;
    if (!ParseHostCommandLine(argc, argv, L"homehost", &options)) return 2;
    std::wstring error;

    raii::ComInit com(COINIT_MULTITHREADED);
    int result = 1;
    {
        HomeScheme scheme;
        const std::wstring path = ActiveSchemePath();
        if (!LoadHomeScheme(path, &scheme, &error)) Warn(error);

        HomeScreen screen(options.size);
        if (!screen.Create()) {
            Warn(L"cannot create the window");
            return 1;
        }
        LoadPlugins(scheme, screen);
        screen.Show();
        result = RunHostScreen(screen, options);
        screen.Close();
    }
    return HostExitCode(L"homehost", result);
}
