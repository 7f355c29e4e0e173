/*
 * Backs the target's sound, vibration and LED calls with the "Sound", "Vibrate" and "Led" groups.
 * Getters read stored values with defaults, setters validate their input, store it and append a
 * log line, and the optional fail switches are checked before any state changes.
 */
#include "device/ce_sound.h"

#include "device_state/device_section.h"
#include "device_state/device_files.h"
#include "text/text_format.h"

namespace {
device::Section SoundState() { return device::Section(L"Sound"); }
}  // namespace

HRESULT SndGetSound(SND_EVENT soundEvent, SNDFILEINFO* soundFileInfo) {
    // Only the all-sounds event is accepted; any other event, or a null record, answers
    // E_INVALIDARG before QueryFails is consulted.
    if (!soundFileInfo || soundEvent != SND_EVENT_ALL) return E_INVALIDARG;
    if (SoundState().ReadDword(L"QueryFails", 0)) return E_FAIL;
    *soundFileInfo = SNDFILEINFO{};
    // The record is zeroed first, so both name fields come back empty and only the ring mode is
    // filled.
    soundFileInfo->sstType =
        static_cast<SND_SOUNDTYPE>(SoundState().ReadDword(L"SoundType", SND_SOUNDTYPE_ON));
    return S_OK;
}

HRESULT SndSetSound(SND_EVENT soundEvent, const SNDFILEINFO* soundFileInfo, BOOL suppressUI) {
    if (!soundFileInfo || soundEvent != SND_EVENT_ALL) return E_INVALIDARG;
    if (SoundState().ReadDword(L"SetFails", 0)) return E_FAIL;
    // Only sstType is kept; the path and display name of the record are dropped. The log line then
    // reads like "2 1" for vibrate with the UI suppressed.
    SoundState().WriteDword(L"SoundType", static_cast<DWORD>(soundFileInfo->sstType));
    SoundState().AppendLog(L"SetSound", FormatText(L"%u %d", soundFileInfo->sstType,
                                                       suppressUI ? 1 : 0));
    return S_OK;
}

MMRESULT CeWaveOutGetVolume(HWAVEOUT waveOut, DWORD* volume) {
    // Only device 0, meaning a null handle, is known; any real handle answers
    // MMSYSERR_INVALHANDLE.
    if (waveOut != nullptr) return MMSYSERR_INVALHANDLE;
    if (!volume) return MMSYSERR_INVALPARAM;
    *volume = SoundState().ReadDword(L"WaveOutVolume", 0xCCCCCCCC);
    return MMSYSERR_NOERROR;
}

MMRESULT CeWaveOutSetVolume(HWAVEOUT waveOut, DWORD volume) {
    if (waveOut != nullptr) return MMSYSERR_INVALHANDLE;
    SoundState().WriteDword(L"WaveOutVolume", volume);
    return MMSYSERR_NOERROR;
}

BOOL CePlaySound(const wchar_t* soundName, HMODULE, DWORD flags) {
    const std::wstring path = soundName ? soundName : L"";
    // The log entry is written before the existence check, so every call is recorded, including a
    // null name logged as an empty path.
    SoundState().AppendLog(L"Played", path + FormatText(L" %x", flags));
    // The path is resolved through device::FilePath, and a directory answers FALSE like a missing
    // file.
    const DWORD attributes = GetFileAttributesW(device::FilePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

HRESULT Vibrate(DWORD noteCount, const VIBRATENOTE* /*notes*/, BOOL repeat, DWORD timeout) {
    device::Section(L"Vibrate")
        .AppendLog(L"Events", FormatText(L"%u %d %u", noteCount, repeat ? 1 : 0, timeout));
    return S_OK;
}

BOOL NLedGetDeviceInfo(UINT infoId, void* output) {
    if (infoId != NLED_COUNT_INFO_ID || !output) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    static_cast<NLED_COUNT_INFO*>(output)->cLeds = device::Section(L"Led").ReadDword(L"Count", 2);
    return TRUE;
}

BOOL NLedSetDevice(UINT infoId, void* input) {
    const device::Section leds(L"Led");
    const auto* settings = static_cast<const NLED_SETTINGS_INFO*>(input);
    // The count is read again on each call, so lowering Count makes higher LED numbers fail.
    if (infoId != NLED_SETTINGS_INFO_ID || !settings ||
        settings->LedNum >= leds.ReadDword(L"Count", 2)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // LED 1 set to blink stores "Led1" = 2 and logs "1 2".
    leds.WriteDword(FormatText(L"Led%u", settings->LedNum).c_str(),
                    static_cast<DWORD>(settings->OffOnBlink));
    leds.AppendLog(L"Events", FormatText(L"%u %d", settings->LedNum, settings->OffOnBlink));
    return TRUE;
}
