// The dialer's image picker over a folder tree of the test's own: only pictures are listed,
// whatever the case of their extension; a folder's pictures show on its selection; OK needs a
// picture; a folder of thousands of pictures costs the shell the rows in view.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "dialer_dialog_ids.h"
#include "dialer_fixture.h"
#include "dialog_driver.h"
#include "dialog_snapshot.h"
#include "image_picker.h"

namespace {

using Names = std::vector<std::wstring>;

// In the root of the prefix's drive, where the picker starts.
const wchar_t kTree[] = L"C:\\PickTree";

// Creates an empty file or empties an existing one. The ASSERT here only leaves this helper, not
// the test.
void WriteFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    CloseHandle(file);
}

// The texts are sorted, so the comparisons do not depend on the order in which the list adds rows.
Names Rows(HWND dialog, int id) {
    HWND list = GetDlgItem(dialog, id);
    Names names;
    for (int i = 0; i < ListView_GetItemCount(list); ++i) {
        wchar_t text[MAX_PATH] = {};
        ListView_GetItemText(list, i, 0, text, MAX_PATH);
        names.push_back(text);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Gives the first row whose text matches exactly, case included, or -1 if there is none.
int FindRow(HWND dialog, int id, const std::wstring& text) {
    HWND list = GetDlgItem(dialog, id);
    for (int i = 0; i < ListView_GetItemCount(list); ++i) {
        wchar_t row[MAX_PATH] = {};
        ListView_GetItemText(list, i, 0, row, MAX_PATH);
        if (text == row) return i;
    }
    return -1;
}

// Selecting a row (the list tells the dialog of the change).
void SelectRow(HWND dialog, int id, const std::wstring& text) {
    HWND list = GetDlgItem(dialog, id);
    const int row = FindRow(dialog, id, text);
    ASSERT_GE(row, 0) << testing::PrintToString(text);
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// After selecting the row, TapFolder sends the dialog the same NM_CLICK notification the list
// would send on a tap, so the dialog opens that folder.
void TapFolder(HWND dialog, const std::wstring& text) {
    SelectRow(dialog, IDC_PICK_FOLDERS, text);
    NMITEMACTIVATE click = {};
    click.hdr = {GetDlgItem(dialog, IDC_PICK_FOLDERS), UINT_PTR(IDC_PICK_FOLDERS), UINT(NM_CLICK)};
    SendMessageW(dialog, WM_NOTIFY, IDC_PICK_FOLDERS, reinterpret_cast<LPARAM>(&click));
}

class ImagePickerTest : public DialerTest {
protected:
    // The tree is made once for the whole suite. It holds an upper-case JPG, a bmp, a text file
    // that must never be listed, and a sub folder with one gif. A folder left over from an earlier
    // run is simply reused, since CreateDirectory's failure is ignored.
    static void SetUpTestSuite() {
        SetCurrentDirectoryW(L"C:\\");
        const std::wstring tree = kTree;
        CreateDirectoryW(tree.c_str(), nullptr);
        CreateDirectoryW((tree + L"\\sub").c_str(), nullptr);
        for (const wchar_t* file : {L"\\PHOTO.JPG", L"\\face.bmp", L"\\notes.txt",
                                    L"\\sub\\logo.gif"})
            WriteFile(tree + file);
    }
    void SetUp() override {
        DialerTest::SetUp();
        SetOption(L"LanguageID", 1033);
    }
};

// The picker starts at the drive root, shown as "\". A folder's pictures appear as soon as its row
// is selected, before it is opened. The ".." row lists nothing. The result is the picture's path
// from the root.
TEST_F(ImagePickerTest, ListsPicturesOfAnyCaseAndShowsASelectedFoldersPictures) {
    CDialogPickImage picker(nullptr);
    const INT_PTR result = RunModal(picker, [&](HWND dialog) {
        EXPECT_EQ(L"\\", ItemText(dialog, IDC_PICK_PATH));
        TapFolder(dialog, L"PickTree");
        EXPECT_EQ(L"\\PickTree\\", ItemText(dialog, IDC_PICK_PATH));
        EXPECT_EQ((Names{L"PHOTO.JPG", L"face.bmp"}), Rows(dialog, IDC_PICK_FILES));
        EXPECT_TRUE(FillsPhoneScreen(dialog));
        EXPECT_TRUE(SaveDialogSnapshot(dialog, L"dialer_image_picker"));
        SelectRow(dialog, IDC_PICK_FOLDERS, L"sub");
        EXPECT_EQ(Names{L"logo.gif"}, Rows(dialog, IDC_PICK_FILES)) << "before it is opened";
        SelectRow(dialog, IDC_PICK_FOLDERS, L"..");
        EXPECT_TRUE(Rows(dialog, IDC_PICK_FILES).empty()) << "the parent row names no folder";
        TapFolder(dialog, L"sub");
        SelectRow(dialog, IDC_PICK_FILES, L"logo.gif");
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(L"\\PickTree\\sub\\logo.gif", picker.Result());
}

// SendMessage handles OK before returning, so the visibility check runs after the picker has
// refused. The recorded box reads as text and caption joined by "|".
TEST_F(ImagePickerTest, OkWithoutAPictureAsksForOneAndStaysOpen) {
    CDialogPickImage picker(nullptr);
    bool stillOpen = false;
    const INT_PTR result = RunModal(picker, [&](HWND dialog) {
        TapFolder(dialog, L"PickTree");
        ListView_SetItemState(GetDlgItem(dialog, IDC_PICK_FILES), -1, 0, LVIS_SELECTED);
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        stillOpen = IsWindowVisible(dialog) != FALSE;
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(Names{L"Please select picture|Movarin Dialer"}, TakeBoxes());
    EXPECT_TRUE(picker.Result().empty());
}

// 3,000 pictures: the list shows them all with the shell asked once per picture type, not once
// per file; each row still gets its icon when it is drawn.
TEST_F(ImagePickerTest, AFolderOfThousandsOfPicturesAsksTheShellPerTypeNotPerFile) {
    // Three types of 1000 files each, one of them with an upper-case extension, make 3000 rows.
    // The small image list may hold at most one icon per type, both after the first paint and
    // after scrolling to the last page. Still, every row must report an image index of 0 or more.
    const std::wstring many = L"C:\\PickMany";
    CreateDirectoryW(many.c_str(), nullptr);
    constexpr int kEach = 1000;
    for (int i = 0; i < kEach; ++i)
        for (const wchar_t* type : {L".jpg", L".GIF", L".bmp"})
            WriteFile(many + L"\\picture" + std::to_wstring(i) + type);
    CDialogPickImage picker(nullptr);
    int rows = 0, iconsShown = 0, iconsAtTheEnd = 0, rowsWithIcons = 0;
    RunModal(picker, [&](HWND dialog) {
        TapFolder(dialog, L"PickMany");
        HWND files = GetDlgItem(dialog, IDC_PICK_FILES);
        UpdateWindow(files);
        HIMAGELIST images = ListView_GetImageList(files, LVSIL_SMALL);
        rows = ListView_GetItemCount(files);
        iconsShown = ImageList_GetImageCount(images);
        ListView_EnsureVisible(files, rows - 1, FALSE);
        UpdateWindow(files);
        iconsAtTheEnd = ImageList_GetImageCount(images);
        for (int i = 0; i < rows; ++i) {
            LVITEMW item = {};
            item.mask = LVIF_IMAGE;
            item.iItem = i;
            if (ListView_GetItem(files, &item) && item.iImage >= 0) ++rowsWithIcons;
        }
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(3 * kEach, rows);
    EXPECT_LE(iconsShown, 3) << "icons looked up for a folder of " << rows;
    EXPECT_LE(iconsAtTheEnd, 3) << "after scrolling to the last page";
    EXPECT_EQ(rows, rowsWithIcons) << "every row has its icon once it is asked for";
}

}  // namespace
