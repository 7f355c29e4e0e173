#pragma once
// The four builds of the details opener. Every line of the program is the same; what differs
// is this row: which words of the command line it reads, where the window number comes from,
// whether the desktop library is asked first, which object it creates and the caption of its
// error boxes. The program's one source picks its row by a compile definition.
#include <windows.h>

#include <cstddef>

enum class OpenerTarget { Launcher, Dialer, TaskManager, Desktop };

// The dialog modes of DoDetails and DoDetailsEx.
constexpr LONG kDetailsMain = 0;
constexpr LONG kDetailsAbout = 1000;
constexpr LONG kDetailsTest = 1001;
constexpr LONG kDetailsGlobal = 1010;

enum class ExaminedText {
    EveryArgument,  // each argument in order; the first that holds a word decides
    FirstArgument,
    WholeLine,  // the command line as one text, unsplit
};

enum class DesktopOffer { Never, Always, UnlessTest };

struct OpenerWord {
    const wchar_t* word;  // found anywhere in the examined text, case-sensitively
    LONG mode;
};

constexpr size_t kMaxOpenerWords = 3;

struct OpenerBuild {
    OpenerTarget target;
    ExaminedText examined;
    OpenerWord words[kMaxOpenerWords];  // tried in this order; unused slots have no word
    bool windowFromSecondArgument;      // else the window argument is 0
    DesktopOffer offer;
    const wchar_t* commandWord;  // DoDetailsEx's command; null when never offered
    const wchar_t* progId;       // the object DoDetails is called on
    const wchar_t* caption;      // of every error box
    const wchar_t* product;      // what a failure's words name as missing
};

const OpenerBuild& OpenerBuildOf(OpenerTarget target);

// The desktop library's object, which the openers offer their request to first.
constexpr wchar_t kDesktopProgId[] = L"Homeframe.HomeframeHome";
