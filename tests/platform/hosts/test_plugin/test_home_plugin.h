#pragma once
// A home-screen plug-in that paints a known colour and records every call it receives.
#include <homeplugin/home_plugin.h>

#include <string>

struct TestPluginKind {
    const wchar_t* name;
    COLORREF color;
    int rows;
    bool rearm;  // arms its timer again at every timer event
};

// Creates a plug-in with one reference, or null when out of memory.
IHomePlugin* CreateTestHomePlugin(const TestPluginKind& kind);
