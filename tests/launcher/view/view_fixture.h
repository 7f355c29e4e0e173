#pragma once
// A launcher view over items written to the registry, on a clock the test moves, with program
// starts recorded instead of run. Items are Control Panel applets: activating item i starts
// the control panel with "cplmain.cpl,<i + 1>", which tells which item a tap activated.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "launcher_view.h"

class ViewTest : public ::testing::Test {
protected:
    static constexpr wchar_t kSettingsPath[] = L"Software\\Movarin\\Launcher";

    void SetUp() override;
    void TearDown() override;

    // "PocketPC" or "Smartphone".
    void SetPlatform(const wchar_t* platform);
    void SetOption(const wchar_t* name, DWORD value);
    // Icon size, gaps and alignment of the first row, which every row falls back to.
    void SetRowLook(int iconSize, int gapX, int gapY, int align);
    // `count` applet items, then a reload of the view.
    void WriteItems(int count);
    void Reload();
    // Paints the view (unselected unless asked) into a scratch bitmap of width x height, so that the rows
    // learn where they are.
    void Lay(int width, int height, int selected = 0);
    // Row sizes from top to bottom.
    std::vector<int> RowCounts();
    // Advances the clock.
    void Wait(DWORD ms) { clock_ += ms; }
    // Applet numbers started since the last call, in order.
    std::vector<int> TakeActivations();

    DWORD clock_ = 500000;
    std::vector<std::wstring> started_;
    std::unique_ptr<LauncherView> view_;
};
