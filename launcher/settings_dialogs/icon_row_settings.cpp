#include "icon_row_settings.h"

#include <cstdio>
#include <string>

#include "change_counter.h"
#include "platform_type.h"

namespace {

struct SettingRule {
    const wchar_t* format;
    int low;
    int high;
    int withoutKey;
};

const SettingRule& RuleOf(RowSetting setting) {
    static const SettingRule kRules[] = {
        {L"row%d-Align", 0, 3, 0},
        {L"row%d-IconSize", 4, 999, 32},
        {L"row%d-GapX", 0, 999, 0},
        {L"row%d-GapY", 0, 999, 0},
    };
    return kRules[static_cast<int>(setting)];
}

int DefaultOf(RowSetting setting) {
    switch (setting) {
    case RowSetting::IconSize: return DefaultIconSize();
    case RowSetting::GapX:
    case RowSetting::GapY: return 4;
    default: return 0;
    }
}

// A stored value missing is read as 1000, which no setting accepts.
constexpr DWORD kMissing = 1000;

std::wstring NameFor(RowSetting setting, int rowNumber) {
    wchar_t name[32];
    swprintf(name, 32, RuleOf(setting).format, rowNumber);
    return name;
}

bool InRange(RowSetting setting, int value) {
    const SettingRule& rule = RuleOf(setting);
    return value >= rule.low && value <= rule.high;
}

}  // namespace

int DefaultIconSize() {
    const int systemIcon = GetSystemMetrics(SM_CXICON);
    if (systemIcon >= 4 && systemIcon <= 999) return systemIcon;
    const int dpi = ScreenDeviceCaps(LOGPIXELSX);
    if (dpi > 140) return 64;
    if (dpi > 100) return 48;
    return 32;
}

bool WriteRowSettingForAllRows(SettingsKey& key, RowSetting setting, int value) {
    bool any = false;
    for (int row = 0; row < kLauncherSettingRows; ++row) {
        bool wrote = false;
        key.SetDWORDIfChanged(NameFor(setting, row + 1).c_str(), static_cast<DWORD>(value),
                              &wrote);
        any |= wrote;
    }
    return any;
}

int IconRowSettings::Read(RowSetting setting) {
    int& shown = shown_[static_cast<int>(setting)];
    shown = ReadStored(setting);
    return shown;
}

int IconRowSettings::ReadStored(RowSetting setting) {
    if (!key_) return RuleOf(setting).withoutKey;
    // Automatic rows all share the first row's settings.
    const bool automatic = static_cast<int>(key_->GetDWORD(L"Lines", 1)) == 0;
    const int rowNumber = automatic ? 1 : rowIndex_ + 1;
    const std::wstring own = NameFor(setting, rowNumber);
    const int value = static_cast<int>(key_->GetDWORD(own.c_str(), kMissing));
    if (InRange(setting, value)) return value;
    if (rowNumber != 1) {
        const std::wstring first = NameFor(setting, 1);
        const int firstValue = static_cast<int>(key_->GetDWORD(first.c_str(), kMissing));
        if (InRange(setting, firstValue)) return firstValue;
    }
    // Reading never writes: a default stays a default (and follows the screen) until the user
    // chooses a value.
    return DefaultOf(setting);
}

void IconRowSettings::Write(RowSetting setting, int value) {
    if (!key_) return;
    // A value as it was shown is no choice of the user's: what is stored stays.
    const int shown = shown_[static_cast<int>(setting)];
    if (shown != kNotShown && shown == value) return;
    bool wrote = false;
    key_->SetDWORDIfChanged(NameFor(setting, rowIndex_ + 1).c_str(), static_cast<DWORD>(value),
                            &wrote);
    changed_ |= wrote;
}

void IconRowSettings::CopyToAllRows(const RowValues& values) {
    if (!key_) return;
    // An alignment list without a selection holds no choice to copy.
    if (values.align >= 0)
        changed_ |= WriteRowSettingForAllRows(*key_, RowSetting::Align, values.align);
    changed_ |= WriteRowSettingForAllRows(*key_, RowSetting::GapX, values.gapX);
    changed_ |= WriteRowSettingForAllRows(*key_, RowSetting::GapY, values.gapY);
    changed_ |= WriteRowSettingForAllRows(*key_, RowSetting::IconSize, values.iconSize);
}

LONG IconRowSettings::RaiseChangeCounter() {
    if (!key_ || !changed_) return ERROR_SUCCESS;
    // Not raised: the next save of the dialog tries again.
    const LONG status = ::RaiseChangeCounter(*key_);
    changed_ = status != ERROR_SUCCESS;
    return status;
}
