#pragma once
// The phone's own home-screen plug-ins that its home scheme names: the clock, the upcoming
// appointments, the messages and the profile. Each shows one line of text and takes no focus.
#include <homeplugin/home_plugin.h>

#include <string>

enum class PhonePluginKind { Clock, Upcoming, Messages, Profile };

// The line a plug-in of `kind` shows now.
std::wstring PhonePluginText(PhonePluginKind kind);
