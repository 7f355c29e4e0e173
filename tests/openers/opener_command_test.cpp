// The details openers' command lines: the mode each build reads from its words, the window
// number, whether the desktop is asked first; and the texts of their error boxes.
#include "opener_command.h"

#include <gtest/gtest.h>

#include <string>

#include "opener_error_text.h"
#include "opener_run.h"
#include "owners/raii.h"

namespace {

constexpr OpenerTarget T = OpenerTarget::Launcher;
constexpr OpenerTarget C = OpenerTarget::Dialer;
constexpr OpenerTarget P = OpenerTarget::TaskManager;
constexpr OpenerTarget F = OpenerTarget::Desktop;

TEST(OpenerCommandLine, EachBuildReadsItsWords) {
    struct Case {
        OpenerTarget build;
        const wchar_t* line;
        LONG mode;
        LONG window;
        bool offered;
    } cases[] = {
        // No argument at all: the details dialog, offered to the desktop (which declines).
        {T, L"", 0, 0, true},
        {C, L"", 0, 0, true},
        {P, L"", 0, 0, true},
        {F, L"", 0, 0, false},
        {T, L"about", 1000, 0, true},
        {T, L"global", 1010, 0, true},
        // The first-run list is the launcher's own business.
        {T, L"test", 1001, 0, false},
        // Every argument in turn: the first that holds a word decides.
        {T, L"x global", 1010, 0, true},
        {T, L"global about", 1010, 0, true},
        {T, L"testing about", 1001, 0, false},
        // Within one argument the words go in order: "about" before "global".
        {T, L"globalabout", 1000, 0, true},
        {T, L"About", 0, 0, true},
        // Tilerun takes no window number.
        {T, L"about 12", 1000, 0, true},
        {C, L"0", 0, 0, true},
        {C, L"about 12", 1000, 12, true},
        // The word and the number in one quoted argument: no second argument.
        {C, L"\"about 12\"", 1000, 0, true},
        {C, L"global 7", 1010, 7, true},
        // Only the first argument is examined; the second is the window.
        {C, L"x about", 0, 0, true},
        {C, L"test", 0, 0, true},
        // Procrun reads the whole line as one text.
        {P, L"x about", 1000, 0, true},
        {P, L"reglobalise", 1010, 0, true},
        {P, L"about 5", 1000, 0, true},
        {P, L"\"test\"", 0, 0, true},
        // Framerun knows only "about"; "options" (from the desktop) is its chooser.
        {F, L"options", 0, 0, false},
        {F, L"about", 1000, 0, false},
        {F, L"about 42", 1000, 42, false},
        {F, L"global", 0, 0, false},
        {F, L"options 42", 0, 42, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "build " << static_cast<int>(c.build) << " line \""
                                        << std::string(c.line, c.line + wcslen(c.line)) << "\"");
        const OpenerRequest request = ReadOpenerCommand(OpenerBuildOf(c.build), c.line);
        EXPECT_EQ(c.mode, request.mode);
        EXPECT_EQ(c.window, request.window);
        EXPECT_EQ(c.offered, request.offerToDesktop);
    }
}

TEST(OpenerCommandLine, WindowNumberIsReadAsDecimalWithinThirtyTwoBits) {
    struct Case {
        const wchar_t* text;
        LONG window;
    } cases[] = {
        {L"12", 12},
        {L"+5", 5},
        {L"-3", -3},
        {L"  7", 7},
        {L"12abc", 12},
        {L"abc", 0},
        {L"", 0},
        {L"-", 0},
        {L"2147483647", 2147483647},
        {L"-2147483648", -2147483647 - 1},
        // Outside 32 bits: 0, where "%d" leaves it undefined.
        {L"2147483648", 0},
        {L"-2147483649", 0},
        {L"4294967296", 0},
        {L"99999999999999999999999", 0},
        {L"0000000000000000000000012", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + wcslen(c.text)));
        EXPECT_EQ(c.window, ReadWindowNumber(c.text));
        // The same through Callrun's second argument.
        const std::wstring line = std::wstring(L"about \"") + c.text + L"\"";
        EXPECT_EQ(c.window, ReadOpenerCommand(OpenerBuildOf(C), line).window);
    }
}

TEST(OpenerErrorText, DescriptionThenSystemTextThenTheCode) {
    EXPECT_EQ(L"The list is locked.", ComErrorText(E_FAIL, L"The list is locked."));

    // The system's text for the code, without its line break. (Wine's system table holds the
    // system error texts but few COM ones, so a system error code stands in.)
    const HRESULT known = static_cast<HRESULT>(ERROR_FILE_NOT_FOUND);
    wchar_t system[512] = {};
    ASSERT_NE(0u, FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, static_cast<DWORD>(known),
                                 MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), system, 512, nullptr));
    std::wstring expected = system;
    ASSERT_EQ(L"\r\n", expected.substr(expected.size() - 2));
    expected.resize(expected.size() - 2);
    EXPECT_EQ(expected, ComErrorText(known, L""));

    // Codes the system has no text for: a dispatch error by its number, any other by its code.
    struct Case {
        DWORD code;
        const wchar_t* text;
    } cases[] = {
        {0x8004FE00, L"IDispatch error #64512"},
        {0x80040200, L"Unknown error 0x80040200"},  // below the first dispatch error
        {0x800401F3, L"Unknown error 0x800401F3"},  // an unknown programmatic identifier
        {0xA7FF1234, L"Unknown error 0xA7FF1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_EQ(0u, FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, c.code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                     system, 512, nullptr));
        EXPECT_EQ(c.text, ComErrorText(static_cast<HRESULT>(c.code), L""));
    }
}

TEST(OpenerObjects, CreationFailsAsTheSystemSays) {
    raii::ComInit com;
    raii::ComPtr<IUnknown> object;
    EXPECT_EQ(CO_E_CLASSSTRING,
              CreateOpenerObject(L"Nowhere.NoSuchClass", IID_IUnknown, object.put()));
    EXPECT_EQ(CO_E_CLASSSTRING, CreateOpenerObject(L"{not a guid", IID_IUnknown, object.put()));
    // A class identifier is taken as it is, and is then not registered.
    EXPECT_EQ(REGDB_E_CLASSNOTREG,
              CreateOpenerObject(L"{0E4B1C53-5A4C-4E84-9C53-0A8E3E3C1D22}", IID_IUnknown,
                                 object.put()));
    EXPECT_FALSE(object);
}

}  // namespace
