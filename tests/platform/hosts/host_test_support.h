#pragma once
// Running a stand-in screen from a test and reading back what it showed and what the test
// plug-in received.
#include <png_writer.h>

#include <string>

namespace hosttest {

// The folder of the test program, where the hosts and the test plug-in are built.
std::wstring BinDir();
// A fresh file path in the prefix's temporary folder.
std::wstring TempPath(const wchar_t* name);

// Runs bin\<program> with the arguments and waits for it (20 s at most); its exit code, or
// ~0u when it could not be started or did not end. `output` takes what it printed.
DWORD RunProgram(const wchar_t* program, const std::wstring& arguments, std::string* output = nullptr);

// Reads a PNG as the hosts write it: 8-bit RGB, no interlace (any row filter).
bool ReadPng(const std::wstring& path, PixelBuffer* image);
COLORREF PixelAt(const PixelBuffer& image, int x, int y);

// The prefix's programs started from now on run on a phone of `dpi`: the device's "Display"
// and the density Wine gives their fonts, as the main job sets them. SetPhoneScreen gives the
// phone a screen of `width` x `height` pixels too.
void SetPhoneDensity(DWORD dpi);
void SetPhoneScreen(int width, int height, DWORD dpi);

// Registers the test plug-in's classes as in-process servers ("Free" threading).
void RegisterTestPlugin();
// What the test plug-in recorded under a name, and its timer count; ClearLog forgets all.
std::wstring PluginLog(const wchar_t* name);
DWORD PluginTimers(const wchar_t* name);
void ClearLog();


}  // namespace hosttest
