/*
 * Implements the shared benchmark helpers. Each timed loop starts and stops the caller's Stopwatch
 * around only the measured call, so setup such as refilling the target, opening the key or pumping
 * messages stays outside the timing. ReferenceBlend fills its source once; each Run resets the
 * target before one blend. SettingsWriter stores its values through testreg under
 * HKEY_CURRENT_USER.
 */
#include "bench_support.h"

#include <tlhelp32.h>

#include "owners/raii.h"
#include "registry_sandbox.h"

namespace {
constexpr DWORD kSnapshotWithoutHeaps = 0x40000000;
}  // namespace

ReferenceBlend::ReferenceBlend(int width, int height, Blend blend)
    : source_(width, height), target_(width, height), blend_(std::move(blend)) {
    // Finishes pending GDI work before the DIB's bits are written directly.
    GdiFlush();
    for (int i = 0; i < width * height; ++i) {
        // Alpha cycles through i*7 mod 256, and every channel is at most alpha, so pixels stay
        // premultiplied: i=40 gives alpha 24 and channels 18, 9 and 6.
        const DWORD alpha = DWORD(i * 7) & 0xFF;
        const DWORD value = alpha * 3 / 4;
        source_.bits()[i] = alpha << 24 | value << 16 | (value / 2) << 8 | value / 3;
    }
}

void ReferenceBlend::Run(int count, Stopwatch& watch) {
    for (int i = 0; i < count; ++i) {
        target_.FillPixels(kHostBackground);
        watch.Start();
        blend_(target_.dc(), source_.dc(), target_.width(), target_.height());
        // Flushing inside the stretch makes batched GDI work count before Stop.
        GdiFlush();
        watch.Stop();
    }
}

void CounterReads(const wchar_t* path, int count, Stopwatch& watch) {
    HKEY raw = nullptr;
    // If the key cannot be opened, nothing is timed and the watch gets no runs.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &raw) != ERROR_SUCCESS) return;
    raii::UniqueHKey key(raw);
    for (int i = 0; i < count; ++i) {
        DWORD type = 0, value = 0, size = sizeof(value);
        watch.Start();
        RegQueryValueExW(raw, L"cfgid", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
        watch.Stop();
    }
}

void SettleDialog(HWND dialog) {
    UpdateWindow(dialog);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void SnapshotWalks(int count, Stopwatch& watch) {
    for (int i = 0; i < count; ++i) {
        watch.Start();
        raii::UniqueHandle snapshot(
            CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS | kSnapshotWithoutHeaps, 0));
        PROCESSENTRY32W entry = {};
        entry.dwSize = sizeof(entry);
        if (Process32FirstW(snapshot.get(), &entry))
            while (Process32NextW(snapshot.get(), &entry)) {
            }
        // Closing the snapshot is done before Stop, so its cost is timed.
        snapshot.reset();
        watch.Stop();
    }
}

void SettingsWriter::Dword(const std::wstring& name, DWORD value) const {
    testreg::WriteDword(HKEY_CURRENT_USER, path_.c_str(), name.c_str(), value);
}

void SettingsWriter::String(const std::wstring& name, const std::wstring& text) const {
    testreg::WriteString(HKEY_CURRENT_USER, path_.c_str(), name.c_str(), text);
}

void SettingsWriter::RowLayout(int row, DWORD iconSize, DWORD gap) const {
    // Row 2 gives names such as "row2-IconSize".
    const std::wstring prefix = L"row" + std::to_wstring(row) + L"-";
    Dword(prefix + L"IconSize", iconSize);
    Dword(prefix + L"GapX", gap);
    Dword(prefix + L"GapY", gap);
    Dword(prefix + L"Align", 0);
}

double MicrosInCalls(const std::vector<RegistryCallCount::Call>& calls, size_t skipFrom,
                     size_t skipTo) {
    LONGLONG ticks = 0;
    for (size_t i = 0; i < calls.size(); ++i)
        if (i < skipFrom || i >= skipTo) ticks += calls[i].end - calls[i].start;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    // 10,000 ticks at 10 MHz give 1,000 microseconds.
    return double(ticks) * 1e6 / double(frequency.QuadPart);
}
