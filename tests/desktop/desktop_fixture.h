#pragma once
// What the desktop's tests share: clean desktop and panel keys (the panels installed), a chosen
// platform, English, modal dialogs run with a hook that acts as the person in front of them,
// and program starts and message boxes recorded in place of the real ones.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

constexpr wchar_t kDesktopKey[] = L"Software\\Movarin\\Desktop";
constexpr wchar_t kLauncherKey[] = L"Software\\Movarin\\Launcher";
constexpr wchar_t kDialerKey[] = L"Software\\Movarin\\Dialer";
constexpr wchar_t kTaskManagerKey[] = L"Software\\Movarin\\TaskManager";
constexpr wchar_t kDialerInstallKey[] = L"Software\\MovarinDialer\\Dialer";
// Where the dialer's install key says the openers are.
constexpr wchar_t kInstallFolder[] = L"C:\\Suite";

struct ProgramStart {
    std::wstring path;
    std::wstring commandLine;
};

struct MessageBoxShown {
    std::wstring text;
    std::wstring caption;
    UINT type;
};

class DesktopTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void SetPlatform(const wchar_t* type);
    static DWORD Value(const wchar_t* key, const wchar_t* name, DWORD fallback = 0xDEADBEEF);

    // Runs `open` (which runs one or more modal dialogs); `whileOpen` is called for each
    // dialog once it shows and must end it. The dialogs that opened, in order.
    static std::vector<HWND> RunModal(std::function<void()> open,
                                      std::function<void(HWND)> whileOpen);

    // Program starts go to `starts`; with `failWith` set they fail with that system error.
    void RecordProgramStarts(DWORD failWith = 0);
    // Message boxes go to `boxes` and are answered with `answer`.
    void RecordMessageBoxes(int answer);

    std::vector<ProgramStart> starts;
    std::vector<MessageBoxShown> boxes;
};
