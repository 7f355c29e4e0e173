// Sound profile, volume, LEDs, vibration and display orientation of the stand-in device.
#include <gtest/gtest.h>

#include "device/ce_display.h"
#include "device/ce_sound.h"
#include "device_state/device_section.h"

namespace {

// The profile starts as SND_SOUNDTYPE_ON. A vibrate setting must read back and leave one SetSound
// entry. Setting QueryFails to 1 makes the query return E_FAIL.
TEST(StandInSound, ProfileRoundTripAndFailure) {
    device::Section sound(L"Sound");
    sound.Clear();
    SNDFILEINFO info{};
    ASSERT_EQ(S_OK, SndGetSound(SND_EVENT_ALL, &info));
    EXPECT_EQ(SND_SOUNDTYPE_ON, info.sstType);

    info = SNDFILEINFO{};
    info.sstType = SND_SOUNDTYPE_VIBRATE;
    ASSERT_EQ(S_OK, SndSetSound(SND_EVENT_ALL, &info, TRUE));
    SNDFILEINFO back{};
    ASSERT_EQ(S_OK, SndGetSound(SND_EVENT_ALL, &back));
    EXPECT_EQ(SND_SOUNDTYPE_VIBRATE, back.sstType);
    EXPECT_EQ(std::vector<std::wstring>{L"2 1"}, sound.ReadLog(L"SetSound"));

    sound.WriteDword(L"QueryFails", 1);
    EXPECT_EQ(E_FAIL, SndGetSound(SND_EVENT_ALL, &back));
}

// A null handle stands for device zero, whose cleared volume reads as 0xCCCCCCCC. Any non-null
// handle, such as 1, gets MMSYSERR_INVALHANDLE.
TEST(StandInSound, WaveOutVolumeOfDeviceZero) {
    device::Section(L"Sound").Clear();
    DWORD volume = 0;
    ASSERT_EQ(static_cast<MMRESULT>(MMSYSERR_NOERROR), CeWaveOutGetVolume(nullptr, &volume));
    EXPECT_EQ(0xCCCCCCCCu, volume);
    ASSERT_EQ(static_cast<MMRESULT>(MMSYSERR_NOERROR), CeWaveOutSetVolume(nullptr, 0x7FFFFFFF));
    ASSERT_EQ(static_cast<MMRESULT>(MMSYSERR_NOERROR), CeWaveOutGetVolume(nullptr, &volume));
    EXPECT_EQ(0x7FFFFFFFu, volume);
    EXPECT_EQ(static_cast<MMRESULT>(MMSYSERR_INVALHANDLE),
              CeWaveOutSetVolume(reinterpret_cast<HWAVEOUT>(1), 0));
}

// Two LEDs are reported, numbered 0 and 1, so LedNum 2 is refused and leaves no log entry. Each
// accepted setting is logged as the LED number and its OffOnBlink value.
TEST(StandInSound, LedsAndVibrationAreRecorded) {
    device::Section leds(L"Led");
    leds.Clear();
    device::Section(L"Vibrate").Clear();
    NLED_COUNT_INFO count{};
    ASSERT_TRUE(NLedGetDeviceInfo(NLED_COUNT_INFO_ID, &count));
    EXPECT_EQ(2u, count.cLeds);

    NLED_SETTINGS_INFO settings{};
    settings.LedNum = 1;
    settings.OffOnBlink = 1;
    ASSERT_TRUE(NLedSetDevice(NLED_SETTINGS_INFO_ID, &settings));
    settings.OffOnBlink = 0;
    ASSERT_TRUE(NLedSetDevice(NLED_SETTINGS_INFO_ID, &settings));
    settings.LedNum = 2;  // past the last LED
    EXPECT_FALSE(NLedSetDevice(NLED_SETTINGS_INFO_ID, &settings));
    EXPECT_EQ((std::vector<std::wstring>{L"1 1", L"1 0"}), leds.ReadLog(L"Events"));
    // Led1 holds the last accepted setting, 0. The fallback of 9 shows that the value was written,
    // not left out.
    EXPECT_EQ(0u, leds.ReadDword(L"Led1", 9));

    EXPECT_EQ(S_OK, Vibrate(0, nullptr, TRUE, 33));
    // The vibration entry is the first argument, TRUE as 1, and the last argument, 33.
    EXPECT_EQ(std::vector<std::wstring>{L"0 1 33"}, device::Section(L"Vibrate").ReadLog(L"Events"));
}

// Builds a full-size record where only the orientation field is flagged, so the calls below look
// at nothing else.
CeDevMode OrientationRecord(DWORD orientation) {
    CeDevMode mode{};
    mode.dmSize = sizeof(mode);
    mode.dmFields = CE_DM_DISPLAYORIENTATION;
    mode.dmDisplayOrientation = orientation;
    return mode;
}

// The click sound is recorded, not played; the answer tells whether the file exists.
TEST(StandInSound, PlayedSoundsAreRecorded) {
    device::Section sound(L"Sound");
    sound.Clear();
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring click = std::wstring(temp) + L"Click.wav";
    HANDLE file = CreateFileW(click.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    CloseHandle(file);
    EXPECT_TRUE(CePlaySound(click.c_str(), nullptr, 0x22002));
    DeleteFileW(click.c_str());
    EXPECT_FALSE(CePlaySound(click.c_str(), nullptr, 0x22002));
    EXPECT_EQ((std::vector<std::wstring>{click + L" 22002", click + L" 22002"}),
              sound.ReadLog(L"Played"));
    sound.Clear();
}

// In CDS_TEST mode the current orientation is written into the record: the 99 passed in is
// replaced by the default, CE_DMDO_0. Without CDS_TEST the angle is set and logged. Value 3 is
// refused and leaves no entry, so the log holds 1, 4, 2 in row order.
TEST(StandInDisplay, OrientationIsReadInTestModeAndSetOtherwise) {
    device::Section display(L"Display");
    display.Clear();
    CeDevMode mode = OrientationRecord(99);
    ASSERT_EQ(DISP_CHANGE_SUCCESSFUL, CeChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_TEST, nullptr));
    EXPECT_EQ(static_cast<DWORD>(CE_DMDO_0), mode.dmDisplayOrientation);

    struct Row {
        DWORD orientation;
        LONG result;
    } rows[] = {{CE_DMDO_90, DISP_CHANGE_SUCCESSFUL},
                {CE_DMDO_270, DISP_CHANGE_SUCCESSFUL},
                {3, DISP_CHANGE_BADMODE},  // the desktop's 270 degrees is no CE angle
                {CE_DMDO_180, DISP_CHANGE_SUCCESSFUL}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "orientation " << r.orientation);
        mode = OrientationRecord(r.orientation);
        EXPECT_EQ(r.result, CeChangeDisplaySettingsEx(nullptr, &mode, nullptr, 0, nullptr));
    }
    EXPECT_EQ((std::vector<std::wstring>{L"1", L"4", L"2"}), display.ReadLog(L"Changes"));
    mode = OrientationRecord(0);
    ASSERT_EQ(DISP_CHANGE_SUCCESSFUL, CeChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_TEST, nullptr));
    // Reading again gives the last accepted angle, CE_DMDO_180.
    EXPECT_EQ(static_cast<DWORD>(CE_DMDO_180), mode.dmDisplayOrientation);

    mode.dmSize = 188;  // the desktop-sized head of the record is not enough
    EXPECT_EQ(DISP_CHANGE_BADPARAM, CeChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_TEST, nullptr));
    // Setting Fails to 1 makes even a test-mode read return DISP_CHANGE_FAILED.
    display.WriteDword(L"Fails", 1);
    mode = OrientationRecord(0);
    EXPECT_EQ(DISP_CHANGE_FAILED, CeChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_TEST, nullptr));
}

}  // namespace
