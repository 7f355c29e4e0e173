#include "indicators.h"

#include <algorithm>
#include <cwchar>

#include "device/ce_display.h"
#include "device/ce_power.h"
#include "device/ce_sound.h"
#include "device/ce_storage.h"
#include "device/registry_places.h"
#include "launcher_item.h"
#include "registry/registry_dword.h"
#include "text/text_format.h"
#include "test_hooks/tick_source.h"

namespace {

int ReadCount(const wchar_t* path, const wchar_t* name) {
    return int(RegistryDwordAt(HKEY_CURRENT_USER, path, name, 0));
}

}  // namespace

bool RadioModesOf(int kind, RadioModes& modes) {
    switch (kind) {
    case kKindBluetooth: modes = {IndicatorWorker::kSetBluetooth, IndicatorWorker::kPollBluetooth}; return true;
    case kKindWiFi: modes = {IndicatorWorker::kSetWifi, IndicatorWorker::kPollWifi}; return true;
    case kKindGsm: modes = {IndicatorWorker::kSetGsm, IndicatorWorker::kPollGsm}; return true;
    default: return false;
    }
}

int IndicatorGroup(int kind) {
    switch (kind) {
    case kKindBattery: case kKindMemory: case kKindStorageCard: case kKindMainStorage:
        return kGroupGauge;
    case kKindMail: case kKindMissedCalls: case kKindSms:
        return kGroupCount;
    case kKindRingMode: case kKindVolumeUp: case kKindVolumeDown:
        return kGroupLevel;
    default:
        return kGroupNone;
    }
}

int ReadRingMode() {
    SNDFILEINFO info{};
    if (FAILED(SndGetSound(SND_EVENT_ALL, &info))) return kRingUnknown;
    switch (info.sstType) {
    case SND_SOUNDTYPE_ON: return kRingOn;
    case SND_SOUNDTYPE_VIBRATE: return kRingVibrate;
    case SND_SOUNDTYPE_NONE: return kRingOff;
    default: return kRingUnknown;
    }
}

int ReadVolumePercent() {
    DWORD volume = 0;
    if (CeWaveOutGetVolume(nullptr, &volume) != MMSYSERR_NOERROR) return 0;
    const DWORD quieter = std::min(volume & 0xFFFF, volume >> 16);
    return int(quieter * (1.0 / 65535) * 100);
}

int ReadDisplayOrientation() {
    CeDevMode mode{};
    mode.dmSize = sizeof(mode);
    mode.dmFields = CE_DM_DISPLAYORIENTATION;
    if (CeChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_TEST, nullptr) !=
        DISP_CHANGE_SUCCESSFUL)
        return 0;
    return int(mode.dmDisplayOrientation);
}

bool BatteryCharging() {
    SYSTEM_POWER_STATUS_EX2 status{};
    if (!GetSystemPowerStatusEx2(&status, sizeof(status), FALSE)) return false;
    return status.ACLineStatus == AC_LINE_ONLINE || status.BatteryFlag == 8;
}

int ReadBatteryPercent() {
    SYSTEM_POWER_STATUS_EX2 status{};
    if (!GetSystemPowerStatusEx2(&status, sizeof(status), FALSE)) return 0;
    if (status.ACLineStatus == AC_LINE_ONLINE || status.BatteryFlag == 8) return 100;
    return status.BatteryLifePercent > 100 ? 0 : status.BatteryLifePercent;
}

int ReadMailCount() {
    const int other = ReadCount(device::kOtherEmailUnreadKey, device::kUnreadCountValue);
    return other ? other : ReadCount(device::kTotalEmailUnreadKey, device::kUnreadCountValue);
}

int ReadMissedCallCount() {
    return ReadCount(device::kPhoneStateKey, device::kMissedCallCountValue);
}

int ReadSmsCount() { return ReadCount(device::kSmsUnreadKey, device::kUnreadCountValue); }

std::wstring SizeText(int mb) {
    if (mb <= 0) return L"<1M";
    const int gb = mb / 1024;
    if (gb == 0) return FormatText(L"%dM", mb);
    const int rest = mb - gb * 1024;
    const int shown = gb < 10 ? rest : gb < 100 ? rest / 10 : rest / 100;
    return FormatText(L"%d.%dG", gb, shown);
}

LauncherItem::Reading LauncherItem::IndicatorValue() {
    EnsureRead();
    const DWORD now = seams::TickCount();
    if (indicator.valueTime != 0 && now >= indicator.valueTime &&
        now - indicator.valueTime < kIndicatorCacheMs && indicator.value >= 0 &&
        indicator.aux >= 0)
        return {indicator.value, indicator.aux};

    const int previous = indicator.value;
    int value = -1, aux = -1;
    indicator.valueTime = now;
    switch (kind_) {
    case kKindBattery:
        value = ReadBatteryPercent();
        break;
    case kKindMemory: {
        CeMemoryStatus status{};
        status.dwLength = sizeof(status);
        CeGlobalMemoryStatus(&status);
        value = 100 - int(std::min<DWORD>(status.dwMemoryLoad, 100));
        aux = int(status.dwAvailPhys >> 20);
        break;
    }
    case kKindMail: value = ReadMailCount(); break;
    case kKindMissedCalls: value = ReadMissedCallCount(); break;
    case kKindSms: value = ReadSmsCount(); break;
    case kKindStorageCard:
    case kKindMainStorage: {
        if (!storageMonitor)
            storageMonitor = std::make_unique<StorageMonitor>(
                kind_ == kKindStorageCard ? StorageMonitor::kStorageCard
                                          : StorageMonitor::kMainStorage);
        if (storageMonitor->Stopped()) storageMonitor->Start();
        // The monitor's thread may be mid-update; the fields are taken as they are.
        const int freeMb = storageMonitor->FreeMb();
        const int totalMb = storageMonitor->TotalMb();
        if (storageMonitor->Valid() && totalMb != 0) {
            aux = freeMb;
            value = int(double(freeMb) / double(totalMb) * 100);
        } else {
            value = aux = 0;
        }
        break;
    }
    case kKindBrightness: value = aux = 0; break;
    case kKindRingMode:
        value = ReadRingMode();
        aux = ReadVolumePercent();
        break;
    case kKindVolumeUp:
    case kKindVolumeDown:
        value = aux = ReadVolumePercent();
        break;
    case kKindRotate90:
    case kKindRotate180:
    case kKindRotate270:
        value = ReadDisplayOrientation();
        aux = 0;
        break;
    case kKindBluetooth:
    case kKindWiFi:
    case kKindGsm: {
        RadioModes modes{};
        RadioModesOf(kind_, modes);
        aux = 0;
        if (setWorker.RunningState() == IndicatorWorker::kRunning && setWorker.HasThread() &&
            setWorker.Mode() == modes.set) {
            value = kRadioSwitching;
            break;
        }
        switch (pollWorker.Query(modes.poll)) {
        case IndicatorWorker::kNone: value = kRadioSwitching; break;
        case IndicatorWorker::kOn: value = kRadioOn; break;
        case IndicatorWorker::kOff: value = kRadioOff; break;
        case IndicatorWorker::kDiscoverable: value = kRadioDiscoverable; break;
        default: value = previous; break;
        }
        break;
    }
    default:
        break;
    }
    indicator.value = value;
    indicator.aux = aux;
    // The first reading is the one the item is first drawn with (a radio not read yet shows
    // as switching): the change check compares the next readings with it.
    if (indicator.lastValue == -1) {
        indicator.lastValue = value;
        indicator.lastAux = aux;
        indicator.lastState = ChargingState();
    }
    return {value, aux};
}

bool LauncherItem::ShowsValue() const {
    switch (Kind()) {
    case kKindBattery: case kKindMemory: case kKindStorageCard: case kKindRingMode:
    case kKindVolumeUp: case kKindVolumeDown: case kKindMainStorage:
        return true;
    case kKindMail: return ReadMailCount() != 0;
    case kKindMissedCalls: return ReadMissedCallCount() != 0;
    case kKindSms: return ReadSmsCount() != 0;
    default: return false;
    }
}

int LauncherItem::ChargingState() const {
    return Kind() == kKindBattery && BatteryCharging() ? 1 : -1;
}

std::wstring LauncherItem::IndicatorText(int* valueOut) {
    if (valueOut) *valueOut = 0;
    if (!ShowsValue()) return {};
    const Reading reading = IndicatorValue();
    const bool sound = kind_ == kKindRingMode || kind_ == kKindVolumeUp || kind_ == kKindVolumeDown;
    const int value = sound ? reading.aux : reading.value;
    if (valueOut) *valueOut = value;
    switch (kind_) {
    case kKindBattery:
        if (ChargingState() == 1) return L"+++";
        return value != 0 ? FormatText(L"%d%%", value) : std::wstring();
    case kKindMemory:
    case kKindStorageCard:
    case kKindMainStorage:
        if (reading.aux != 0) return SizeText(reading.aux);
        return value != 0 ? FormatText(L"%d%%", value) : std::wstring();
    default:
        return value != 0 ? FormatText(L"%d", value) : std::wstring();
    }
}

bool LauncherItem::IndicatorChanged() {
    const Reading reading = IndicatorValue();
    const int state = ChargingState();
    const bool changed = !(reading.value == indicator.lastValue && state == indicator.lastState &&
                           reading.aux == indicator.lastAux);
    indicator.lastAux = reading.aux;
    indicator.lastValue = reading.value;
    indicator.lastState = state;
    return changed;
}
