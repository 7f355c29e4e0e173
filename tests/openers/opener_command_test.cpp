// The details openers' command lines: the mode each build reads from its words, the window
// number, whether the desktop is asked first; and the texts of their error boxes.
#include "opener_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "homeframe_idl.h"
#include "opener_error_text.h"
#include "opener_run.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "test_hooks/test_seams.h"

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

TEST(OpenerErrorText, DescriptionThenWordsThenSystemTextThenTheCode) {
    EXPECT_EQ(L"The list is locked.",
              ComErrorText(E_FAIL, L"The list is locked.", L"Movarin Launcher"));
    EXPECT_EQ(L"The list is locked.",
              ComErrorText(REGDB_E_CLASSNOTREG, L"The list is locked.", L"Movarin Launcher"));

    // The failures of an install that is not as it should be, or of memory: in words (the
    // programs' own test meets the others). The phone's system texts say nothing of what to do.
    struct Words {
        HRESULT hr;
        const wchar_t* text;
    } words[] = {
        {CLASS_E_CLASSNOTAVAILABLE, L"Movarin Dialer is not installed as it should be: its "
                                    L"library is missing or not registered. Install the Movarin "
                                    L"suite again."},
        // The phone's answer for a class whose library is not there.
        {HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND),
         L"The library of Movarin Dialer is missing or damaged. Install the Movarin suite again."},
        {CO_E_DLLNOTFOUND,
         L"The library of Movarin Dialer is missing or damaged. Install the Movarin suite again."},
        {HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND),
         L"The library of Movarin Dialer is missing or damaged. Install the Movarin suite again."},
        {E_OUTOFMEMORY, L"There is not enough memory to open the dialogs of Movarin Dialer. "
                        L"Close a program and try again."},
    };
    for (const Words& w : words) {
        SCOPED_TRACE(testing::Message() << std::hex << w.hr);
        EXPECT_EQ(w.text, ComErrorText(w.hr, L"", L"Movarin Dialer"));
    }

    // Any other code: the system's text for it, without its line break. (Wine's system table
    // holds the system error texts but few COM ones, so a system error code stands in.)
    const HRESULT known = static_cast<HRESULT>(ERROR_FILE_NOT_FOUND);
    wchar_t system[512] = {};
    ASSERT_NE(0u, FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, static_cast<DWORD>(known),
                                 MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), system, 512, nullptr));
    std::wstring expected = system;
    ASSERT_EQ(L"\r\n", expected.substr(expected.size() - 2));
    expected.resize(expected.size() - 2);
    EXPECT_EQ(expected, ComErrorText(known, L"", L"Movarin Dialer"));

    // Codes the system has no text for: a dispatch error by its number, any other by its code.
    struct Case {
        DWORD code;
        const wchar_t* text;
    } cases[] = {
        {0x8004FE00, L"IDispatch error #64512"},
        {0x80040200, L"Unknown error 0x80040200"},  // below the first dispatch error
        {0xA7FF1234, L"Unknown error 0xA7FF1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_EQ(0u, FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, c.code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                     system, 512, nullptr));
        EXPECT_EQ(c.text, ComErrorText(static_cast<HRESULT>(c.code), L"", L"Movarin Dialer"));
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

// A desktop library that takes every request and fails it with a reason of its own, as the
// desktop's DoDetailsEx does when Framerun could not be started.
class FailingDesktop : public IHomeframeHome, public ISupportErrorInfo, public IClassFactory {
public:
    static constexpr CLSID kClassId = {0x6E0F1A52, 0x3B1D, 0x4C8A,
                                       {0x9E, 0x21, 0x5D, 0x70, 0x44, 0x19, 0xA2, 0x3C}};
    static constexpr wchar_t kClassIdText[] = L"{6E0F1A52-3B1D-4C8A-9E21-5D704419A23C}";
    static constexpr wchar_t kReason[] = L"Framerun could not be started: not enough memory.";

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
            IsEqualIID(iid, __uuidof(IHomeframeHome)))
            *out = static_cast<IHomeframeHome*>(this);
        else if (IsEqualIID(iid, IID_ISupportErrorInfo))
            *out = static_cast<ISupportErrorInfo*>(this);
        else if (IsEqualIID(iid, IID_IClassFactory))
            *out = static_cast<IClassFactory*>(this);
        else
            return *out = nullptr, E_NOINTERFACE;
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }  // lives as long as the test
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return *count = 0, S_OK; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                        UINT*) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP DoDetails(LONG, LONG, LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP DoDetailsEx(LONG, BSTR, BSTR, LONG, LONG*) override {
        raii::ComPtr<ICreateErrorInfo> create;
        CreateErrorInfo(create.put());
        create->SetDescription(const_cast<LPOLESTR>(kReason));
        raii::ComPtr<IErrorInfo> info;
        create.As(info);
        SetErrorInfo(0, info.get());
        return E_OUTOFMEMORY;
    }
    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override {
        return IsEqualIID(iid, __uuidof(IHomeframeHome)) ? S_OK : S_FALSE;
    }
    STDMETHODIMP CreateInstance(IUnknown*, REFIID iid, void** out) override {
        return QueryInterface(iid, out);
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

// "about" handed over to a desktop that fails it: the opener says why, in the desktop's own
// words, and ends with its code, rather than going on as if the desktop had declined.
TEST(OpenerHandOver, ADesktopThatFailsTheRequestSaysWhy) {
    raii::ComInit com(COINIT_MULTITHREADED);
    FailingDesktop desktop;
    DWORD cookie = 0;
    ASSERT_EQ(S_OK, CoRegisterClassObject(FailingDesktop::kClassId,
                                          static_cast<IClassFactory*>(&desktop),
                                          CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie));
    testreg::WriteString(HKEY_CLASSES_ROOT, L"Homeframe.HomeframeHome\\CLSID", L"",
                         FailingDesktop::kClassIdText);
    std::vector<std::wstring> boxes;
    seams::SetMessageBoxHook([&](HWND, const wchar_t* text, const wchar_t* caption, UINT) {
        boxes.push_back(std::wstring(caption) + L"|" + text);
        return IDOK;
    });
    const PanelCall panel = {&IID_IUnknown, [](IUnknown*, LONG, LONG) { return S_OK; }};
    const int exitCode = RunOpener(OpenerBuildOf(T), L"about", panel);
    seams::SetMessageBoxHook({});
    testreg::DeleteTree(HKEY_CLASSES_ROOT, L"Homeframe.HomeframeHome");
    CoRevokeClassObject(cookie);
    EXPECT_EQ(static_cast<int>(E_OUTOFMEMORY), exitCode);
    EXPECT_EQ(std::vector<std::wstring>{std::wstring(L"MovarinLauncher|") +
                                        FailingDesktop::kReason},
              boxes);
}

}  // namespace
