#pragma once
// A speed-dial grid on a clock the test moves, with program starts and message boxes recorded
// instead of run or shown, touch feedback read back from the stand-in device, an install
// folder of its own, and COM ready for the contact store and the imaging factory. Touch
// feedback is switched off unless a test asks for it.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contact_entry.h"
#include "speed_dial_grid.h"

class DialerTest : public ::testing::Test {
protected:
    static constexpr wchar_t kSettingsPath[] = L"Software\\Movarin\\Dialer";
    static constexpr wchar_t kInstallKeyPath[] = L"Software\\MovarinDialer\\Dialer";

    void SetUp() override;
    void TearDown() override;

    // "PocketPC" or "Smartphone" (or any other text: another platform).
    void SetPlatform(const wchar_t* platform);
    // Writes a value of the settings (or install) key; the grid then reads its options again,
    // as after a reload.
    void SetOption(const wchar_t* name, DWORD value);
    DWORD Option(const wchar_t* name, DWORD fallback = 0xFFFFFFFF);
    bool HasOption(const wchar_t* name);
    void DeleteOption(const wchar_t* name);
    void SetInstallValue(const wchar_t* name, const std::wstring& value);

    // A folder of the test's own, stored as "InstallFolder"; the path of a file in it.
    const std::wstring& InstallFolder();
    std::wstring InstallFile(const wchar_t* name);

    // Numbers by phone-table index.
    using Numbers = std::vector<std::pair<int, std::wstring>>;
    // An entry appended to the grid: contact id, name, and its numbers.
    ContactEntry& AddEntry(DWORD contactId, const std::wstring& name,
                           const Numbers& numbers = {});

    void Wait(DWORD ms) { clock_ += ms; }

    struct Start {
        std::wstring program;    // as the program-start seam got it
        std::wstring arguments;  // the command line after the program's quoted path
    };
    std::vector<Start> TakeStarts();
    // "text|caption" of each message box.
    std::vector<std::wstring> TakeBoxes();
    // The stand-in's record of touch feedback since the last call: "click <file>" for each
    // sound and "vibrate" for each vibration (shell call or vibrator LED).
    std::vector<std::wstring> TakeFeedback();

    DWORD clock_ = 500000;
    std::unique_ptr<SpeedDialGrid> grid_;

private:
    std::vector<Start> starts_;
    std::vector<std::wstring> boxes_;
    std::wstring installFolder_;
    HRESULT com_ = E_FAIL;
};
