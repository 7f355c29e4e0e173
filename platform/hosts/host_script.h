#pragma once
// The script that drives a stand-in screen in place of a person: steps separated by commas.
//   up, down, left, right   an arrow key
//   action                  the action key (Return)
//   key:N                   any virtual key by number
//   tap:X,Y                 a tap at client point (X, Y)
//   wait:MS                 let the screen run for MS milliseconds
#include <windows.h>

#include <string>
#include <vector>

struct ScriptStep {
    enum class Kind { Key, Tap, Wait };
    Kind kind = Kind::Key;
    UINT key = 0;
    POINT point{};
    DWORD ms = 0;
};

// False, with the offending text in `error`, for a step it does not know.
bool ParseScript(const std::wstring& text, std::vector<ScriptStep>* steps, std::wstring* error);
