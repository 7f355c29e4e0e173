/*
 * Exercises the edit-item dialog CMovarinLauncherDlg on items that the fixture stores in the
 * registry and loads into an ItemStore. Each test runs the dialog modally with a callback that
 * reads its fields, types into them and sends commands; the same callback also meets the file
 * browser a browse command opens, told apart by IsBrowser. Results are checked against both the
 * registry slot (SavedItem) and the store's object (InMemory), and a change counter compared
 * before and after shows whether anything was written. The picture helpers write one-colour files
 * in several formats and read the preview's pixels back from the screen.
 */
#include "edit_item_dialog.h"

#include <windows.h>
#include <wincodec.h>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "archive_fixtures.h"
#include "device_state/device_section.h"
#include "dialog_ids.h"
#include "dialog_snapshot.h"
#include "other_program.h"
#include "picker_dialog_ids.h"
#include "picker_fixture.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "ce_calls/ce_shell_execute.h"
#include "test_hooks/test_seams.h"

namespace {

// What the registry holds for item `index`.
struct Saved {
    int kind;
    std::wstring file, title, params, icon;
    bool operator==(const Saved& o) const {
        return kind == o.kind && file == o.file && title == o.title && params == o.params &&
               icon == o.icon;
    }
};

void PrintTo(const Saved& s, std::ostream* os) {
    *os << s.kind << " " << testing::PrintToString(s.file) << " " << testing::PrintToString(s.title)
        << " " << testing::PrintToString(s.params) << " " << testing::PrintToString(s.icon);
}

// A missing "type" value reads as 99, so a slot that holds no item reports kind 99, as the last
// test relies on.
Saved SavedItem(int index) {
    const std::wstring key = std::wstring(kSettingsKey) + L"\\default\\" + std::to_wstring(index);
    return {int(testreg::ReadDword(HKEY_CURRENT_USER, key.c_str(), L"type", 99)),
            testreg::ReadString(HKEY_CURRENT_USER, key.c_str(), L"file"),
            testreg::ReadString(HKEY_CURRENT_USER, key.c_str(), L"title"),
            testreg::ReadString(HKEY_CURRENT_USER, key.c_str(), L"params"),
            testreg::ReadString(HKEY_CURRENT_USER, key.c_str(), L"icon")};
}

// The same five fields taken from the object in memory, for comparing what the store holds with
// what the registry holds.
Saved InMemory(const LauncherItem& item) {
    return {item.Kind(), item.File(), item.Title(), item.Params(), item.Icon()};
}

// The command goes out with a notification code of 0, the code a button click sends.
void Command(HWND dialog, UINT id) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
void Type(HWND dialog, int id, const wchar_t* text) { SetDlgItemTextW(dialog, id, text); }
bool IsBrowser(HWND dialog) { return GetDlgItem(dialog, IDC_BROWSE_FILES) != nullptr; }

bool ReadOnly(HWND dialog, int id) {
    return (GetWindowLongW(GetDlgItem(dialog, id), GWL_STYLE) & ES_READONLY) != 0;
}
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

// An icon file of one colour.
void WriteIconFile(const std::wstring& path, COLORREF colour) {
    const int size = 32;
    std::string data;
    auto put16 = [&](int v) { data.push_back(char(v & 0xFF)); data.push_back(char(v >> 8)); };
    auto put32 = [&](unsigned v) { put16(v & 0xFFFF); put16(v >> 16); };
    // Size of the image data: a 40-byte header, 32 × 32 pixels at 4 bytes and a 1-bit mask of 32
    // rows at 4 bytes each, 40 + 4096 + 128 = 4264.
    const unsigned image = 40 + size * size * 4 + size * 4;
    // The icon file header: reserved 0, type 1 for icons and a count of one image.
    put16(0); put16(1); put16(1);
    data.push_back(char(size)); data.push_back(char(size)); data.push_back(0); data.push_back(0);
    // The directory entry goes on with 1 plane, 32 bits per pixel, the image size and its offset
    // 22, which is the 6-byte header plus the 16-byte entry.
    put16(1); put16(32); put32(image); put32(22);
    // The bitmap header gives twice the height because it counts the colour rows and the mask rows
    // together.
    put32(40); put32(size); put32(size * 2); put16(1); put16(32);
    for (int i = 0; i < 6; ++i) put32(0);
    for (int i = 0; i < size * size; ++i) {
        // Pixels go in blue, green, red order with an alpha of 0xFF so the icon is fully opaque.
        data.push_back(char(GetBValue(colour))); data.push_back(char(GetGValue(colour)));
        data.push_back(char(GetRValue(colour))); data.push_back(char(0xFF));
    }
    data.append(size * 4, '\0');  // mask: all shown
    PickerTest::WriteFile(path, data);
}

// The colour at the middle of the preview, as the window shows it.
COLORREF PreviewCentre(HWND dialog) {
    HWND preview = GetDlgItem(dialog, IDC_EDIT_PREVIEW);
    // Any pending repaint happens first, so the pixel read from the window's DC is what the
    // preview shows after the latest change to the icon field.
    UpdateWindow(preview);
    RECT rect = {};
    GetClientRect(preview, &rect);
    raii::WindowDC dc(preview);
    return GetPixel(dc.get(), rect.right / 2, rect.bottom / 2);
}

// Whether any pixel of the preview, as the window shows it, is `colour`.
bool PreviewHolds(HWND dialog, COLORREF colour) {
    HWND preview = GetDlgItem(dialog, IDC_EDIT_PREVIEW);
    UpdateWindow(preview);
    RECT rect = {};
    GetClientRect(preview, &rect);
    raii::WindowDC dc(preview);
    // Every pixel is scanned, for pictures that the preview does not draw over its centre.
    for (int y = 0; y < rect.bottom; ++y)
        for (int x = 0; x < rect.right; ++x)
            if (GetPixel(dc.get(), x, y) == colour) return true;
    return false;
}

// A tolerance of 8 per channel, since JPEG is lossy and a scaled picture may blend its colours, so
// an exact match cannot be expected.
bool Near(COLORREF a, COLORREF b) {
    return abs(GetRValue(a) - GetRValue(b)) <= 8 && abs(GetGValue(a) - GetGValue(b)) <= 8 &&
           abs(GetBValue(a) - GetBValue(b)) <= 8;
}

// A picture of one colour, written by the system's encoder of `container`.
void WritePicture(const std::wstring& path, REFGUID container, COLORREF colour) {
    // The imaging factory is a COM object, which is why the fixture holds COM on this thread.
    raii::ComPtr<IWICImagingFactory> wic;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IWICImagingFactory, wic.put_void()));
    raii::ComPtr<IWICStream> stream;
    ASSERT_EQ(S_OK, wic->CreateStream(stream.put()));
    ASSERT_EQ(S_OK, stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE));
    raii::ComPtr<IWICBitmapEncoder> encoder;
    ASSERT_EQ(S_OK, wic->CreateEncoder(container, nullptr, encoder.put()));
    ASSERT_EQ(S_OK, encoder->Initialize(stream.get(), WICBitmapEncoderNoCache));
    raii::ComPtr<IWICBitmapFrameEncode> frame;
    ASSERT_EQ(S_OK, encoder->CreateNewFrame(frame.put(), nullptr));
    ASSERT_EQ(S_OK, frame->Initialize(nullptr));
    constexpr UINT kSide = 8;
    ASSERT_EQ(S_OK, frame->SetSize(kSide, kSide));
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    ASSERT_EQ(S_OK, frame->SetPixelFormat(&format));
    // SetPixelFormat may change the format to the nearest one the encoder supports; the assert
    // makes sure the BGR byte layout written below is the one used.
    ASSERT_TRUE(IsEqualGUID(format, GUID_WICPixelFormat24bppBGR));
    std::vector<BYTE> pixels;
    for (UINT i = 0; i < kSide * kSide; ++i)
        pixels.insert(pixels.end(), {GetBValue(colour), GetGValue(colour), GetRValue(colour)});
    // A stride of 8 pixels at 3 bytes is 24 bytes per row with no padding, and the buffer holds 8
    // rows, 192 bytes.
    ASSERT_EQ(S_OK, frame->WritePixels(kSide, kSide * 3, UINT(pixels.size()), pixels.data()));
    // The frame is committed before the encoder, the order the imaging component requires.
    ASSERT_EQ(S_OK, frame->Commit());
    ASSERT_EQ(S_OK, encoder->Commit());
}

// A GIF of one pixel: a colour table of two entries, the first `colour`, and the pixel's
// index 0 as LZW codes (clear, 0, end).
std::string OnePixelGif(COLORREF colour) {
    const unsigned char bytes[] = {
        'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,
        GetRValue(colour), GetGValue(colour), GetBValue(colour), 0, 0, 0,
        0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0,
        2, 2, 0x44, 0x01, 0, 0x3B};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

class EditItemDialogTest : public PickerTest {
protected:
    void SetUp() override {
        PickerTest::SetUp();
        // Slot 0 is a program, slot 1 the setup item and slot 2 the battery status item; most
        // tests open the dialog on slot 0.
        Store({{kKindProgram, L"\\Windows\\calc.exe", L"calc", L"-x"},
               {kKindProgram, kSetupItemFile, L"Movarin Launcher Options", L""},
               {kKindBattery, L"MovarinBattery", L"Battery", L""}});
        store.LoadItemList(store.Items(), -1);
    }

    // Picture files are decoded by the imaging factory, which needs COM on this thread.
    raii::ComInit com{COINIT_APARTMENTTHREADED};
    // Declared after com, so it is destroyed first, while COM is still up on this thread.
    ItemStore store;
};

TEST_F(EditItemDialogTest, FieldsShowTheItemAndOkStoresTheEdits) {
    CMovarinLauncherDlg dialog(nullptr, &store, 0);
    std::vector<std::wstring> fields;
    RECT path = {}, browse = {}, client = {};
    const INT_PTR result = RunModal(dialog, [&](HWND d) {
        for (int id : {IDC_EDIT_TYPE, IDC_EDIT_NAME, IDC_EDIT_PATH, IDC_EDIT_PARAMS, IDC_EDIT_ICON,
                       IDC_EDIT_NAME_LABEL, IDC_EDIT_TRY})
            fields.push_back(Field(d, id));
        GetWindowRect(GetDlgItem(d, IDC_EDIT_PATH), &path);
        GetWindowRect(GetDlgItem(d, IDC_EDIT_BROWSE_PATH), &browse);
        GetClientRect(d, &client);
        // The two corners of each rectangle go from screen to dialog client coordinates so they
        // can be compared with the client rectangle.
        MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&path), 2);
        MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&browse), 2);
        EXPECT_TRUE(FillsPhoneScreen(d));
        SaveDialogSnapshot(d, L"edit_item");
        Type(d, IDC_EDIT_NAME, L"Calculator");
        Type(d, IDC_EDIT_PATH, L"\\Windows\\calc2.exe");
        Type(d, IDC_EDIT_PARAMS, L"-y");
        Type(d, IDC_EDIT_ICON, L"\\Icons\\calc.ico");
        Command(d, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    // The kind field shows a label rather than the number, and the icon field is empty because
    // item 0 has no icon.
    EXPECT_EQ((std::vector<std::wstring>{L"Programm", L"calc", L"\\Windows\\calc.exe", L"-x", L"",
                                         L"Title:", L"Try"}),
              fields);
    EXPECT_EQ(path.right, browse.left) << "the path field ends where its browse button starts";
    EXPECT_EQ(client.right - 1, browse.right);
    EXPECT_EQ((Saved{kKindProgram, L"\\Windows\\calc2.exe", L"Calculator", L"-y", L"\\Icons\\calc.ico"}),
              SavedItem(0));
    // The store's object and the registry agree after OK, so the edit went to both.
    EXPECT_EQ(SavedItem(0), InMemory(*store.Items()[0]));
}

// Another program moves the items while the dialog is open on "calc" (slot 0): calc to the
// last slot, or out of the list. OK stores the typed title into calc wherever it is stored
// now, and nowhere once it is gone; the item that took slot 0 keeps its own title. Before: the
// title went into slot 0 whatever held it then.
TEST_F(EditItemDialogTest, OkStoresIntoTheItemItOpenedOnWhereverItIsNow) {
    const Saved calc = {kKindProgram, L"\\Windows\\calc.exe", L"calc", L"-x", L""};
    const Saved setup = {kKindProgram, kSetupItemFile, L"Movarin Launcher Options", L"", L""};
    const Saved battery = {kKindBattery, L"MovarinBattery", L"Battery", L"", L""};
    Saved renamed = calc;
    renamed.title = L"Calculator";
    const struct {
        const char* what;
        std::vector<Saved> stored;  // what the other program stores
        std::vector<Saved> after;
        const wchar_t* told;  // the message box's text, if any
    } cases[] = {
        {"moved to the end", {battery, setup, calc}, {battery, setup, renamed}, nullptr},
        {"deleted", {setup, battery}, {setup, battery},
         L"The item is no longer in the list: another program removed it. The changes were not "
         L"stored."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::wstring> told;
        // Answering IDOK at once keeps a message box from blocking the modal run; the text is
        // recorded to check which box came, if any.
        seams::SetMessageBoxHook([&](HWND, const wchar_t* text, const wchar_t*, UINT) {
            told.push_back(text);
            return IDOK;
        });
        Store({{kKindProgram, L"\\Windows\\calc.exe", L"calc", L"-x"},
               {kKindProgram, kSetupItemFile, L"Movarin Launcher Options", L""},
               {kKindBattery, L"MovarinBattery", L"Battery", L""}});
        // Loaded before the other program writes, so it holds the old order while the dialog is
        // open on its slot 0.
        ItemStore tilerun;  // the opener's store, loaded before the dialog opens
        tilerun.LoadItemList(tilerun.Items(), -1);
        CMovarinLauncherDlg dialog(nullptr, &tilerun, 0);
        RunModal(dialog, [&](HWND d) {
            const std::wstring items = std::wstring(kSettingsKey) + L"\\default";
            for (size_t i = 0; i < c.stored.size(); ++i) {
                const std::wstring slot = items + L"\\" + std::to_wstring(i);
                other_program::Stores(slot, L"type", DWORD(c.stored[i].kind));
                other_program::Stores(slot, L"file", c.stored[i].file);
                other_program::Stores(slot, L"title", c.stored[i].title);
                other_program::Stores(slot, L"params", c.stored[i].params);
            }
            // The count is written after every slot, and the counter is raised last, once the
            // whole new list is in place.
            other_program::Stores(items, L"cnt", DWORD(c.stored.size()));
            other_program::RaisesCounter(kSettingsKey);
            Type(d, IDC_EDIT_NAME, L"Calculator");
            Command(d, IDOK);
        });
        // For the move, slot 0 now holds the battery, which keeps "Battery", and calc in slot 2
        // gets the typed title; for the deletion both remaining slots stay as the other program
        // wrote them.
        for (size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(c.after[i], SavedItem(int(i))) << i;
        EXPECT_EQ(c.told ? std::vector<std::wstring>{c.told} : std::vector<std::wstring>{}, told);
    }
}

// Cancel leaves the item as it was, whatever was typed or browsed for meanwhile.
TEST_F(EditItemDialogTest, CancelLeavesTheItemAsItWas) {
    WriteFile(L"C:\\pick.exe");
    WriteIconFile(L"C:\\blue.ico", RGB(0, 0, 255));
    const Saved before = SavedItem(0);
    const DWORD counter = ChangeCounter();
    CMovarinLauncherDlg dialog(nullptr, &store, 0);
    int browsers = 0;
    const INT_PTR result = RunModal(dialog, [&](HWND d) {
        // The first browser belongs to the path button and gets pick.exe, the second to the icon
        // button and gets blue.ico, in the order of the two commands below.
        if (IsBrowser(d)) return ChooseInBrowser(d, ++browsers == 1 ? L"pick.exe" : L"blue.ico");
        Command(d, IDC_EDIT_BROWSE_PATH);
        Command(d, IDC_EDIT_BROWSE_ICON);
        Type(d, IDC_EDIT_NAME, L"Other");
        Command(d, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(2, browsers);
    EXPECT_EQ(before, InMemory(*store.Items()[0]));
    EXPECT_EQ(before, SavedItem(0));
    // An unchanged counter shows that Cancel wrote nothing to the registry at all.
    EXPECT_EQ(counter, ChangeCounter());
}

TEST_F(EditItemDialogTest, BrowsingForAProgramRetitlesTheItemAndClearsItsIcon) {
    WriteFile(L"C:\\pick.exe");
    store.Items()[0]->SetIcon(L"\\Icons\\old.ico");
    CMovarinLauncherDlg dialog(nullptr, &store, 0);
    int filter = 0;
    std::vector<std::wstring> fields;
    RunModal(dialog, [&](HWND d) {
        if (IsBrowser(d)) {
            // LB_GETCURSEL gives the filter list's selected row and LB_GETITEMDATA the number
            // stored with it; 2 is the programs filter.
            filter = int(SendDlgItemMessageW(d, IDC_BROWSE_FILTER, LB_GETITEMDATA,
                                             SendDlgItemMessageW(d, IDC_BROWSE_FILTER, LB_GETCURSEL, 0, 0), 0));
            return ChooseInBrowser(d, L"pick.exe");
        }
        Command(d, IDC_EDIT_BROWSE_PATH);
        for (int id : {IDC_EDIT_NAME, IDC_EDIT_PATH, IDC_EDIT_ICON}) fields.push_back(Field(d, id));
        Command(d, IDOK);
    });
    EXPECT_EQ(2, filter) << "programs";
    // The title is the file name without its extension, "pick.exe" giving "pick", the path shows
    // the picked file as "\pick.exe", and the old icon set before the dialog opened is cleared.
    EXPECT_EQ((std::vector<std::wstring>{L"pick", L"\\pick.exe", L""}), fields);
    // The parameters "-x" are kept; only the path, title and icon change.
    EXPECT_EQ((Saved{kKindProgram, L"\\pick.exe", L"pick", L"-x", L""}), SavedItem(0));
}

// The setup item and the status kinds show where they lead in the path and parameter fields;
// those fields cannot be edited and are never written back, so the item stays what it is.
TEST_F(EditItemDialogTest, ReadOnlyFieldsOfSetupAndStatusItemsAreNotWrittenBack) {
    // For both items the path field shows Tilerun.exe although only the setup item stores that
    // file; the battery's parameter field shows its indicator argument while its stored parameters
    // stay empty.
    struct Case {
        int index;
        std::wstring params;
        Saved stored;
    } cases[] = {
        {1, L"", {kKindProgram, kSetupItemFile, L"Renamed", L"", L"\\a.ico"}},
        {2, L"-Indicator 2", {kKindBattery, L"MovarinBattery", L"Renamed", L"", L"\\a.ico"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CMovarinLauncherDlg dialog(nullptr, &store, c.index);
        std::wstring path, params;
        bool pathLocked = false, paramsLocked = false, pathBrowse = true, paramsBrowse = true,
             iconBrowse = false, nameLocked = true;
        RunModal(dialog, [&](HWND d) {
            path = Field(d, IDC_EDIT_PATH);
            params = Field(d, IDC_EDIT_PARAMS);
            pathLocked = ReadOnly(d, IDC_EDIT_PATH);
            paramsLocked = ReadOnly(d, IDC_EDIT_PARAMS);
            nameLocked = ReadOnly(d, IDC_EDIT_NAME);
            pathBrowse = Enabled(d, IDC_EDIT_BROWSE_PATH);
            paramsBrowse = Enabled(d, IDC_EDIT_BROWSE_PARAMS);
            iconBrowse = Enabled(d, IDC_EDIT_BROWSE_ICON);
            Type(d, IDC_EDIT_NAME, L"Renamed");
            Type(d, IDC_EDIT_ICON, L"\\a.ico");
            Command(d, IDOK);
        });
        EXPECT_EQ(L"\\Program Files\\Movarin\\Tilerun.exe", path);
        EXPECT_EQ(c.params, params);
        EXPECT_TRUE(pathLocked && paramsLocked);
        EXPECT_FALSE(pathBrowse || paramsBrowse);
        EXPECT_TRUE(iconBrowse && !nameLocked);
        // Only the typed title and icon are stored; file and parameters stay as they were.
        EXPECT_EQ(c.stored, SavedItem(c.index));
        // The setup item is still recognised as such after the save, and the battery is not taken
        // for one.
        EXPECT_EQ(c.index == 1, store.Items()[c.index]->IsSetupItem());
    }
}

TEST_F(EditItemDialogTest, TryStoresTheEditsBeforeStartingTheItem) {
    std::vector<std::wstring> started;
    Saved storedAtStart;
    seams::SetShellExecuteHook([&](SHELLEXECUTEINFOW* info) {
        started.push_back(std::wstring(info->lpFile) + L"|" +
                          (info->lpParameters ? info->lpParameters : L""));
        // Reading the registry inside the hook shows what was stored at the moment of the start,
        // so the edits must be written before ShellExecute is called.
        storedAtStart = SavedItem(0);
        // The start fails with a file-not-found error, yet the dialog must stay open and the edits
        // stay stored.
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;  // a start that fails leaves the edits stored all the same
    });
    CMovarinLauncherDlg dialog(nullptr, &store, 0);
    bool openAfterTry = false;
    RunModal(dialog, [&](HWND d) {
        Type(d, IDC_EDIT_PARAMS, L"-try");
        Command(d, IDC_EDIT_TRY);
        // Try leaves the dialog open; IsWindow would be false had it ended.
        openAfterTry = IsWindow(d) != FALSE;
        Command(d, IDCANCEL);
    });
    EXPECT_TRUE(openAfterTry);
    EXPECT_EQ(std::vector<std::wstring>{L"\\Windows\\calc.exe|-try"}, started);
    EXPECT_EQ(L"-try", storedAtStart.params);
    EXPECT_EQ(L"-try", SavedItem(0).params) << "Cancel after Try keeps what Try stored";
}

TEST_F(EditItemDialogTest, PreviewFollowsTheIconField) {
    WriteIconFile(L"C:\\red.ico", RGB(255, 0, 0));
    WriteIconFile(L"C:\\green.ico", RGB(0, 255, 0));
    CMovarinLauncherDlg dialog(nullptr, &store, 0);
    std::vector<COLORREF> colours;
    RunModal(dialog, [&](HWND d) {
        for (const wchar_t* icon : {L"C:\\red.ico", L"C:\\green.ico"}) {
            Type(d, IDC_EDIT_ICON, icon);
            // The colour is read right after each change, so the preview must redraw from the
            // typed path alone, before anything is stored.
            colours.push_back(PreviewCentre(d));
        }
        Command(d, IDCANCEL);
    });
    EXPECT_EQ((std::vector<COLORREF>{RGB(255, 0, 0), RGB(0, 255, 0)}), colours);
    EXPECT_EQ(L"", store.Items()[0]->Icon()) << "typing changes only what the dialog shows";
}

// The preview draws what the item drawing draws, with the default picture: an item's own
// picture in each format the "Images" filter offers, a status item's picture from the image
// pack (not the one of its state), and the icon of its kind for web addresses and group rows.
TEST_F(EditItemDialogTest, PreviewDrawsEveryItemThroughTheItemDrawing) {
    const std::wstring root = kTestRoot;
    WritePicture(root + L"\\red.png", GUID_ContainerFormatPng, RGB(255, 0, 0));
    WritePicture(root + L"\\green.jpg", GUID_ContainerFormatJpeg, RGB(0, 255, 0));
    WriteFile(root + L"\\blue.gif", OnePixelGif(RGB(0, 0, 255)));
    const Bytes yellow = SolidBmp(8, 8, 0xFFFFFF00);
    WriteFile(root + L"\\yellow.bmp", std::string(yellow.begin(), yellow.end()));
    // The battery's default picture is teal, the picture of its present charge red.
    std::vector<std::pair<std::string, Bytes>> pictures;
    for (const std::string size : {"16", "32", "64"}) {
        const int side = std::stoi(size);
        pictures.push_back({"std_bat-50_" + size + "_1.bmp", SolidBmp(side, side, 0xFF008080)});
        pictures.push_back({"std_bat-100_" + size + "_1.bmp", SolidBmp(side, side, 0xFFFF0000)});
    }
    const Bytes pack = MakeTblPack(pictures).bytes;
    WriteFile(root + L"\\Install\\std.tgl", std::string(pack.begin(), pack.end()));
    // The install folder points at the pack written above, where the status item's picture is
    // looked up.
    testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"InstallFolder", root + L"\\Install");
    device::Section power(L"Power");
    // Full charge and not on mains, so the state picture is the red one and seeing teal shows that
    // the default picture was drawn.
    power.WriteDword(L"BatteryLifePercent", 100);
    power.WriteDword(L"ACLineStatus", 0);

    struct Case {
        const char* what;
        int kind;
        const wchar_t* file;
        std::wstring icon;
        COLORREF shown;
        bool atCentre;  // else somewhere in the preview
    } cases[] = {
        {"png", kKindProgram, L"\\Windows\\calc.exe", root + L"\\red.png", RGB(255, 0, 0), true},
        {"jpg", kKindProgram, L"\\Windows\\calc.exe", root + L"\\green.jpg", RGB(0, 255, 0), true},
        {"gif", kKindProgram, L"\\Windows\\calc.exe", root + L"\\blue.gif", RGB(0, 0, 255), true},
        {"bmp", kKindProgram, L"\\Windows\\calc.exe", root + L"\\yellow.bmp", RGB(255, 255, 0), true},
        {"status item", kKindBattery, L"MovarinBattery", L"", RGB(0, 0x80, 0x80), true},
        // The icons of the kinds: a globe on blue, a folder in yellow.
        {"web address", kKindWebSite, L"http://x.example/", L"", RGB(0x2F, 0x80, 0xD8), false},
        {"group row", kKindLauncherEntry, L"MovarinLauncher", L"", RGB(0xF2, 0xC1, 0x2E), false},
    };
    // A store of its own, filled in memory only, so item i is case i and nothing in the registry
    // is involved.
    ItemStore items;
    for (const Case& c : cases)
        items.Items().push_back(
            std::make_unique<LauncherItem>(c.kind, c.file, L"t", c.icon, L"", &items));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        CMovarinLauncherDlg dialog(nullptr, &items, int(i));
        COLORREF centre = 0;
        bool holds = false;
        RunModal(dialog, [&](HWND d) {
            centre = PreviewCentre(d);
            holds = PreviewHolds(d, c.shown);
            Command(d, IDCANCEL);
        });
        // Own pictures fill the centre; a kind's icon is checked anywhere in the preview since its
        // colour need not be at the middle.
        if (c.atCentre)
            EXPECT_TRUE(Near(c.shown, centre)) << std::hex << centre;
        else
            EXPECT_TRUE(holds);
    }
}

TEST_F(EditItemDialogTest, WithoutAnItemNothingIsFilledOrStored) {
    const DWORD counter = ChangeCounter();
    // Index 7 is past the three stored items, so the dialog opens without an item.
    CMovarinLauncherDlg dialog(nullptr, &store, 7);
    std::wstring name;
    RunModal(dialog, [&](HWND d) {
        name = Field(d, IDC_EDIT_NAME);
        Type(d, IDC_EDIT_NAME, L"x");
        Command(d, IDOK);
    });
    EXPECT_EQ(L"", name);
    EXPECT_EQ(counter, ChangeCounter());
    // Slot 7 still has no type value, so nothing was stored there.
    EXPECT_EQ(99, SavedItem(7).kind);
}

}  // namespace
