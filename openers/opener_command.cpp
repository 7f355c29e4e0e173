/*
 * Turns an opener's command line into an OpenerRequest. The line is split into arguments, and the
 * build chooses which texts are searched. The first text that holds one of the build's words sets
 * the mode. The second argument may give the window, and the build and the chosen mode decide
 * whether the desktop is offered the request.
 */
#include "opener_command.h"

#include <cwctype>
#include <vector>

#include "ce_calls/device_command_line.h"

namespace {

// The mode of the first word that `text` holds, in the build's order; false when none.
bool FindWord(const OpenerBuild& build, const std::wstring& text, LONG* mode) {
    // The build's word order wins over the order within the text: with about listed before global,
    // a text holding both gives about's mode.
    for (const OpenerWord& word : build.words) {
        if (!word.word) continue;
        if (text.find(word.word) != std::wstring::npos) {
            *mode = word.mode;
            return true;
        }
    }
    return false;
}

std::vector<std::wstring> ExaminedTexts(const OpenerBuild& build, const std::wstring& line,
                                        const std::vector<std::wstring>& arguments) {
    switch (build.examined) {
    case ExaminedText::EveryArgument:
        return arguments;
    case ExaminedText::FirstArgument:
        if (arguments.empty()) return {};
        return {arguments[0]};
    case ExaminedText::WholeLine:
        return {line};
    }
    return {};
}

bool Offered(const OpenerBuild& build, LONG mode) {
    switch (build.offer) {
    case DesktopOffer::Never:
        return false;
    case DesktopOffer::Always:
        return true;
    case DesktopOffer::UnlessTest:
        return mode != kDetailsTest;
    }
    return false;
}

}  // namespace

LONG ReadWindowNumber(const std::wstring& text) {
    size_t at = 0;
    while (at < text.size() && iswspace(text[at])) ++at;
    bool negative = false;
    // Only one sign is read; a second sign leaves no digits, so the result is 0.
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) negative = text[at++] == L'-';
    // Beyond 2^31 the digits that follow cannot bring the number back into range.
    constexpr long long kLimit = 0x80000000LL;
    long long value = 0;
    bool digits = false;
    for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
        digits = true;
        // Once value passes 2^31 it stops growing, so it cannot overflow. "-2147483648" reaches
        // exactly 2^31 and, once negated, still fits; "2147483648" gives 0.
        if (value <= kLimit) value = value * 10 + (text[at] - L'0');
    }
    if (!digits) return 0;
    if (negative) value = -value;
    if (value < -kLimit || value > kLimit - 1) return 0;
    return static_cast<LONG>(value);
}

OpenerRequest ReadOpenerCommand(const OpenerBuild& build, const std::wstring& line) {
    OpenerRequest request;
    const std::vector<std::wstring> arguments = SplitDeviceArguments(line);
    for (const std::wstring& text : ExaminedTexts(build, line, arguments))
        if (FindWord(build, text, &request.mode)) break;
    if (build.windowFromSecondArgument && arguments.size() > 1)
        request.window = ReadWindowNumber(arguments[1]);
    // Decided on the final mode, so a Launcher line holding "test" is not offered to the desktop.
    request.offerToDesktop = Offered(build, request.mode);
    return request;
}
