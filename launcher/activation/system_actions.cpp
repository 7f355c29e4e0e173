/*
 * Turns a tap on a status item into a system change. SetSoundMode and SetVolume do the work for
 * the sound items. CycleRingMode, VolumeUp and VolumeDown pick the next mode or level from the
 * item's indicator reading rather than from the system. RotateDisplay and ToggleRadio only set a
 * target on the item's worker and restart it, so the slow part runs on that worker's thread.
 * SoftReset and PowerOff act on the whole device.
 */
#include "system_actions.h"

#include "ce_calls/window_no_wait.h"
#include "device/ce_display.h"
#include "device/ce_power.h"
#include "device/ce_sound.h"
#include "indicators.h"
#include "item_store.h"
#include "launcher_item.h"
#include "launcher_strings.h"
#include "owners/raii.h"
#include "test_hooks/test_seams.h"
#include "test_hooks/tick_source.h"
#include "translation.h"

namespace {

constexpr int kVolumeStep = 20;
// Sent with WM_SETTINGCHANGE after a volume change.
constexpr WPARAM kVolumeSettingChange = 0x3002;
constexpr DWORD kPowerKeyWaitMs = 60;
// A radio toggle backdates the item's reading by this much, so the next one is fresh.
constexpr DWORD kValueBackdateMs = 10000;
constexpr DWORD kBluetoothLibraryWindowMs = 60000;

}  // namespace

bool SetSoundMode(int ringMode) {
    SNDFILEINFO info{};
    switch (ringMode) {
    case kRingOn: info.sstType = SND_SOUNDTYPE_ON; break;
    case kRingVibrate: info.sstType = SND_SOUNDTYPE_VIBRATE; break;
    case kRingOff: info.sstType = SND_SOUNDTYPE_NONE; break;
    // An unknown mode returns false without touching the sound settings.
    default: return false;
    }
    return SUCCEEDED(SndSetSound(SND_EVENT_ALL, &info, TRUE));
}

void SetVolume(int percent) {
    percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    // Maps 0..100 onto 0..65535: 50 gives 32767.5, cut to 32767, and 100 gives 65535.
    const WORD level = WORD(DWORD(percent * 655.35));
    // Multiplying by 65537 copies the level into both 16-bit halves: 32767 becomes 0x7FFF7FFF, the
    // same level for the left and right channels.
    const DWORD volume = DWORD(level) * 65537u;
    CeWaveOutSetVolume(nullptr, volume);

    raii::UniqueHKey key;
    // The key is only opened, never created; the value is written only when the open succeeds.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"ControlPanel\\Volume", 0, KEY_ALL_ACCESS, key.put()) ==
        ERROR_SUCCESS)
        RegSetValueExW(key.get(), L"Volume", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&volume),
                       sizeof(volume));

    // The library is loaded only for the reread and freed on return; a missing entry point skips
    // the reread.
    raii::UniqueModule core(LoadLibraryW(kCoreLibrary));
    if (core) {
        auto update = reinterpret_cast<PFN_AudioUpdateFromRegistry>(
            GetProcAddress(core.get(), kAudioUpdateFromRegistryEntry));
        if (update) update();
    }
    // Sent, but not waited for by the home screen's thread: a program that has stopped
    // answering must not hold it. Without a thread to send it the news is dropped on purpose:
    // the volume is set, and the tap has nobody to tell.
    static_cast<void>(BroadcastNoWait(WM_SETTINGCHANGE, kVolumeSettingChange, 0));
}

void CycleRingMode(LauncherItem& item) {
    switch (item.IndicatorValue().value) {
    // The next mode follows the item's last reading, so a reading that is out of date picks its
    // successor.
    case kRingOn: SetSoundMode(kRingVibrate); break;
    case kRingVibrate: SetSoundMode(kRingOff); break;
    case kRingOff: SetSoundMode(kRingOn); break;
    default: break;
    }
}

void VolumeUp(LauncherItem& item) {
    if (ReadRingMode() != kRingOn) SetSoundMode(kRingOn);
    const int value = item.IndicatorValue().value;
    // 60 gives 80, and 81 or more gives 100. Below 81 the result stays at or under 100.
    SetVolume(value >= 81 ? 100 : value + kVolumeStep);
}

void VolumeDown(LauncherItem& item) {
    const int value = item.IndicatorValue().value;
    // 15 and 19 give 0; 20 gives 0 exactly.
    SetVolume(value < kVolumeStep ? 0 : value - kVolumeStep);
}

void RotateDisplay(LauncherItem& item, int orientation) {
    // A second tap on the same rotation brings the display back to CE_DMDO_0.
    const int target = ReadDisplayOrientation() == orientation ? CE_DMDO_0 : orientation;
    // The worker is stopped before its target changes, then started again with the new one.
    item.rotationWorker.Stop();
    item.rotationWorker.SetTarget(target);
    item.rotationWorker.Start(RotationWorker::kStackSize);
}

void SoftReset(LauncherItem& item) {
    ItemStore* store = item.Store();
    // Without a store the strings are loaded with no settings key.
    SettingsKey* settings = store ? &store->Settings() : nullptr;
    const std::wstring text = LoadTranslatedString(kStrAskSoftReset, settings);
    const std::wstring caption = LoadTranslatedString(kStrLauncherCaption, settings);
    // No and Cancel both leave the phone running.
    if (seams::ShowMessageBox(nullptr, text.c_str(), caption.c_str(),
                              MB_YESNOCANCEL | MB_ICONQUESTION) == IDYES)
        CeExitWindowsEx(EWX_REBOOT, 0);
}

void PowerOff() {
    // A key-down then a key-up, both silent; the short wait follows the press.
    CeKeybdEvent(VK_OFF, 0, KEYEVENTF_SILENT, 0);
    CeKeybdEvent(VK_OFF, 0, KEYEVENTF_SILENT | KEYEVENTF_KEYUP, 0);
    seams::Wait(kPowerKeyWaitMs);
}

void ToggleRadio(LauncherItem& item) {
    RadioModes modes{};
    // A kind without radio modes does nothing, and the item's reading is left untouched.
    if (!RadioModesOf(item.Kind(), modes)) return;
    item.indicator.valueTime = seams::TickCount() - kValueBackdateMs;
    if (item.setWorker.RunningState() == IndicatorWorker::kRunning &&
        item.setWorker.HasThread() && item.setWorker.Mode() == modes.set)
        return;  // a switch of this radio is under way
    // The poll worker is pointed at this radio's poll mode and marked as changing before the
    // switch starts; for Bluetooth it also gets a deadline 60 seconds from now.
    item.pollWorker.Query(modes.poll);
    item.pollWorker.MarkChanging();
    if (modes.set == IndicatorWorker::kSetBluetooth)
        item.pollWorker.SetDeadline(seams::TickCount() + kBluetoothLibraryWindowMs);
    // Target and mode are set before the stop and restart, so the thread that starts runs the
    // toggle for this radio.
    item.setWorker.SetTarget(IndicatorWorker::kTargetToggle);
    item.setWorker.SetMode(modes.set);
    item.setWorker.Stop();
    item.setWorker.Start(IndicatorWorker::kStackSize);
}

