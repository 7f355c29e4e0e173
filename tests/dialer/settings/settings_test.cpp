// The dialer's settings with their per-platform defaults, its colour tables, the text font,
// the touch feedback, the start of Callrun, the product name in messages, the version text and
// the contact store's application.
#include <gtest/gtest.h>

#include <functional>

#include "bmp_files.h"
#include "colour_tables.h"
#include "device_state/device_section.h"
#include "device/standin_setup.h"
#include "dialer_fixture.h"
#include "memory_dib.h"
#include "registry_sandbox.h"
#include "test_hooks/test_seams.h"
#include "translation.h"

namespace {

// Adds nothing to the dialer fixture. Tests use either a fresh DialerSettings or the grid itself,
// which binds to a DialerSettings reference.
class SettingsTest : public DialerTest {};

TEST_F(SettingsTest, DefaultsByPlatform) {
    using Getter = std::function<DWORD(DialerSettings&)>;
    // Each row pairs a getter with its default in three platform columns, so that one loop can
    // check every setting against a single object.
    const struct {
        const char* name;
        Getter get;
        DWORD smartphone, pocketPc, other;
    } rows[] = {
        {"SoundChoose", [](DialerSettings& s) { return s.SoundChoose(); }, 1, 1, 1},
        {"SoundFirst", [](DialerSettings& s) { return s.SoundFirst(); }, 1, 0, 0},
        {"SoundSecond", [](DialerSettings& s) { return s.SoundSecond(); }, 1, 1, 1},
        {"VibroChoose", [](DialerSettings& s) { return s.VibroChoose(); }, 0, 0, 0},
        {"VibroFirst", [](DialerSettings& s) { return s.VibroFirst(); }, 0, 1, 1},
        {"VibroSecond", [](DialerSettings& s) { return s.VibroSecond(); }, 0, 1, 1},
        {"DoubleClick", [](DialerSettings& s) { return s.DoubleClick(); }, 0, 1, 1},
        {"Arrow", [](DialerSettings& s) { return s.Arrow(); }, 0, 0, 0},
        {"ToolTip", [](DialerSettings& s) { return s.ToolTip(); }, 1, 1, 1},
        {"Border", [](DialerSettings& s) { return s.Border(); }, 8, 8, 8},
        {"Lines", [](DialerSettings& s) { return s.Lines(); }, 1, 1, 1},
        {"TextSize", [](DialerSettings& s) { return s.TextSize(); }, 8, 8, 8},
        {"TextColor", [](DialerSettings& s) { return s.TextColor(); }, 10, 10, 10},
        {"FillColor1", [](DialerSettings& s) { return s.FillColor1(); }, 11, 11, 11},
        {"FillColor2", [](DialerSettings& s) { return s.FillColor2(); }, 13, 13, 13},
        {"FillSelection", [](DialerSettings& s) { return s.FillSelection(); }, 1, 1, 1},
        {"ContactNumber", [](DialerSettings& s) { return s.ContactNumber(); }, 0, 0, 0},
        {"cfgid", [](DialerSettings& s) { return s.ChangeCounter(); }, 0, 0, 0},
        {"FiguresNumber", [](DialerSettings& s) { return s.FiguresNumber(); }, 5, 5, 5},
        {"FigureLimit", [](DialerSettings& s) { return s.FigureLimit(); }, 13, 13, 13},
    };
    // Removing the whole settings key makes each getter fall back to its default rather than read
    // a value left behind by the fixture or an earlier test.
    testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsPath);
    // Any platform text other than the two gives the "other platforms" column.
    const wchar_t* platforms[] = {L"Smartphone", L"PocketPC", L"Tablet"};
    for (int column = 0; column < 3; ++column) {
        SetPlatform(platforms[column]);
        // A new object is made after each SetPlatform, so nothing read under the previous platform
        // carries over.
        DialerSettings settings;
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message() << row.name << " on column " << column);
            // The column picks the value. For example, SoundFirst expects 1 in column 0
            // (Smartphone) and 0 in column 1 (PocketPC).
            const DWORD expected[] = {row.smartphone, row.pocketPc, row.other};
            EXPECT_EQ(expected[column], row.get(settings));
        }
    }
    // ToolTip has just been read on three platforms yet is still absent, so reading a default does
    // not store it.
    EXPECT_FALSE(HasOption(L"ToolTip")) << "a default is not written";
}

TEST_F(SettingsTest, DoubleClickIsNeverReadOnSmartphone) {
    // The stored 1 reads as 0 on Smartphone and as 1 on PocketPC, so the platform check comes
    // before the stored value.
    DialerSettings& settings = *grid_;
    SetOption(L"DoubleClick", 1);
    SetPlatform(L"Smartphone");
    EXPECT_EQ(0u, settings.DoubleClick());
    SetPlatform(L"PocketPC");
    EXPECT_EQ(1u, settings.DoubleClick());
    SetOption(L"DoubleClick", 0);
    EXPECT_EQ(0u, settings.DoubleClick());
}

// Options are read once: painting and input read no registry until the grid forgets them.
TEST_F(SettingsTest, OptionsAreKeptUntilForgotten) {
    SetOption(L"Border", 3);
    EXPECT_EQ(3u, grid_->Border());
    // This write goes straight to the registry, bypassing the fixture, so the kept 3 is still
    // returned afterwards.
    testreg::WriteDword(HKEY_CURRENT_USER, kSettingsPath, L"Border", 5);
    EXPECT_EQ(3u, grid_->Border());
    grid_->SetBorder(6);
    EXPECT_EQ(6u, grid_->Border()) << "a setter writes through";
    EXPECT_EQ(6u, Option(L"Border"));
    testreg::WriteDword(HKEY_CURRENT_USER, kSettingsPath, L"Border", 5);
    // Only after ForgetOptions does the next read go back to the registry and return the 5 written
    // directly.
    grid_->ForgetOptions();
    EXPECT_EQ(5u, grid_->Border());
    // A missing value keeps its platform's default.
    DeleteOption(L"SoundFirst");
    // Once options are forgotten, the default follows the platform at each read, even without
    // another ForgetOptions between the two platforms.
    grid_->ForgetOptions();
    SetPlatform(L"Smartphone");
    EXPECT_EQ(1u, grid_->SoundFirst());
    SetPlatform(L"PocketPC");
    EXPECT_EQ(0u, grid_->SoundFirst());
    // Counters are never kept.
    testreg::WriteDword(HKEY_CURRENT_USER, kSettingsPath, L"cfgid", 4);
    // Both direct writes come back at once, so the change counter is read from the registry every
    // time.
    EXPECT_EQ(4u, grid_->ChangeCounter());
    testreg::WriteDword(HKEY_CURRENT_USER, kSettingsPath, L"cfgid", 5);
    EXPECT_EQ(5u, grid_->ChangeCounter());
}

// A fresh object's setters store immediately. SetLineBreak(1, 4) writes under the name LineBreak1.
TEST_F(SettingsTest, SettersWriteAtOnceAndLeaveTheChangeCounter) {
    DialerSettings settings;
    settings.SetToolTip(0);
    settings.SetLines(3);
    settings.SetLineBreak(1, 4);
    EXPECT_EQ(0u, Option(L"ToolTip"));
    EXPECT_EQ(3u, Option(L"Lines"));
    EXPECT_EQ(4u, Option(L"LineBreak1"));
    // The installer stores how many figure bitmaps it put in place.
    EXPECT_EQ(13u, settings.FigureLimit());
    testreg::WriteDword(HKEY_CURRENT_USER, kInstallKeyPath, L"FiguresNumber", 7);
    // Both readings fit the installed count plus 8: 5 + 8 = 13 with the default, and 7 + 8 = 15
    // once 7 is installed.
    EXPECT_EQ(15u, settings.FigureLimit());
    // No LineBreak0 was stored, so the second argument comes back unchanged.
    EXPECT_EQ(DWORD(-1), settings.LineBreak(0, DWORD(-1)));
    // None of the setters above touched the change counter.
    EXPECT_FALSE(HasOption(L"cfgid"));
}

TEST_F(SettingsTest, ColourTablesAndTheirNames) {
    const COLORREF figures[] = {0x00FF00, 0xFF0000, 0x0000FF, 0x00FFFF,
                                0xFFFF00, 0xFF00FF, 0x000000, 0xFFFFFF};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(figures[i], FigureColour(i)) << i;
    const COLORREF fills[] = {0x00FF00, 0x008000, 0xFF0000, 0x800000, 0x0000FF,
                              0x000080, 0x00FFFF, 0x00FFFF, 0xFFFF00, 0xFF00FF,
                              0x000000, 0xFFFFFF, 0xDCDCDC, 0x808080};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(fills[i], FillColour(i)) << i;
    // Outside a table: its first colour.
    EXPECT_EQ(0x00FF00u, FigureColour(-1));
    EXPECT_EQ(0x00FF00u, FigureColour(8));
    EXPECT_EQ(0x00FF00u, FillColour(14));

    // Figure names are one place ahead of the figure colours: 0 is "Transparent", 1 is "Green"
    // (colour 0), and 8 is "White". Indexes 9 and -1 give an empty name.
    DialerSettings& settings = *grid_;
    const struct {
        int row;
        const wchar_t* name;
    } figureNames[] = {{0, L"Transparent"}, {1, L"Green"}, {7, L"Black"}, {8, L"White"},
                       {9, L""}, {-1, L""}};
    for (const auto& row : figureNames)
        EXPECT_EQ(row.name, settings.FigureColourName(row.row)) << row.row;
    // "Brown" is named apart from "Yellow" but draws the same.
    EXPECT_EQ(L"Brown", settings.FillColourName(7));
    EXPECT_EQ(L"Yellow", settings.FillColourName(6));
    EXPECT_EQ(L"Dark grey", settings.FillColourName(13));
    // Unlike figure names, a fill name out of range falls back to the first name instead of an
    // empty one.
    EXPECT_EQ(L"Green", settings.FillColourName(20));
}

TEST_F(SettingsTest, TheTextFontIsTheSystemFontAtSizeZero) {
    MemoryDib dib(8, 8);
    // DEFAULT_GUI_FONT is selected first, so the SYSTEM_FONT returned at size 0 cannot simply be
    // the font already in the DC.
    SelectObject(dib.dc(), GetStockObject(DEFAULT_GUI_FONT));
    SetOption(L"TextSize", 0);
    EXPECT_EQ(GetStockObject(SYSTEM_FONT), grid_->GetTextFont(dib.dc()));
    SetOption(L"TextSize", 12);
    HFONT font = grid_->GetTextFont(dib.dc());
    ASSERT_TRUE(font);
    LOGFONTW lf = {};
    GetObjectW(font, sizeof(lf), &lf);
    // The negative height means a character height, which fits 12 points on a 96-dpi DC: 12 × 96 /
    // 72 = 16.
    EXPECT_EQ(-16, lf.lfHeight);
    EXPECT_EQ(FW_NORMAL, lf.lfWeight);
    // The second call returns the same handle, so the grid keeps the font it made instead of
    // creating one per call.
    EXPECT_EQ(font, grid_->GetTextFont(dib.dc())) << "the cache's font";
}

// Kind 1 uses the First options, 0 the Second options and 2 the Choose options. Each outcome is
// also asserted to be "click Click.wav" followed by "vibrate".
TEST_F(SettingsTest, FeedbackPlaysTheClickAndVibratesAsTheSettingsAsk) {
    InstallFolder();
    const struct {
        int kind;
        const wchar_t* sound;
        const wchar_t* vibration;
        std::vector<std::wstring> expected;
    } rows[] = {
        {1, L"SoundFirst", L"VibroFirst", {L"click Click.wav", L"vibrate"}},
        {0, L"SoundSecond", L"VibroSecond", {L"click Click.wav", L"vibrate"}},
        {2, L"SoundChoose", L"VibroChoose", {L"click Click.wav", L"vibrate"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind);
        // The four sound and vibration combinations show that each half is gated by its own
        // option.
        for (DWORD sound : {0u, 1u})
            for (DWORD vibration : {0u, 1u}) {
                SetOption(row.sound, sound);
                SetOption(row.vibration, vibration);
                grid_->PlayFeedback(row.kind);
                std::vector<std::wstring> expected;
                if (sound) expected.push_back(row.expected[0]);
                if (vibration) expected.push_back(row.expected[1]);
                EXPECT_EQ(expected, TakeFeedback()) << "sound " << sound << " vibration " << vibration;
                // Putting both options back to 0 leaves all six at 0 after the loops, so the later
                // PlayFeedback(1) with only SoundFirst set plays just the click.
                SetOption(row.sound, 0);
                SetOption(row.vibration, 0);
            }
    }
    // Another kind plays nothing.
    SetOption(L"SoundFirst", 1);
    // Kind 5 matches none of the three kinds, so nothing plays even though SoundFirst is set.
    grid_->PlayFeedback(5);
    EXPECT_TRUE(TakeFeedback().empty());

    // The file of the install folder, asked for synchronously without the default sound.
    grid_->PlayFeedback(1);
    EXPECT_EQ(std::vector<std::wstring>{InstallFile(L"Click.wav") + L" 22002"},
              device::Section(L"Sound").ReadLog(L"Played"));
    // This clears the record of the click above so that it does not carry into the next test's
    // reading.
    TakeFeedback();
}

TEST_F(SettingsTest, FeedbackVibratesByTheShellOnSmartphoneAndIsSilentWithoutInstallFolder) {
    SetPlatform(L"Smartphone");
    SetOption(L"SoundFirst", 1);
    SetOption(L"VibroFirst", 1);
    // No InstallFolder here, unlike the other feedback test, so no sound file can be found.
    grid_->PlayFeedback(1);
    // No install folder: no click, the vibration still comes (33 ms through the shell).
    EXPECT_EQ(std::vector<std::wstring>{L"0 1 33"}, device::Section(L"Vibrate").ReadLog(L"Events"));
    EXPECT_TRUE(device::Section(L"Led").ReadLog(L"Events").empty());
    EXPECT_EQ(std::vector<std::wstring>{L"vibrate"}, TakeFeedback());
}

TEST_F(SettingsTest, CallrunStartsFromTheInstallFolder) {
    InstallFolder();
    EXPECT_TRUE(grid_->StartCallrun(L"0"));
    // A null argument starts the program with empty arguments rather than failing.
    EXPECT_TRUE(grid_->StartCallrun(nullptr));
    auto starts = TakeStarts();
    ASSERT_EQ(2u, starts.size());
    EXPECT_EQ(InstallFile(L"Callrun.exe"), starts[0].program);
    EXPECT_EQ(L"0", starts[0].arguments);
    EXPECT_EQ(L"", starts[1].arguments);

    // A failed start is reported with the common text.
    seams::SetProgramStartHook([](const wchar_t*, const wchar_t*, PROCESS_INFORMATION*) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    });
    EXPECT_FALSE(grid_->StartCallrun(L"about"));
    EXPECT_EQ(std::vector<std::wstring>{L"Failed run " + InstallFile(L"Callrun.exe") +
                                        L" with error 2|Movarin Error"},
              TakeBoxes());
}

TEST_F(SettingsTest, TheProductNameReplacesTheDialersOwnOnlyWhenSet) {
    std::wstring text = L"Movarin Dialer: Movarin Dialer";
    // With no ProductName installed, the call returns 0 and leaves the text as it was.
    EXPECT_EQ(0, grid_->ReplaceProductName(text, L"Movarin Dialer"));
    EXPECT_EQ(L"Movarin Dialer: Movarin Dialer", text);
    SetInstallValue(L"ProductName", L"Movarin Suite");
    // Both occurrences are replaced but 1 is returned, so the result tells whether a replacement
    // happened, not how many.
    EXPECT_EQ(1, grid_->ReplaceProductName(text, L"Movarin Dialer"));
    EXPECT_EQ(L"Movarin Suite: Movarin Suite", text);
}

TEST_F(SettingsTest, TheVersionTextIsReadOnceFromTheInstallFolder) {
    ASSERT_TRUE(WriteFileBytes(InstallFile(L"MovarinDialerVersion.bin"),
                               {'2', '.', '1', ' ', '0', '\r', '\n'}));
    // The file holds "2.1 0" followed by CR LF. The space and the line ending are dropped, giving
    // "2.10".
    EXPECT_EQ(L"2.10", grid_->VersionText());
    DeleteFileW(InstallFile(L"MovarinDialerVersion.bin").c_str());
    // The file is gone but the same text comes back, so the first read is kept.
    EXPECT_EQ(L"2.10", grid_->VersionText());
}

TEST_F(SettingsTest, TheLanguageIsSetForTheProcessAndStored) {
    grid_->SetLanguage(1049);
    EXPECT_EQ(1049u, Option(L"LanguageID"));
    EXPECT_EQ(1049u, grid_->Language());
    // The table translates label 162.
    EXPECT_EQ(L"\u0410\u0432\u0442\u043e", grid_->Text(162));
    // Zero changes neither the stored LanguageID nor the value already there.
    grid_->SetLanguage(0);
    EXPECT_EQ(1049u, Option(L"LanguageID"));
}

// The contact store is created once, logged on and kept; a failed log-on drops it and the next
// call tries again. Without the store's registration the creation's error comes back.
TEST_F(SettingsTest, TheContactStoreIsCreatedLoggedOnAndKept) {
    raii::ComPtr<IPOutlookApp2> app;
    // Before InstallStandIns there is no registration for the store, so creation fails with
    // REGDB_E_CLASSNOTREG and the pointer stays empty.
    EXPECT_EQ(REGDB_E_CLASSNOTREG, grid_->GetOutlookApp(&app));
    EXPECT_FALSE(app);

    ASSERT_TRUE(device::InstallStandIns());
    device::Section store(L"Contacts");
    // A LogonResult value makes the log-on fail. Its HRESULT is passed back as is, and no
    // application is handed out.
    store.WriteDword(L"LogonResult", DWORD(E_ACCESSDENIED));
    EXPECT_EQ(E_ACCESSDENIED, grid_->GetOutlookApp(&app));
    EXPECT_FALSE(app);

    store.DeleteValue(L"LogonResult");
    // With the failure removed, this call creates and logs on again, since nothing was kept after
    // the failed log-on.
    EXPECT_EQ(S_OK, grid_->GetOutlookApp(&app));
    ASSERT_TRUE(app);
    raii::ComPtr<IPOutlookApp2> again;
    EXPECT_EQ(S_OK, grid_->GetOutlookApp(&again));
    // The second call hands out the same object as the first, so the created store is kept.
    EXPECT_EQ(app.get(), again.get());
    raii::ComPtr<IFolder> folder;
    EXPECT_EQ(S_OK, app->GetDefaultFolder(kContactsFolder, folder.put())) << "logged on";
}

}  // namespace
