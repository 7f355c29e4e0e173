// A row's geometry in the dialer's settings key, with row 1 as the fallback of every row and
// defaults by the screen when neither is valid.
#include <algorithm>
#include <cwchar>

#include "ce_calls/ce_system.h"
#include "change_counter.h"
#include "platform_type.h"
#include "speed_dial_grid.h"
#include "speed_dial_row.h"

namespace {

enum Value { kGapX, kGapY, kAlign, kIconSize, kValueCount };

struct ValueRule {
    const wchar_t* format;
    DWORD low;
    DWORD high;
};

constexpr ValueRule kRules[kValueCount] = {
    {L"row%d-GapX", 0, 999},
    {L"row%d-GapY", 0, 999},
    {L"row%d-Align", 0, 4},
    {L"row%d-IconSize", 4, 999},
};

// A missing value reads as this, which no value accepts.
constexpr DWORD kMissing = 1000;

std::wstring NameOf(int which, int rowNumber) {
    wchar_t name[32];
    swprintf(name, 32, kRules[which].format, rowNumber);
    return name;
}

// Values are unsigned: a negative number is out of range too.
bool Valid(int which, DWORD value) {
    return value >= kRules[which].low && value <= kRules[which].high;
}

// The screen's densities, read once per process.
int ScreenDensity(int index) {
    static int horizontal = -1, vertical = -1;
    int& cached = index == LOGPIXELSX ? horizontal : vertical;
    if (cached == -1) cached = ScreenDeviceCaps(index);
    return cached;
}

int DefaultOf(int which) {
    switch (which) {
    case kGapX: return DefaultRowGap(ScreenDensity(LOGPIXELSX));
    case kGapY: return DefaultRowGap(ScreenDensity(LOGPIXELSY));
    case kIconSize:
        // The phone's screen, not the desktop of the machine that runs the stand-ins.
        return DefaultRowIconSize(
            std::min(CeGetSystemMetrics(SM_CXSCREEN), CeGetSystemMetrics(SM_CYSCREEN)));
    default: return 0;
    }
}

}  // namespace

int DefaultRowGap(int pixelsPerInch) { return (pixelsPerInch + 12) * 4 / 96; }

int DefaultRowIconSize(int smallerScreenSide) {
    if (smallerScreenSide < 221) return 32;
    if (smallerScreenSide < 321) return 48;
    return 96;
}

int SwipeThreshold(int pixelsPerInch) { return std::max(16, (pixelsPerInch + 3) * 16 / 96); }

int SpeedDialRow::ReadValue(int which) {
    const std::wstring own = NameOf(which, valuesRow_);
    const DWORD value = key_.GetDWORD(own.c_str(), kMissing);
    if (Valid(which, value)) return int(value);
    const std::wstring first = NameOf(which, 1);
    const DWORD firstValue = key_.GetDWORD(first.c_str(), kMissing);
    if (Valid(which, firstValue)) return int(firstValue);
    // Reading stores nothing: a default follows the screen until the user chooses a value.
    return DefaultOf(which);
}

void SpeedDialRow::WriteValue(int which, int value) {
    // The row settings' setters answer nothing (the launcher's rows share them), so a refused
    // write goes no further: the dialog shows the value read back at its next opening.
    key_.SetDWORD(NameOf(which, rowNumber_).c_str(), DWORD(value));
    values_[which] = -1;
    if (grid_) grid_->RowValuesWritten();
}

int SpeedDialRow::Value(int which) {
    // Another row of the grid wrote a value: row 1's may be this row's fallback.
    if (grid_ && valuesVersion_ != grid_->RowValuesVersion()) {
        for (int& value : values_) value = -1;
        valuesVersion_ = grid_->RowValuesVersion();
    }
    if (values_[which] < 0) values_[which] = ReadValue(which);
    return values_[which];
}

int SpeedDialRow::Align() { return Value(kAlign); }
int SpeedDialRow::IconSize() { return Value(kIconSize); }
int SpeedDialRow::GapX() { return Value(kGapX); }
int SpeedDialRow::GapY() { return Value(kGapY); }
void SpeedDialRow::SetAlign(int value) { WriteValue(kAlign, value); }
void SpeedDialRow::SetIconSize(int value) { WriteValue(kIconSize, value); }
void SpeedDialRow::SetGapX(int value) { WriteValue(kGapX, value); }
void SpeedDialRow::SetGapY(int value) { WriteValue(kGapY, value); }

void SpeedDialRow::CopyToAllRows(const RowValues& values) {
    const struct {
        int which;
        int value;
    } writes[] = {{kAlign, values.align},
                  {kGapX, values.gapX},
                  {kGapY, values.gapY},
                  {kIconSize, values.iconSize}};
    for (const auto& write : writes) {
        // As WriteValue: the setters' interface has no answer to carry a refused write.
        for (int row = 1; row <= kDialerSettingRows; ++row)
            key_.SetDWORD(NameOf(write.which, row).c_str(), DWORD(write.value));
        values_[write.which] = -1;
    }
    if (grid_) grid_->RowValuesWritten();
}

LONG SpeedDialRow::RaiseChangeCounter() {
    return grid_ ? grid_->RaiseChangeCounter() : ::RaiseChangeCounter(key_);
}
