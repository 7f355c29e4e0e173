#pragma once
// The options dialog's capture of the Alt+Tab button: for ten seconds the dialog holds the
// application buttons as hot keys, tells the panel to stop switching ("AltTabDisabled"), and
// takes the first key, key release or hot key it sees as the button, which the Alt+Tab list
// then selects. The panel reports a press of the button it holds itself through "LastHotKey".
#include <windows.h>

#include <functional>
#include <string>

class SettingsKey;

class AltTabCapture {
public:
    // Tells the person of a failure, in words.
    using Report = std::function<void(const std::wstring&)>;

    // `dialog` holds the capture button (whose text it keeps) and the Alt+Tab list, and the hot
    // keys while capturing; `key` is the task manager's settings key, which the panel reads.
    AltTabCapture(HWND dialog, SettingsKey& key, Report report);

    bool Capturing() const { return countdown_ > 0; }
    // The capture button: starts a capture, or ends the one running.
    void Toggle();
    // Lets the panel switch again; a failure is told when `report`.
    void Stop(bool report = true);
    // Each second while the dialog is open: the countdown, and the panel's report.
    void Tick();
    // While capturing, the first key, key release or hot key is the button: true when `msg`
    // was taken so.
    bool Take(const MSG& msg);

private:
    void Start();
    void ShowText();
    void SelectKey(DWORD key);

    HWND dialog_;
    SettingsKey& key_;
    Report report_;
    std::wstring buttonText_;  // the capture button's own text
    int countdown_ = 0;        // seconds of capture left, 0 when not capturing
};
