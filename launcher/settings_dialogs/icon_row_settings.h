#pragma once
// The per-row settings of the launcher's icon rows in its settings key: "row%d-Align",
// "row%d-IconSize", "row%d-GapX" and "row%d-GapY" with %d = row index + 1. A value outside its
// range falls back to the first row's, and when that is out of range too the default is stored
// into both. With "Lines" 0 (automatic rows) every row reads the first row's values.
#include <windows.h>

#include "row_settings_target.h"
#include "settings_key.h"

enum class RowSetting { Align, IconSize, GapX, GapY };

// Rows whose settings "Copy to all rows" writes (the options dialog offers 19 of them).
constexpr int kLauncherSettingRows = 20;

// The icon size a row takes when none is stored: the system icon width when it is a valid
// size, else one by the screen's density (64 above 140 dpi, 48 above 100, else 32).
int DefaultIconSize();

// Writes one setting with `value` for rows 0 to kLauncherSettingRows - 1 where it differs;
// true when any was written.
bool WriteRowSettingForAllRows(SettingsKey& key, RowSetting setting, int value);

class IconRowSettings : public RowSettingsTarget {
public:
    // `key` is the launcher's settings key (not owned); null stands for a row without a view
    // or store: it reads 0 (gaps, alignment) or 32 (icon size) and writes nothing.
    IconRowSettings(SettingsKey* key, int rowIndex) : key_(key), rowIndex_(rowIndex) {}

    bool CanStore() override { return key_ != nullptr; }
    int Align() override { return Read(RowSetting::Align); }
    int IconSize() override { return Read(RowSetting::IconSize); }
    int GapX() override { return Read(RowSetting::GapX); }
    int GapY() override { return Read(RowSetting::GapY); }
    void SetAlign(int value) override { Write(RowSetting::Align, value); }
    void SetIconSize(int value) override { Write(RowSetting::IconSize, value); }
    void SetGapX(int value) override { Write(RowSetting::GapX, value); }
    void SetGapY(int value) override { Write(RowSetting::GapY, value); }
    void CopyToAllRows(const RowValues& values) override;
    // Only when a setter or CopyToAllRows stored anything since the last raise.
    LONG RaiseChangeCounter() override;

private:
    static constexpr int kNotShown = -0x7FFFFFFF;

    // Remembers what it answers: a setter given the value last read stores nothing.
    int Read(RowSetting setting);
    int ReadStored(RowSetting setting);
    // Stores the row's own value where it differs, unless it is the value last read.
    void Write(RowSetting setting, int value);

    SettingsKey* key_;
    int rowIndex_;
    int shown_[4] = {kNotShown, kNotShown, kNotShown, kNotShown};
    bool changed_ = false;
};
