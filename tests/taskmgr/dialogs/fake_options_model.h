#pragma once
// A model for the options dialog whose rows and settings a test sets, and which records what
// the dialog asks it to do.
#include <stdexcept>
#include <string>
#include <vector>

#include "settings_key.h"
#include "task_options_model.h"

class FakeOptionsModel : public TaskOptionsModel {
public:
    struct Row {
        std::wstring title;
        HICON icon;
        int shown;
        // The title once its icon was asked for, when not empty (a hidden program's row).
        std::wstring titleWithIcon = L"";
    };

    SettingsKey& Settings() override { return key; }
    int IconIsSmall() override { return iconIsSmall; }
    int BatteryReportsDetails() override { return reportsDetails; }
    DWORD FullBatteryMinutes() override { return fullMinutes; }
    void SetSmallIconsForced(bool forced) override {
        calls.push_back(forced ? L"forced on" : L"forced off");
    }
    void AddExcludedPrograms() override {
        calls.push_back(L"AddExcludedPrograms");
        if (addFails) throw std::runtime_error("the exclusion list cannot be read");
        rows.insert(rows.end(), excluded.begin(), excluded.end());
        excluded.clear();
    }
    int RowCount() override { return static_cast<int>(rows.size()); }
    int ReadRow(int) override { return 0; }
    std::wstring RowTitle(int row) override { return rows.at(row).title; }
    HICON RowSmallIcon(int row) override {
        calls.push_back(L"RowSmallIcon " + std::to_wstring(row));
        if (!rows.at(row).titleWithIcon.empty()) rows.at(row).title = rows.at(row).titleWithIcon;
        return rows.at(row).icon;
    }
    int IsTaskShown(int row) override { return rows.at(row).shown; }
    LONG SetTaskShown(int row, int shown) override {
        calls.push_back(L"SetTaskShown " + std::to_wstring(row) + L" " + std::to_wstring(shown));
        rows.at(row).shown = shown;
        return ERROR_SUCCESS;
    }

    SettingsKey key{L"TaskManager", L"Movarin"};
    int iconIsSmall = 0;
    int reportsDetails = 0;
    DWORD fullMinutes = 480;
    std::vector<Row> rows;
    std::vector<Row> excluded;  // rows that AddExcludedPrograms brings
    bool addFails = false;      // AddExcludedPrograms throws, bringing none
    std::vector<std::wstring> calls;
};
