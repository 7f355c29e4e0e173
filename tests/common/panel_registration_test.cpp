// The panels' registration flow: first data, the panel put on the home or Today screen, and on
// removal the keep-settings question.
#include "panel_registration.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "device_state/device_files.h"
#include "error_info_text.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "stand_in_home.h"
#include "test_hooks/test_seams.h"
#include "translation.h"

namespace {

const TranslationEntry kRussian[] = {
    {0, 0, 161, L"Do you want to keep options and icon list in memory?",
     L"\u0421\u043e\u0445\u0440\u0430\u043d\u0438\u0442\u044c?"},
};
const TranslationEntry kEnglish[] = {
    {0, 0, 161, L"Do you want to keep options and icon list in memory?", L""},
};

}  // namespace

extern const TranslationTable gTranslationTable = {{
    {1033, kEnglish, 1},
    {1049, kRussian, 1},
    {1036, kEnglish, 1},
    {1031, kEnglish, 1},
    {1040, kEnglish, 1},
    {1028, kEnglish, 1},
    {1046, kEnglish, 1},
    {1041, kEnglish, 1},
    {1034, kEnglish, 1},
    {1032, kEnglish, 1},
    {1042, kEnglish, 1},
}};

namespace {

constexpr wchar_t kLauncherSettings[] = L"Software\\Movarin\\Launcher";
constexpr wchar_t kLauncherInstall[] = L"Software\\MovarinLauncher\\Launcher";
constexpr char kLauncherClsid[] = "94359AE7-2C69-4099-9664-AFE65A197AB0";

struct Question {
    HWND owner;
    std::wstring text;
    std::wstring caption;
    UINT type;
};

class PanelRegistrationTest : public testing::Test {
protected:
    void SetUp() override {
        standin::InstallHome();
        standin::SetPlatform(L"Smartphone");
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\MovarinLauncher");
        ClearCachedLanguage();
        seams::SetWaitDivisor(1000);
        questions_.clear();
        seams::SetMessageBoxHook([this](HWND owner, const wchar_t* text, const wchar_t* caption,
                                        UINT type) {
            questions_.push_back({owner, text, caption, type});
            return answer_;
        });
    }
    void TearDown() override {
        seams::SetMessageBoxHook(nullptr);
        seams::SetWaitDivisor(1);
    }

    bool LauncherInScheme() {
        return standin::ActiveSchemeText().find(kLauncherClsid) != std::string::npos;
    }

    int answer_ = IDYES;
    std::vector<Question> questions_;
};

int gFirstDataRuns = 0;
HRESULT CountFirstData() {
    ++gFirstDataRuns;
    return S_OK;
}
HRESULT DeniedFirstData() { return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED); }
HRESULT ThrowingFirstData() { throw std::runtime_error("no room for the list"); }

TEST_F(PanelRegistrationTest, RegistrationPutsThePanelOnTheHomeAndKeepsTheComResult) {
    PanelRegistration panel = kLauncherRegistration;
    panel.prepareFirstData = &CountFirstData;
    gFirstDataRuns = 0;
    EXPECT_EQ(S_OK, RegisterPanel(panel, nullptr, S_OK));
    EXPECT_EQ(1, gFirstDataRuns);
    EXPECT_TRUE(LauncherInScheme());
    EXPECT_EQ(L"\\application data\\home\\fullmovrn1.home.xml", standin::ActiveScheme());
    // A failed COM registration stays the answer.
    EXPECT_EQ(E_FAIL, RegisterPanel(panel, nullptr, E_FAIL));
    EXPECT_TRUE(questions_.empty());
}

// First data that could not be written fails the registration with its reason, whether the
// step says so or throws; the panel still goes on the home screen.
TEST_F(PanelRegistrationTest, FirstDataThatFailsFailsTheRegistrationWithItsReason) {
    struct Row {
        const char* what;
        HRESULT (*step)();
        HRESULT expected;
        const wchar_t* reason;
    };
    const Row rows[] = {
        {"refused", &DeniedFirstData, HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), L"(0x80070005)"},
        {"thrown", &ThrowingFirstData, E_FAIL, L"no room for the list"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        PanelRegistration panel = kLauncherRegistration;
        panel.prepareFirstData = row.step;
        SetErrorInfo(0, nullptr);
        EXPECT_EQ(row.expected, RegisterPanel(panel, nullptr, S_OK));
        const std::wstring text = TakeErrorInfoText();
        EXPECT_EQ(0u, text.find(L"Movarin Launcher could not write its first data: "))
            << testing::PrintToString(text);
        EXPECT_NE(std::wstring::npos, text.find(row.reason)) << testing::PrintToString(text);
        EXPECT_TRUE(LauncherInScheme());
    }
}

// A new scheme that the home screen could not use never becomes the active one, and the
// registration says why, for as long as the cause stays (the next one picks the same file).
TEST_F(PanelRegistrationTest, SchemeThatCannotBeWrittenOrReadFailsTheRegistration) {
    const std::wstring target = L"\\Application Data\\Home\\fullmovrn1.home.xml";
    // Neither a title nor an element to go before: the element would come first of all,
    // before the XML declaration.
    const std::string bare = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<home>\r\n</home>\r\n";
    struct Row {
        const char* what;
        std::function<void()> arrange;
        HRESULT expected;
    };
    raii::UniqueHandle held;
    const Row rows[] = {
        {"no insertion point", [&] { standin::WriteFile(standin::ActiveScheme(), bare); },
         HRESULT_FROM_WIN32(ERROR_INVALID_DATA)},
        {"read-only target",
         [&] {
             standin::WriteFile(target, "old");
             SetFileAttributesW(device::FilePath(target).c_str(), FILE_ATTRIBUTE_READONLY);
         },
         HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)},
        {"target held open",
         [&] {
             standin::WriteFile(target, "old");
             held.reset(CreateFileW(device::FilePath(target).c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
         },
         HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        row.arrange();
        const std::wstring active = standin::ActiveScheme();
        const std::string activeText = standin::ActiveSchemeText();
        for (int attempt = 0; attempt < 2; ++attempt) {
            SetErrorInfo(0, nullptr);
            EXPECT_EQ(row.expected, RegisterPanel(kLauncherRegistration, nullptr, S_OK));
            const std::wstring text = TakeErrorInfoText();
            EXPECT_NE(std::wstring::npos, text.find(L"fullmovrn1")) << testing::PrintToString(text);
            EXPECT_EQ(active, standin::ActiveScheme());
            EXPECT_EQ(activeText, standin::ActiveSchemeText());
        }
        EXPECT_EQ(L"", testreg::ReadString(HKEY_CURRENT_USER, standin::kSchemeKey,
                                           L"SchemeMovarinBack"));
        if (row.expected == HRESULT_FROM_WIN32(ERROR_INVALID_DATA)) {
            EXPECT_FALSE(standin::FileExists(target)) << "no unusable scheme is left behind";
        }
        // A failed COM registration stays the answer.
        EXPECT_EQ(E_FAIL, RegisterPanel(kLauncherRegistration, nullptr, E_FAIL));
        held.reset();
        SetFileAttributesW(device::FilePath(target).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(PanelRegistrationTest, DesktopProductNameChoosesItsSchemeNaming) {
    testreg::WriteString(HKEY_CURRENT_USER, kLauncherInstall, L"ProductName", L"Movarin Desktop");
    RegisterPanel(kLauncherRegistration, nullptr, S_OK);
    EXPECT_EQ(L"\\application data\\home\\full.mvorbit.home.xml", standin::ActiveScheme());
    EXPECT_TRUE(LauncherInScheme());
}

// On Pocket PC a Today item that cannot be written (neither its key nor, in its stead, the
// panel's settings key may be written) fails the registration with the item and the reason.
TEST_F(PanelRegistrationTest, PocketPcTodayItemThatCannotBeWrittenFailsTheRegistration) {
    standin::SetPlatform(L"PocketPC");
    const wchar_t* item = L"Software\\Microsoft\\Today\\Items\\\"MovarinLauncher\"";
    ASSERT_TRUE(testreg::SetKeyWritable(HKEY_LOCAL_MACHINE, item, false));
    ASSERT_TRUE(testreg::SetKeyWritable(HKEY_CURRENT_USER, kLauncherSettings, false));
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED),
              RegisterPanel(kLauncherRegistration, nullptr, S_OK));
    const std::wstring text = TakeErrorInfoText();
    EXPECT_EQ(0u, text.find(L"Movarin Launcher was not put on the home screen: The Today item "))
        << testing::PrintToString(text);
    ASSERT_TRUE(testreg::SetKeyWritable(HKEY_LOCAL_MACHINE, item, true));
    ASSERT_TRUE(testreg::SetKeyWritable(HKEY_CURRENT_USER, kLauncherSettings, true));
}

TEST_F(PanelRegistrationTest, PocketPcItemNamesTheLibraryFile) {
    standin::SetPlatform(L"PocketPC");
    RegisterPanel(kLauncherRegistration, GetModuleHandleW(nullptr), S_OK);
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const wchar_t* item = L"Software\\Microsoft\\Today\\Items\\\"MovarinLauncher\"";
    EXPECT_EQ(self, testreg::ReadString(HKEY_LOCAL_MACHINE, item, L"DLL"));

    answer_ = IDYES;
    UnregisterPanel(kLauncherRegistration);
    EXPECT_FALSE(testreg::KeyExists(HKEY_LOCAL_MACHINE, item));
}

// The stand-in phone's Today items have orders 1, 4 and 5; the launcher takes 4. Registering
// again finds its own item there and leaves the others where the first registration put them.
TEST_F(PanelRegistrationTest, PocketPcRegisteringAgainKeepsTheOtherItemsOrder) {
    standin::SetPlatform(L"PocketPC");
    const auto order = [](const wchar_t* item) {
        const std::wstring key = std::wstring(standin::kTodayItems) + L"\\\"" + item + L"\"";
        return testreg::ReadDword(HKEY_LOCAL_MACHINE, key.c_str(), L"Order", 99);
    };
    for (int registration = 1; registration <= 3; ++registration) {
        SCOPED_TRACE(testing::Message() << "registration " << registration);
        EXPECT_EQ(S_OK, RegisterPanel(kLauncherRegistration, nullptr, S_OK));
        EXPECT_EQ(1u, order(L"Owner Info"));
        EXPECT_EQ(4u, order(L"MovarinLauncher"));
        EXPECT_EQ(5u, order(L"Messaging"));
        EXPECT_EQ(6u, order(L"Calendar"));
    }
}

// Removal with both answers, with the desktop mark, for the launcher and the task manager
// (which has a second key).
TEST_F(PanelRegistrationTest, UnregistrationAsksWhetherToKeepTheSettings) {
    struct Row {
        const char* what;
        const PanelRegistration* panel;
        int answer;
        DWORD isDesktop;
        bool asked;
        bool kept;
    };
    const Row rows[] = {
        {"launcher, Yes", &kLauncherRegistration, IDYES, 0, true, true},
        {"launcher, No", &kLauncherRegistration, IDNO, 0, true, false},
        {"launcher, desktop mark", &kLauncherRegistration, IDNO, 1, false, true},
        {"task manager, Yes", &kTaskManagerRegistration, IDYES, 0, true, true},
        {"task manager, No", &kTaskManagerRegistration, IDNO, 0, true, false},
        {"task manager, desktop mark", &kTaskManagerRegistration, IDNO, 1, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        const std::wstring product = row.panel->settingsProduct;
        const std::wstring settings = L"Software\\Movarin\\" + product;
        const std::wstring install = std::wstring(L"Software\\") + row.panel->installCompany +
                                     L"\\" + row.panel->installProduct;
        testreg::WriteDword(HKEY_CURRENT_USER, settings.c_str(), L"cfgid", 7);
        testreg::WriteDword(HKEY_CURRENT_USER, settings.c_str(), L"IsDesktop", row.isDesktop);
        testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\TaskManagerExcludeList",
                            L"x.exe", 1);
        testreg::WriteString(HKEY_CURRENT_USER, install.c_str(), L"InstallFolder", L"\\Windows");
        RegisterPanel(*row.panel, nullptr, S_OK);
        const std::string clsid = NarrowText(row.panel->installer->clsidText);
        ASSERT_NE(std::string::npos, standin::ActiveSchemeText().find(clsid));

        answer_ = row.answer;
        UnregisterPanel(*row.panel);

        EXPECT_EQ(std::string::npos, standin::ActiveSchemeText().find(clsid));
        ASSERT_EQ(row.asked ? 1u : 0u, questions_.size());
        if (row.asked) {
            EXPECT_EQ(nullptr, questions_[0].owner);
            EXPECT_EQ(row.panel->questionText, questions_[0].text);
            EXPECT_EQ(row.panel->caption, questions_[0].caption);
            EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION), questions_[0].type);
        }
        EXPECT_EQ(row.kept ? 7u : 99u,
                  testreg::ReadDword(HKEY_CURRENT_USER, settings.c_str(), L"cfgid", 99));
        // Only the task manager owns the exclude list.
        const bool excludeGone = !row.kept && row.panel == &kTaskManagerRegistration;
        EXPECT_EQ(!excludeGone, testreg::KeyExists(HKEY_CURRENT_USER,
                                                   L"Software\\Movarin\\TaskManagerExcludeList"));
        EXPECT_EQ(L"\\Windows",
                  testreg::ReadString(HKEY_CURRENT_USER, install.c_str(), L"InstallFolder"))
            << "the install key is never deleted";
    }
}

TEST_F(PanelRegistrationTest, QuestionIsTranslated) {
    testreg::WriteDword(HKEY_CURRENT_USER, kLauncherSettings, L"LanguageID", 1049);
    UnregisterPanel(kLauncherRegistration);
    ASSERT_EQ(1u, questions_.size());
    EXPECT_EQ(L"\u0421\u043e\u0445\u0440\u0430\u043d\u0438\u0442\u044c?", questions_[0].text);
}

}  // namespace
