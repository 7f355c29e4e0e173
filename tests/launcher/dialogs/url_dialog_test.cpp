#include "url_dialog.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "dialog_ids.h"
#include "dialog_snapshot.h"
#include "modal_seam.h"
#include "shell.h"
#include "web_address.h"

namespace {

std::wstring FieldText(HWND dialog) {
    // Zero-filled, so a failed read gives an empty string; GetDlgItemTextW cuts text longer than
    // the 300-character buffer.
    wchar_t text[300] = {};
    GetDlgItemTextW(dialog, IDC_URL_EDIT, text, 300);
    return text;
}

// Puts one clipboard format holding `bytes`.
void SetClipboard(HWND owner, UINT format, const void* bytes, size_t size) {
    // ASSERT_TRUE inside a void helper returns only from this helper, so a failed open skips the
    // write while the test goes on.
    ASSERT_TRUE(OpenClipboard(owner));
    // Emptying drops every earlier format and makes `owner` the clipboard owner; without it a
    // leftover CF_UNICODETEXT from an earlier row could outrank the CF_TEXT row.
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    memcpy(GlobalLock(memory), bytes, size);
    // The block has to be unlocked before SetClipboardData takes it.
    GlobalUnlock(memory);
    SetClipboardData(format, memory);  // the clipboard owns it now
    CloseClipboard();
}

void ClearClipboard(HWND owner) {
    // If another window holds the clipboard open, this silently leaves it as it is.
    if (!OpenClipboard(owner)) return;
    EmptyClipboard();
    CloseClipboard();
}

// TearDown clears the global hook so that a later DoModal is not driven by a lambda whose captured
// locals are gone.
class UrlDialogTest : public testing::Test {
protected:
    void TearDown() override { fw::SetModalDialogHook(nullptr); }

    // The hook captures `whileOpen` by reference, which holds because DoModal returns before Run
    // does. The fallback cancel is posted only while the window still exists, so dialogs the test
    // already closed are left alone.
    INT_PTR Run(CMovarinURLDlg& dialog, std::function<void(HWND)> whileOpen) {
        fw::SetModalDialogHook([&](HWND d) {
            whileOpen(d);
            if (IsWindow(d)) PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
        });
        return dialog.DoModal();
    }
};

TEST_F(UrlDialogTest, FieldStartsWithThePrefixAndOkReturnsWhatWasTyped) {
    struct Row {
        const wchar_t* typed;
        UINT command;
        const wchar_t* result;
    } rows[] = {
        {nullptr, IDC_SELECT, L""},  // left as it opened: the bare prefix
        {L"", IDC_SELECT, L""},
        {L"HTTP://", IDOK, L""},  // the bare prefix in any letter case
        {L"http://www.example.com/", IDC_SELECT, L"http://www.example.com/"},
        {L"www.example.com", IDOK, L"www.example.com"},  // no prefix is added
        // A full address typed after the prefix keeps its own scheme only.
        {L"http://https://secure.example/", IDC_SELECT, L"https://secure.example/"},
        {L"http://http://twice.example/", IDOK, L"http://twice.example/"},
        {L"http://localhost:8080/", IDC_SELECT, L"http://localhost:8080/"},  // a port is no scheme
    };
    for (const Row& row : rows) {
        // Names the row in failure output; a null `typed` is shown as "(untouched)" because a
        // wstring cannot be built from null.
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.typed ? row.typed : L"(untouched)")));
        CMovarinURLDlg dialog;
        std::wstring atStart;
        const INT_PTR result = Run(dialog, [&](HWND d) {
            atStart = FieldText(d);
            if (row.typed) SetDlgItemTextW(d, IDC_URL_EDIT, row.typed);
            // Sent rather than posted, so the dialog handles it while the hook runs; the expected
            // IDOK shows that this command, not Run's later cancel, decides the result.
            SendMessageW(d, WM_COMMAND, MAKEWPARAM(row.command, 0), 0);
        });
        EXPECT_EQ(L"http://", atStart);
        EXPECT_EQ(IDOK, result);
        EXPECT_EQ(row.result, dialog.Result());
    }
}

TEST_F(UrlDialogTest, CancelReturnsNothing) {
    CMovarinURLDlg dialog;
    // Typed text must not survive a cancel.
    const INT_PTR result = Run(dialog, [](HWND d) {
        SetDlgItemTextW(d, IDC_URL_EDIT, L"http://www.example.com/");
        SendMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(L"", dialog.Result());
}

TEST_F(UrlDialogTest, PasteReplacesTheWholeFieldAndTakesUnicodeTextFirst) {
    const std::wstring unicode = L"http://\u043f\u0440\u0438\u043c\u0435\u0440.\u0440\u0444/";
    const char ansi[] = "http://plain.example/";
    struct Row {
        const char* name;
        UINT format;  // 0: an empty clipboard
        std::wstring expected;
    } rows[] = {
        // Read as plain text, these letters would come back as question marks.
        {"unicode", CF_UNICODETEXT, unicode},
        {"plain", CF_TEXT, L"http://plain.example/"},
        {"empty", 0, L"http://"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CMovarinURLDlg dialog;
        std::wstring field;
        Run(dialog, [&](HWND d) {
            // The size counts the terminating NUL that clipboard text carries; sizeof(ansi)
            // already includes its own.
            if (row.format == CF_UNICODETEXT)
                SetClipboard(d, CF_UNICODETEXT, unicode.c_str(), (unicode.size() + 1) * sizeof(wchar_t));
            else if (row.format == CF_TEXT)
                SetClipboard(d, CF_TEXT, ansi, sizeof(ansi));
            else
                ClearClipboard(d);
            // BM_CLICK goes through the button's own click handling, so the dialog gets the
            // notification a tap would send.
            SendMessageW(GetDlgItem(d, IDC_URL_PASTE), BM_CLICK, 0, 0);
            field = FieldText(d);
            // Checked only while the dialog is open; the Unicode row also saves a snapshot of it.
            EXPECT_TRUE(FillsPhoneScreen(d));
            if (row.format == CF_UNICODETEXT) SaveDialogSnapshot(d, L"launcher_add_url");
        });
        // The whole field must be replaced, not inserted at the caret: an empty clipboard leaves
        // the opening prefix.
        EXPECT_EQ(row.expected, field);
    }
}

TEST_F(UrlDialogTest, BackKeyDeletesInTheFieldAndLeavesTheDialogOpen) {
    CMovarinURLDlg dialog;
    std::wstring afterBack;
    bool open = false;
    Run(dialog, [&](HWND d) {
        SetForegroundWindow(d);
        HWND edit = GetDlgItem(d, IDC_URL_EDIT);
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 7, 7);
        // As the menu bar hands over the overridden Back key.
        SendMessageW(d, WM_HOTKEY, 0, MAKELPARAM(0, VK_TBACK));
        // A predicate that never holds makes this pump messages until its limit, so anything the
        // hot-key handling posted is delivered before the field is read.
        PumpUntil(100, [] { return false; });
        afterBack = FieldText(d);
        open = IsWindow(d) != FALSE;
    });
    EXPECT_EQ(L"http:/", afterBack);
    EXPECT_TRUE(open);
}

// A scheme is added only when none is present: case and other schemes are kept, a host with a port
// gets one, and an empty address becomes the bare prefix.
TEST(WebAddress, SchemeIsAddedOnlyWhereThereIsNone) {
    const struct {
        const wchar_t* address;
        const wchar_t* withScheme;
    } rows[] = {
        {L"www.example.com", L"http://www.example.com"},
        {L"http://a.example", L"http://a.example"},
        {L"HTTPS://a.example", L"HTTPS://a.example"},
        {L"ftp://files.example", L"ftp://files.example"},
        {L"localhost:8080", L"http://localhost:8080"},
        {L"", L"http://"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.address)));
        EXPECT_EQ(row.withScheme, WithHttpScheme(row.address));
    }
}

}  // namespace
