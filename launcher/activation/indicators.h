#pragma once
// Where the live values of status items come from, and the readers the system actions share.
// The per-item reading, its cache and its texts are LauncherItem's (launcher_item.h).
#include <string>

// Drawing style of a value: 1 gauge, 2 count, 3 level, 0 none.
enum IndicatorGroupKind { kGroupNone = 0, kGroupGauge = 1, kGroupCount = 2, kGroupLevel = 3 };
int IndicatorGroup(int kind);

// The worker modes that switch and poll the radio of a radio item's kind; false for other kinds.
struct RadioModes {
    int set;
    int poll;
};
bool RadioModesOf(int kind, RadioModes& modes);

// A reading is reused for this long (tick counts).
constexpr unsigned kIndicatorCacheMs = 2000;

// Radio values of the Bluetooth, WiFi and GSM items.
constexpr int kRadioOff = 0;
constexpr int kRadioOn = 1;
constexpr int kRadioDiscoverable = 2;
constexpr int kRadioSwitching = 1003;

// Ring modes as the items show them.
enum RingMode { kRingOn = 0, kRingVibrate = 1, kRingOff = 2, kRingUnknown = 3 };

// The sound profile of all sounds as a ring mode; kRingUnknown when it cannot be read.
int ReadRingMode();
// The wave-out volume of device 0 in percent, the quieter channel; 0 when unreadable.
int ReadVolumePercent();
// The display orientation: 0, 1 (90), 2 (180), 4 (270 degrees); 0 when unreadable.
int ReadDisplayOrientation();
// Battery percent as the battery item reads it: 100 while charging, 0 when unknown.
int ReadBatteryPercent();
bool BatteryCharging();
// Unread mail (other mail when non-zero, else the total), missed calls, unread text messages.
int ReadMailCount();
int ReadMissedCallCount();
int ReadSmsCount();

// "<1M", "512M", "1.512G", "15.51G": megabytes, or gigabytes with a remainder of up to three
// digits that are not zero-padded.
std::wstring SizeText(int megabytes);
