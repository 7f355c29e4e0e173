// The stand-in device's logs keep the last few hundred entries, however many events a long run
// brings: a key press, a vibration or a sound each add one and give up the oldest.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "device/ce_power.h"
#include "device/ce_sound.h"
#include "device_state/device_section.h"
#include "device_state/device_state.h"
#include "owners/raii.h"
#include "text/text_format.h"

namespace {

// The values the log's key holds, of any name.
DWORD ValuesOf(const device::Section& section, const wchar_t* log) {
    raii::UniqueHKey key;
    DWORD count = 0;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, (section.Path() + L"\\" + log).c_str(), 0, KEY_READ,
                      key.put()) != ERROR_SUCCESS ||
        RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                         nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return 0;
    return count;
}

TEST(StandInLogs, EveryLogKeepsItsLastEntriesInOrder) {
    const struct {
        const char* what;
        const wchar_t* section;
        const wchar_t* log;
        std::function<void(int)> event;
        std::function<std::wstring(int)> entry;
    } logs[] = {
        {"keys", L"Keys", L"Events",
         [](int i) { CeKeybdEvent(static_cast<BYTE>(i % 200 + 1), 0, 4, 0); },
         [](int i) { return FormatText(L"%02X 4", i % 200 + 1); }},
        {"vibration", L"Vibrate", L"Events", [](int i) { Vibrate(0, nullptr, TRUE, i); },
         [](int i) { return FormatText(L"0 1 %d", i); }},
        {"sounds", L"Sound", L"Played",
         [](int i) { CePlaySound(std::to_wstring(i).c_str(), nullptr, 2); },
         [](int i) { return std::to_wstring(i) + L" 2"; }},
    };
    for (const auto& log : logs) {
        SCOPED_TRACE(log.what);
        const device::Section section(log.section);
        section.Clear();
        const int events = 1000;
        for (int i = 0; i < events; ++i) log.event(i);
        const std::vector<std::wstring> kept = section.ReadLog(log.log);
        ASSERT_EQ(device::Section::kLogLimit, kept.size());
        for (size_t k = 0; k < kept.size(); ++k)
            ASSERT_EQ(log.entry(events - int(kept.size()) + int(k)), kept[k]) << k;
        EXPECT_LE(ValuesOf(section, log.log), device::Section::kLogLimit + 1)
            << "entries and their count, no more";
        // A short log is read whole, oldest first.
        section.Clear();
        for (int i = 0; i < 3; ++i) log.event(i);
        EXPECT_EQ((std::vector<std::wstring>{log.entry(0), log.entry(1), log.entry(2)}),
                  section.ReadLog(log.log));
    }
}

}  // namespace
