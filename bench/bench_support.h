#pragma once
// What the benchmarks share: the verdict on a goal and the floors that their figures are
// ratios to, each measured in the same run (one AlphaBlend of the whole panel, one walk of a
// process snapshot, one registry read).
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "pixel_surface.h"
#include "registry_calls.h"
#include "stopwatch.h"

// What a host fills its window with before the panels paint, as a DIB pixel.
constexpr DWORD kHostBackground = 0x00102030;

inline const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

// Microseconds spent inside the kept registry calls `calls`, leaving out those from index
// `skipFrom` up to `skipTo`. Under Wine a registry call is a round trip to the server, whose
// time swings with the server's load, most of all right after a long run of such calls: a
// figure of the code's own work is taken outside them, and the calls are judged by number.
double MicrosInCalls(const std::vector<RegistryCallCount::Call>& calls, size_t skipFrom = 0,
                     size_t skipTo = 0);

// One AlphaBlend of a panel-sized picture with per-pixel alpha onto the host's background.
// The picture holds premultiplied pixels of every alpha, so that no pixel takes a shortcut.
class ReferenceBlend {
public:
    // Draws all of `source` over `target`, both `width` x `height`, with per-pixel alpha,
    // through the entry that the measured code uses.
    using Blend = std::function<BOOL(HDC target, HDC source, int width, int height)>;

    ReferenceBlend(int width, int height, Blend blend);
    void Run(int count, Stopwatch& watch);

private:
    PixelSurface source_, target_;
    Blend blend_;
};

// Reads of "cfgid" on the open settings key at `path` of HKEY_CURRENT_USER: the least a timer
// event does to notice a save by another process.
void CounterReads(const wchar_t* path, int count, Stopwatch& watch);

// Paints and other queued work of a dialog, done outside the measured stretches.
void SettleDialog(HWND dialog);

// Walks of a tool help snapshot of the processes (without their heaps).
void SnapshotWalks(int count, Stopwatch& watch);

// Writes values under the key at `path` of HKEY_CURRENT_USER, creating it, as the settings
// dialogs store them.
class SettingsWriter {
public:
    explicit SettingsWriter(std::wstring path) : path_(std::move(path)) {}
    void Dword(const std::wstring& name, DWORD value) const;
    void String(const std::wstring& name, const std::wstring& text) const;
    // Row `row` (from 1) of `iconSize`-pixel cells `gap` pixels apart, aligned left.
    void RowLayout(int row, DWORD iconSize, DWORD gap) const;

private:
    std::wstring path_;
};
