/*
 * Sets up each launcher view test: SetUp clears the launcher's registry settings and installs
 * hooks so the view reads `clock_` as its time, records program starts in `started_` instead of
 * running them, and answers message boxes at once. Tests then write items through WriteItems,
 * which reloads the view, and call Lay so the rows learn their geometry. TakeActivations turns the
 * recorded command lines into applet numbers; TearDown removes every hook and the platform value.
 */
#include "view_fixture.h"

#include <cwchar>

#include "device_state/device_state.h"
#include "launcher_test_items.h"
#include "platform_type.h"
#include "registry_sandbox.h"
#include "test_hooks/test_seams.h"
#include "test_hooks/tick_source.h"

void ViewTest::SetUp() {
    testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsPath);
    testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\MovarinLauncher");
    // Every Wait moves this clock, so the view's timing depends only on what the test advances.
    seams::SetTickSource([this] { return clock_; });
    seams::SetProgramStartHook([this](const wchar_t*, const wchar_t* commandLine,
                                      PROCESS_INFORMATION* info) {
        // A null command line is kept as an empty entry, so each start still counts once.
        started_.push_back(commandLine ? commandLine : L"");
        *info = {};
        return TRUE;
    });
    // A failed start must not wait for a person.
    seams::SetMessageBoxHook([](HWND, const wchar_t*, const wchar_t*, UINT) { return IDOK; });
    SetPlatform(L"PocketPC");
    SilenceLauncherFeedback();
    SetRowLook(32, 8, 8, 0);
    view_ = std::make_unique<LauncherView>();
}

void ViewTest::TearDown() {
    // The view is destroyed first, while the hooks that capture this fixture are still installed.
    view_.reset();
    seams::SetProgramStartHook({});
    seams::SetMessageBoxHook({});
    seams::SetTickSource({});
    device::DeleteValue(L"PlatformType");
    platform_type_internal::ResetCaches();
}

void ViewTest::SetPlatform(const wchar_t* platform) {
    device::WriteString(L"PlatformType", platform);
    // Clearing the caches makes the new platform value take effect for views built afterwards.
    platform_type_internal::ResetCaches();
}

void ViewTest::SetOption(const wchar_t* name, DWORD value) { SetLauncherOption(name, value); }

void ViewTest::SetRowLook(int iconSize, int gapX, int gapY, int align) {
    SetOption(L"row1-IconSize", DWORD(iconSize));
    SetOption(L"row1-GapX", DWORD(gapX));
    SetOption(L"row1-GapY", DWORD(gapY));
    SetOption(L"row1-Align", DWORD(align));
}

void ViewTest::WriteItems(int count) {
    WriteLauncherItems(count, WriteAppletItem);
    Reload();
}

void ViewTest::Reload() {
    // A fresh view is built before Rebuild, so no state from the previous items carries over.
    view_ = std::make_unique<LauncherView>();
    view_->Rebuild();
}

void ViewTest::Lay(int width, int height, int selected) {
    raii::UniqueMemDC dc(CreateCompatibleDC(nullptr));
    BITMAPINFO info = {};
    // A negative height makes the DIB top-down, so row y of the bitmap is row y of the view.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    raii::UniqueBitmap bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    raii::SelectObjectScope select(dc.get(), bitmap.get());
    // The painted bitmap is thrown away; only the layout the view records while painting matters.
    view_->Paint(dc.get(), 0, 0, width, height, selected, nullptr);
}

std::vector<int> ViewTest::RowCounts() {
    std::vector<int> counts;
    for (int i = 0; i < view_->RowListSize(); ++i) counts.push_back(view_->Row(i)->Count());
    return counts;
}

std::vector<int> ViewTest::TakeActivations() {
    std::vector<int> applets;
    for (const std::wstring& line : started_) {
        const size_t at = line.find(L"cplmain.cpl,");
        // The 12 characters skipped are "cplmain.cpl,", so "cplmain.cpl,5" yields 5; a start
        // without it counts as -1.
        applets.push_back(at == std::wstring::npos ? -1 : _wtoi(line.c_str() + at + 12));
    }
    started_.clear();
    return applets;
}
