#pragma once
// Sound, vibration and notification-LED calls of the target. The stand-in keeps the sound
// profile, the wave-out volume and the LEDs in the device state group "Sound" and "Led" and
// records vibrations in "Vibrate"; the machine's own volume is never changed.
#include <windows.h>

enum SND_SOUNDTYPE {
    SND_SOUNDTYPE_ON = 0,
    SND_SOUNDTYPE_FILE = 1,
    SND_SOUNDTYPE_VIBRATE = 2,
    SND_SOUNDTYPE_NONE = 3,
};

// Only the event of all sounds is used here; it carries the ring mode.
enum SND_EVENT {
    SND_EVENT_ALL = 0,
};

// The sound-file record (1044 bytes).
struct SNDFILEINFO {
    WCHAR szPathName[MAX_PATH];
    WCHAR szDisplayName[MAX_PATH];
    SND_SOUNDTYPE sstType;
};
static_assert(sizeof(SNDFILEINFO) == 1044, "the target's record is 1044 bytes");

// State "Sound": SoundType (0); QueryFails / SetFails (0) make the calls answer E_FAIL.
// A set records "type suppressUI" in the log "SetSound".
HRESULT SndGetSound(SND_EVENT soundEvent, SNDFILEINFO* soundFileInfo);
HRESULT SndSetSound(SND_EVENT soundEvent, const SNDFILEINFO* soundFileInfo, BOOL suppressUI);

// waveOutGetVolume / waveOutSetVolume of device 0 (a null handle). State "Sound":
// WaveOutVolume (0xCCCCCCCC, both channels at 80 %); the low word is the left channel.
// The stand-in "coredll.dll" built here exports "AudioUpdateFromRegistry" (no arguments, no
// result), which counts its calls in "AudioUpdates".
constexpr const wchar_t kCoreLibrary[] = L"coredll.dll";
constexpr const char kAudioUpdateFromRegistryEntry[] = "AudioUpdateFromRegistry";
typedef void(WINAPI* PFN_AudioUpdateFromRegistry)();
MMRESULT CeWaveOutGetVolume(HWAVEOUT waveOut, DWORD* volume);
MMRESULT CeWaveOutSetVolume(HWAVEOUT waveOut, DWORD volume);

// PlaySound of a sound file as the target has it. The stand-in plays nothing: it logs the
// path and the flags ("<path> <flags hex>") in the "Sound" log "Played" and answers whether
// the file exists (the callers pass SND_NODEFAULT, so a missing file stays silent).
BOOL CePlaySound(const wchar_t* soundName, HMODULE module, DWORD flags);

struct VIBRATENOTE {
    USHORT wDuration;
    BYTE bAmplitude;
    BYTE bFrequency;
};
// The shell's vibrate call: records "notes repeat timeout" in the "Vibrate" log "Events".
HRESULT Vibrate(DWORD noteCount, const VIBRATENOTE* notes, BOOL repeat, DWORD timeout);

// Notification LEDs.
#define NLED_COUNT_INFO_ID 0
#define NLED_SETTINGS_INFO_ID 2
struct NLED_COUNT_INFO {
    UINT cLeds;
};
struct NLED_SETTINGS_INFO {
    UINT LedNum;
    INT OffOnBlink;  // 0 off, 1 on, 2 blink
    LONG TotalCycleTime;
    LONG OnTime;
    LONG OffTime;
    INT MetaCycleOn;
    INT MetaCycleOff;
};
// State "Led": Count (2). A setting stores "Led<n>" = OffOnBlink and adds "n state" to the log
// "Events"; an LED number at or past the count fails.
BOOL NLedGetDeviceInfo(UINT infoId, void* output);
BOOL NLedSetDevice(UINT infoId, void* input);
