// The texts of the status line and the open view: memory, battery and processor numbers, the
// remaining battery time, and the product name of the desktop suite in place of the panel's.
#include "task_painter.h"

#include "taskmgr_ids.h"
#include "text/text_format.h"
#include "translation.h"

namespace {

void ReplaceAll(std::wstring& text, const std::wstring& what, const std::wstring& with) {
    // Searching resumes after the inserted text, so a replacement that contains what is not
    // replaced again.
    for (size_t at = text.find(what); at != std::wstring::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

std::wstring TaskPainter::ListTitle(const std::wstring& text) {
    SettingsKey installKey(L"TaskManager", L"MovarinTaskManager");
    // Read from the install key on each call; without a product name the text comes back
    // unchanged.
    const std::wstring product = installKey.GetString(L"ProductName", L"");
    if (product.empty()) return text;
    std::wstring result = text;
    // Both capitalisations of the panel's own name are replaced.
    ReplaceAll(result, L"Movarin manager", product);
    ReplaceAll(result, L"Movarin Manager", product);
    return result;
}

std::wstring TaskPainter::FormatBatteryTime(int percent, LONGLONG seconds, bool charging) {
    // 93784 seconds give 1 day, 2 hours and 3 minutes; the largest nonzero unit picks the string,
    // so a day-level string shows hours but never minutes.
    const int days = static_cast<int>(seconds / 86400);
    const int hours = static_cast<int>(seconds % 86400 / 3600);
    const int minutes = static_cast<int>(seconds % 3600 / 60);
    // Small cells take the string set IDS_SMALL_OFFSET ids further on.
    const UINT offset = core_.SmallCells() ? IDS_SMALL_OFFSET : 0;
    const auto text = [&](UINT id) {
        return LoadTranslatedString(id + offset, &core_.settings());
    };
    // Charging strings take no percentage.
    if (charging) {
        if (days >= 2) return FormatText(text(IDS_CHARGING_DAYS).c_str(), days, hours);
        if (days == 1) return FormatText(text(IDS_CHARGING_DAY).c_str(), days, hours);
        if (hours != 0) return FormatText(text(IDS_CHARGING_HOURS).c_str(), hours, minutes);
        return FormatText(text(IDS_CHARGING_MINUTES).c_str(), minutes);
    }
    if (days >= 2) return FormatText(text(IDS_BATTERY_DAYS).c_str(), days, hours, percent);
    if (days == 1) return FormatText(text(IDS_BATTERY_DAY).c_str(), days, hours, percent);
    if (hours != 0) return FormatText(text(IDS_BATTERY_HOURS).c_str(), hours, minutes, percent);
    return FormatText(text(IDS_BATTERY_MINUTES).c_str(), minutes, percent);
}

std::wstring TaskPainter::BatteryText() {
    const SYSTEM_POWER_STATUS_EX2& power = core_.powerStatus();
    const BatteryTracker& battery = core_.battery();
    const int percent = power.BatteryLifePercent;
    // A single space stands for a percentage above 100; StatusText compares against exactly this
    // value.
    if (percent > 100) return L" ";
    const UINT offset = core_.SmallCells() ? IDS_SMALL_OFFSET : 0;
    // BatteryFlag is compared whole here, not as a bit, so a charging flag combined with another
    // one counts only when on mains power.
    if (power.BatteryFlag == BATTERY_FLAG_CHARGING || power.ACLineStatus == AC_LINE_ONLINE) {
        const LONGLONG charging = battery.SecondsInState();
        // Once the tracker is in its charging state with seconds counted, those seconds are
        // formatted; otherwise the plain charging string.
        if (battery.state() == BatteryTracker::kCharging && charging > 0)
            return FormatBatteryTime(percent, charging, true);
        return LoadTranslatedString(IDS_CHARGING + offset, &core_.settings());
    }
    // The system's own estimate wins unless it is 0 or 0xFFFFFFFF; only then the tracker's
    // estimate, and a negative one leaves just the percentage.
    if (power.BatteryLifeTime != 0 && power.BatteryLifeTime != 0xFFFFFFFF)
        return FormatBatteryTime(percent, power.BatteryLifeTime, false);
    const LONGLONG estimate = battery.RemainingSeconds();
    if (estimate < 0) {
        const std::wstring format =
            LoadTranslatedString(IDS_BATTERY_PERCENT + offset, &core_.settings());
        return FormatText(format.c_str(), percent);
    }
    return FormatBatteryTime(percent, estimate, false);
}

std::wstring TaskPainter::StatusText(bool focused) {
    const bool small = core_.SmallCells();
    const auto& rows = core_.rows();
    const int selection = core_.selection();
    // A focused selection other than row 0 replaces the whole line with that row's title and
    // memory.
    if (focused && selection > 0 && selection < static_cast<int>(rows.size())) {
        const TaskRow& row = *rows[selection];
        return row.title + L". " + std::to_wstring(row.memory) + L" Mb.";
    }
    SettingsKey& settings = core_.settings();
    const DWORD totalMb = core_.totalMemoryMb();
    const std::wstring battery = BatteryText();
    std::wstring memory;
    // Before the memory total is known, the loading text shows only when there is no battery text
    // either; otherwise memory is left out.
    if (totalMb == 0) {
        if (battery == L" ") memory = ListTitle(LoadTranslatedString(IDS_LOADING, &settings));
    } else {
        const std::wstring format = LoadTranslatedString(
            small ? IDS_MEMORY_FREE_SMALL : IDS_MEMORY_FREE, &settings);
        memory = FormatText(format.c_str(), static_cast<int>(core_.freeMemoryMb()),
                            static_cast<int>(totalMb));
    }
    std::wstring processor;
    // The processor number appears under the same condition as the cell's third column.
    if (!rows.empty() && rows[0]->meter.state == 2) {
        const std::wstring format =
            LoadTranslatedString(small ? IDS_CPU_SMALL : IDS_CPU, &settings);
        processor = FormatText(format.c_str(), static_cast<int>(rows[0]->load));
    }
    return memory + battery + processor;
}
