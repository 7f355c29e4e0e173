/*
 * Tests the dialog control helpers against a real top-level STATIC window that stands in for a
 * dialog, with an edit (id 100) and a list box (id 101) as its children; id 999 names no control.
 * Each helper is checked on a present control, on a missing id and on a null dialog. One list box
 * test swaps in its own window procedure so that adding an item fails. ReverseFindChar is tested
 * on plain strings.
 */
#include "dialog_controls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kEdit = 100;
constexpr int kList = 101;
constexpr int kMissing = 999;

// A captioned, bordered window plays the dialog, so that window and client coordinates differ.
class DialogControlsTest : public testing::Test {
protected:
    void SetUp() override {
        // Placed at 30,40 with a caption and border, so window, screen and client coordinates all
        // differ and only client coordinates give {10,20,110,70}.
        dialog_.reset(CreateWindowExW(0, L"STATIC", L"Probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      30, 40, 300, 400, nullptr, nullptr, nullptr, nullptr));
        ASSERT_TRUE(dialog_);
        edit_ = Child(L"EDIT", kEdit, 10, 20, 100, 50, ES_AUTOHSCROLL);
        list_ = Child(L"LISTBOX", kList, 10, 100, 200, 200, 0);
    }

    // The control id goes in the hMenu slot, as child windows take it.
    HWND Child(const wchar_t* cls, int id, int x, int y, int w, int h, DWORD style) {
        return CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, x, y, w, h,
                               dialog_.get(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               nullptr, nullptr);
    }

    raii::UniqueWindow dialog_;
    HWND edit_ = nullptr;
    HWND list_ = nullptr;
};

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(DialogControlsTest, ControlRectInDialogClientCoordinates) {
    RECT r = {-1, -1, -1, -1};
    ASSERT_EQ(S_OK, GetControlRect(kEdit, &r, dialog_.get()));
    // Created at 10,20 with size 100 by 50, so right is 110 and bottom 70.
    EXPECT_TRUE(SameRect(RECT{10, 20, 110, 70}, r));
    EXPECT_EQ(E_FAIL, GetControlRect(kMissing, &r, dialog_.get()));
    EXPECT_EQ(E_FAIL, GetControlRect(kEdit, &r, nullptr));
}

TEST_F(DialogControlsTest, MoveOnlyToNonEmptyRectangle) {
    RECT r;
    struct Row {
        const char* what;
        RECT target;
        HRESULT expected;
    } rows[] = {
        {"moved", {5, 6, 55, 26}, S_OK},
        {"zero width", {70, 6, 70, 26}, E_FAIL},
        {"zero height", {5, 30, 55, 30}, E_FAIL},
        {"negative width", {60, 6, 55, 26}, E_FAIL},
    };
    // Every row checks the edit sits at {5,6,55,26}: the first row moves it there, and each
    // refused row must leave it unmoved.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.expected, MoveControl(kEdit, row.target.left, row.target.top,
                                            row.target.right, row.target.bottom, dialog_.get()));
        ASSERT_EQ(S_OK, GetControlRect(kEdit, &r, dialog_.get()));
        EXPECT_TRUE(SameRect(RECT{5, 6, 55, 26}, r)) << "only the first row moves it";
    }
    EXPECT_EQ(E_FAIL, MoveControl(kMissing, 1, 1, 20, 20, dialog_.get()));
    EXPECT_EQ(E_FAIL, MoveControl(kEdit, 1, 1, 20, 20, nullptr));
}

TEST_F(DialogControlsTest, ShowAndEnable) {
    EXPECT_EQ(S_OK, ShowControl(kEdit, SW_HIDE, dialog_.get()));
    EXPECT_FALSE(GetWindowLongW(edit_, GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(S_OK, ShowControl(kEdit, SW_SHOW, dialog_.get()));
    EXPECT_TRUE(GetWindowLongW(edit_, GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(S_OK, EnableControl(kEdit, FALSE, dialog_.get()));
    EXPECT_FALSE(IsWindowEnabled(edit_));
    EXPECT_EQ(S_OK, EnableControl(kEdit, TRUE, dialog_.get()));
    EXPECT_TRUE(IsWindowEnabled(edit_));
    EXPECT_EQ(E_FAIL, ShowControl(kMissing, SW_HIDE, dialog_.get()));
    EXPECT_EQ(E_FAIL, EnableControl(kMissing, TRUE, dialog_.get()));
    EXPECT_EQ(E_FAIL, ShowControl(kEdit, SW_HIDE, nullptr));
}

TEST_F(DialogControlsTest, ItemTextAsBstrIsTheWholeText) {
    SetWindowTextW(edit_, L"Tilegrid");
    EXPECT_STREQ(L"Tilegrid", GetDlgItemBstr(dialog_.get(), kEdit).c_str());
    // A null dialog yields a null Bstr.
    EXPECT_EQ(nullptr, GetDlgItemBstr(nullptr, kEdit).get());

    const std::wstring longText(1500, L'x');
    // A limit of 0 lifts the edit's text limit, so all 1500 characters are kept.
    SendMessageW(edit_, EM_LIMITTEXT, 0, 0);
    SetWindowTextW(edit_, longText.c_str());
    raii::Bstr text = GetDlgItemBstr(dialog_.get(), kEdit);
    EXPECT_EQ(longText, text.c_str()) << "no buffer's size cuts it";
    EXPECT_EQ(longText, ControlText(dialog_.get(), kEdit));
    EXPECT_EQ(L"", ControlText(dialog_.get(), kMissing));
}

TEST_F(DialogControlsTest, ListBoxAddsWithDataAndSelects) {
    // An empty list box has no selection, so -1.
    EXPECT_EQ(-1, ListBoxSelectedData(dialog_.get(), kList)) << "nothing selected yet";
    // The new item's index comes back; FALSE adds without selecting, and TRUE below selects the
    // new item, whose data is then returned.
    EXPECT_EQ(0, ListBoxAddWithData(dialog_.get(), kList, L"First", 70, FALSE));
    EXPECT_EQ(-1, ListBoxSelectedData(dialog_.get(), kList));
    EXPECT_EQ(1, ListBoxAddWithData(dialog_.get(), kList, L"Second", 71, TRUE));
    EXPECT_EQ(71, ListBoxSelectedData(dialog_.get(), kList));
    // The data is stored on the item itself, read straight from the list box.
    EXPECT_EQ(70, SendMessageW(list_, LB_GETITEMDATA, 0, 0));

    // Item data is pointer-sized.
    int anything = 0;
    // An address as item data shows the full pointer width is kept, not cut to an int.
    const LPARAM pointer = reinterpret_cast<LPARAM>(&anything);
    EXPECT_EQ(2, ListBoxAddWithData(dialog_.get(), kList, L"Third", pointer, TRUE));
    EXPECT_EQ(pointer, ListBoxSelectedData(dialog_.get(), kList));

    // A missing list box answers 0 to any message, which must not read as index 0.
    EXPECT_EQ(-1, ListBoxAddWithData(dialog_.get(), kMissing, L"x", 1, TRUE));
    EXPECT_EQ(-1, ListBoxAddWithData(nullptr, kList, L"x", 1, TRUE));
    EXPECT_EQ(-1, ListBoxSelectedData(dialog_.get(), kMissing));
    // The failed adds left the count at three.
    EXPECT_EQ(3, SendMessageW(list_, LB_GETCOUNT, 0, 0));
}

// A list box out of space answers LB_ERRSPACE. Wine's list box only does so when its heap
// allocation fails, which a test cannot provoke, so a subclassed list box gives that answer
// and records whether item data was still sent.
struct FullListBox {
    // Answers LB_ADDSTRING itself with `answer`, so no item is ever added, and counts every
    // LB_SETITEMDATA or LB_SETCURSEL that follows, since after a failed add neither should be
    // sent.
    static LRESULT CALLBACK Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == LB_ADDSTRING) return answer;
        if (message == LB_SETITEMDATA || message == LB_SETCURSEL) ++touched;
        return CallWindowProcW(original, wnd, message, wParam, lParam);
    }
    // Static because a window procedure gets no object; original keeps the list box's own
    // procedure for forwarding and restoring.
    static inline WNDPROC original = nullptr;
    static inline LRESULT answer = LB_ERRSPACE;
    static inline int touched = 0;
};

TEST_F(DialogControlsTest, FullListBoxStoresNoData) {
    FullListBox::original = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        list_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FullListBox::Proc)));
    // Both failure answers must map to -1 with no further message.
    for (LRESULT answer : {static_cast<LRESULT>(LB_ERRSPACE), static_cast<LRESULT>(LB_ERR)}) {
        SCOPED_TRACE(answer);
        FullListBox::answer = answer;
        FullListBox::touched = 0;
        EXPECT_EQ(-1, ListBoxAddWithData(dialog_.get(), kList, L"x", 5, TRUE));
        EXPECT_EQ(0, FullListBox::touched);
    }
    // Restored so the list box's own procedure handles its remaining messages.
    SetWindowLongPtrW(list_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FullListBox::original));
}

TEST(ReverseFindChar, Table) {
    // Backslashes sit at 0 and 8 and 'S' at 9; the lowercase s in "Windows" does not match 'S'.
    const wchar_t path[] = L"\\Windows\\Start Menu";
    struct Row {
        const char* what;
        const wchar_t* text;
        wchar_t ch;
        const wchar_t* expected;
    } rows[] = {
        {"second of two backslashes", path, L'\\', path + 8},
        {"only occurrence", path, L'S', path + 9},
        {"absent", path, L'/', nullptr},
        {"null text", nullptr, L'\\', nullptr},
        {"empty text", L"", L'a', nullptr},
    };
    // Expected pointers point into the same array, so equality checks the position returned, not
    // just the character.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.expected, ReverseFindChar(r.text, r.ch));
    }
}

}  // namespace
