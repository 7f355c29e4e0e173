// The settings file as the details dialog, opened by the launcher's dialog entry, exports and
// imports it: what the file carries of the launcher's key, and what an export it cannot write
// whole tells the person.
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "details_dialog_ids.h"
#include "details_fixture.h"
#include "dialog_entry.h"
#include "file_bytes.h"
#include "modal_seam.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "screen/file_dialog.h"
#include "test_hooks/test_seams.h"

namespace {

class DetailsFileTest : public DetailsTest {
protected:
    void SetUp() override {
        DetailsTest::SetUp();
        StoreItems(L"A B C");
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        file_ = std::wstring(folder) + L"details-file-test.tgl";
        DeleteFileW(file_.c_str());
        seams::SetFileDialogHook([this](OPENFILENAMEW& record, bool) {
            wcsncpy(record.lpstrFile, file_.c_str(), record.nMaxFile - 1);
            return TRUE;
        });
    }
    void TearDown() override {
        seams::SetFileDialogHook(nullptr);
        DeleteFileW(file_.c_str());
        DetailsTest::TearDown();
    }
    // Opens the details as the launcher's DoDetails does; `whileOpen` acts in each dialog
    // that opens (the first is number 1), which is closed afterwards. How many opened.
    int Details(std::function<void(HWND, int)> whileOpen) {
        int opened = 0;
        fw::SetModalDialogHook([&](HWND dialog) {
            whileOpen(dialog, ++opened);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(S_OK, RunLauncherDetails(&view_, kDetailsDialog));
        fw::SetModalDialogHook(nullptr);
        return opened;
    }
    // The export (the question's Yes) or the import (No) of the menu.
    void ExportOrImport(HWND dialog, int answer) {
        AnswerMessageBoxes(answer);
        SendMessageW(dialog, WM_COMMAND, IDM_DETAILS_EXPORT_IMPORT, 0);
    }
    std::wstring FileText() const {
        const std::vector<BYTE> bytes = ReadFileBytes(file_);
        return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()),
                            bytes.size() / sizeof(wchar_t));
    }

    LauncherView view_;
    std::wstring file_;
};

// A file exported while the details were open used to carry their re-open guard's values; its
// import later wrote them over those of the details open then, and a second request opened a
// second details dialog. The file leaves them out, and the import leaves them as they are.
TEST_F(DetailsFileTest, AnImportLeavesTheOpenDialogsGuardSoASecondRequestBringsItForward) {
    EXPECT_EQ(1, Details([&](HWND dialog, int) { ExportOrImport(dialog, IDYES); }));
    const std::wstring text = FileText();
    EXPECT_EQ(std::wstring::npos, text.find(L"DialogDetailsLast")) << testing::PrintToString(text);

    // An earlier version's file, which holds them.
    WriteFileBytes(file_, [] {
        const std::wstring old = L"\xFEFFMovarin Software Registry 1.0\r\n"
                                 L"[HKEY_CURRENT_USER\\Software\\Movarin\\Launcher]\r\n"
                                 L"\"DialogDetailsLastHWnd\"=dword:00012345\r\n"
                                 L"\"DialogDetailsLastTimer\"=dword:00000001\r\n";
        const BYTE* data = reinterpret_cast<const BYTE*>(old.data());
        return std::vector<BYTE>(data, data + old.size() * sizeof(wchar_t));
    }());
    DWORD guardedWindow = 0;
    const int opened = Details([&](HWND dialog, int number) {
        if (number > 1) return;  // a second details dialog
        ExportOrImport(dialog, IDNO);
        guardedWindow = Setting(L"DialogDetailsLastHWnd");
        EXPECT_EQ(S_OK, RunLauncherDetails(&view_, kDetailsDialog));
        EXPECT_EQ(dialog, GetForegroundWindow());
    });
    EXPECT_EQ(1, opened) << "a second details dialog opened";
    EXPECT_NE(0x12345u, guardedWindow);
}

// A DWORD whose name holds a line break has no line in the file: the export says that it
// failed and names the value, rather than say it succeeded and leave the value out.
TEST_F(DetailsFileTest, AnExportThatCannotHoldAValueFailsByItsName) {
    testreg::WriteDword(HKEY_CURRENT_USER, kSettingsKey, L"two\nlines", 7);
    Details([&](HWND dialog, int) { ExportOrImport(dialog, IDYES); });
    ASSERT_EQ(2u, boxes.size()) << "the question and the export's report";
    EXPECT_EQ(L"Export failed.Value two\nlines of key HKEY_CURRENT_USER\\Software\\Movarin\\"
              L"Launcher is a DWORD whose name holds a line break, which the file cannot hold.",
              boxes[1].text);
    EXPECT_EQ(UINT(MB_ICONHAND), boxes[1].type);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(file_.c_str())) << "a file was written";
}

// The export read the launcher's values by their positions, which another program's changes
// move: a value could be written twice and another left out. With such a program adding and
// deleting values all the while, every value that stays is in the file once.
TEST_F(DetailsFileTest, AnExportWhileAnotherProgramChangesTheKeyHoldsEveryValueOnce) {
    constexpr int kValues = 3000;
    const auto name = [](int i) { return L"Value" + std::to_wstring(i); };
    for (int i = 0; i < kValues; ++i)
        testreg::WriteDword(HKEY_CURRENT_USER, kSettingsKey, name(i).c_str(), i);
    std::atomic<bool> stop{false};
    std::thread other([&] {
        raii::UniqueHKey key;
        RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_SET_VALUE, key.put());
        std::wstring added;
        for (int k = 1; !stop; ++k, Sleep(1)) {
            const std::wstring next = name(k * 7919 % kValues) + L"x";
            const DWORD one = 1;
            RegSetValueExW(key.get(), next.c_str(), 0, REG_DWORD,
                           reinterpret_cast<const BYTE*>(&one), sizeof(one));
            if (!added.empty()) RegDeleteValueW(key.get(), added.c_str());
            added = next;
        }
    });
    Details([&](HWND dialog, int) { ExportOrImport(dialog, IDYES); });
    stop = true;
    other.join();
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(L"Export completed successful.", boxes[1].text);
    const std::wstring text = FileText();
    int twice = 0, missing = 0;
    for (int i = 0; i < kValues; ++i) {
        const std::wstring line = L"\"" + name(i) + L"\"=dword:";
        const size_t first = text.find(line);
        missing += first == std::wstring::npos;
        twice += first != std::wstring::npos && text.find(line, first + 1) != std::wstring::npos;
    }
    EXPECT_EQ(0, twice) << "values written twice";
    EXPECT_EQ(0, missing) << "values left out";
}

}  // namespace
