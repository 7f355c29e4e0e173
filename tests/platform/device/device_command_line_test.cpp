// The command line as the phone gives it: the program's own path dropped in whatever form a
// desktop-style starter put it, and the rest split into arguments, an empty line into none.
#include "ce_calls/device_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr wchar_t kOwnPath[] = L"C:\\about test\\Tilerun.exe";

TEST(DeviceCommandLine, DropsOnlyTheProgramsOwnPath) {
    struct Case {
        const wchar_t* full;
        const wchar_t* device;
    } cases[] = {
        {L"\"C:\\about test\\Tilerun.exe\" about", L"about"},
        {L"\"C:\\about test\\Tilerun.exe\"", L""},
        // The file name decides, in any case, wherever the program was found.
        {L"\"D:\\x\\TILERUN.EXE\" global", L"global"},
        {L"tilerun.exe test", L"test"},
        // A starter that passed no command line: the bare path, blanks and all.
        {L"C:\\about test\\Tilerun.exe", L""},
        {L"C:\\about test\\Tilerun.exe about", L"about"},
        // Found by a search that added the extension: the name alone names the program.
        {L"C:\\about test\\Tilerun about", L"about"},
        {L"\"C:\\about test\\Tilerun\" global", L"global"},
        {L"C:\\test\\TILERUN", L""},
        {L"Tilerun about", L"about"},
        {L"tilerun.exe\tabout", L"about"},
        // Another program's name, or this one's with more to it, is an argument.
        {L"Tilerunner about", L"Tilerunner about"},
        {L"tilerun.ex about", L"tilerun.ex about"},
        // Only what the device would have given.
        {L"about", L"about"},
        {L"", L""},
        {L"\"about test\" 12", L"\"about test\" 12"},
        {L"framerun.exe about", L"framerun.exe about"},
        // An unclosed quote is no path.
        {L"\"C:\\about test\\Tilerun.exe about", L"\"C:\\about test\\Tilerun.exe about"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.full, c.full + wcslen(c.full)));
        EXPECT_EQ(c.device, DeviceCommandLine(c.full, kOwnPath));
    }
}

// The file system ignores the case of every letter, not only A to Z: a path in other letters
// still names the program.
TEST(DeviceCommandLine, OwnPathInOtherLettersBeyondAsciiIsDropped) {
    const wchar_t ownPath[] = L"C:\\\u00DCber test\\\u00C9t\u00C9.exe";  // accented folder and name
    const struct {
        const wchar_t* full;
        const wchar_t* device;
    } cases[] = {
        {L"c:\\\u00FCber test\\\u00E9t\u00E9.exe about", L"about"},
        {L"\u00E9t\u00E9 global", L"global"},
        {L"\u00C9T\u00C9.EXE", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(c.device, DeviceCommandLine(c.full, ownPath));
    }
}

TEST(DeviceCommandLine, SplitsLikeTheSystemButAnEmptyLineHasNoArgument) {
    struct Case {
        const wchar_t* line;
        std::vector<std::wstring> arguments;
    } cases[] = {
        // The system would answer this program's own path here.
        {L"", {}},
        {L"about", {L"about"}},
        {L"about 12", {L"about", L"12"}},
        {L"\"about 12\"", {L"about 12"}},
        {L"x \"a b\" c", {L"x", L"a b", L"c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.line, c.line + wcslen(c.line)));
        EXPECT_EQ(c.arguments, SplitDeviceArguments(c.line));
    }
}

}  // namespace
