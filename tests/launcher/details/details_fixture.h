#pragma once
// What the details tests share: a clean launcher key with a stored item list and row breaks,
// the view over it described as text ("A B | C" for items A and B, a break marker, item C),
// and modal dialogs, message boxes and file dialogs answered by the test.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialog.h"
#include "launcher_view.h"
#include "message_pump.h"
#include "run_modal.h"
#include "shown_text.h"

constexpr wchar_t kSettingsKey[] = L"Software\\Movarin\\Launcher";
constexpr wchar_t kInstallKey[] = L"Software\\MovarinLauncher\\Launcher";

// A message box the code showed.
struct ShownBox {
    std::wstring text;
    std::wstring caption;
    UINT type;
};

class DetailsTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void SetPlatform(const wchar_t* type);
    // Stores programs titled by the words of `titles` ("A B C") as the item list.
    static void StoreItems(const std::wstring& titles);
    // Stores `count` programs titled I0, I1, ... in one row; answers their titles as
    // StoreItems takes them, "I0 I1 ... " (a space after each).
    static std::wstring StoreNumberedItems(int count);
    // "Lines" and the stored breaks "LineBreak0", "LineBreak1", ...
    static void StoreRows(DWORD lines, const std::vector<DWORD>& breaks);
    // The stored list's titles, "A B C".
    static std::wstring StoredTitles();
    static DWORD Setting(const wchar_t* name, DWORD fallback = 0xDEADBEEF);
    static void PutSetting(const wchar_t* name, DWORD value);

    // The view's entries as text: titles, "|" for a break marker.
    static std::wstring Entries(LauncherView& view);
    // True when every item entry's index names the store's item it points at.
    static bool IndicesMatchStore(LauncherView& view);

    // Message boxes are answered with `answer` and recorded in `boxes`.
    void AnswerMessageBoxes(int answer);
    std::vector<ShownBox> boxes;

};

// The list the dialog tests start from: items A to E in two rows, the second from C.
class FiveItemsInTwoRowsTest : public DetailsTest {
protected:
    void SetUp() override {
        DetailsTest::SetUp();
        StoreItems(L"A B C D E");
        StoreRows(2, {2});
    }
};
