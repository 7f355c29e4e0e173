#pragma once
// The task manager's options dialog (template 501, "Movarin Manager"): the language of the
// whole suite, the Alt+Tab button (with a ten-second capture of the button pressed), small
// icons, the battery estimate and the programs hidden from the panel. It is opened modally by
// the panel object's DoDetails, usually in Procrun's process, and writes the settings key of
// the model it edits; running panels notice through "LastModifiedTime". OK, Cancel and the Back
// key store only what the user changed here, onto what is stored now. While open it keeps the
// options dialog's re-open guard.
#include <windows.h>

#include <memory>
#include <string>

#include "dialog.h"
#include "list_box_keys.h"
#include "task_options_capture.h"
#include "task_options_programs.h"

class SettingsKey;
class TaskOptionsModel;

class TaskOptionsDialog : public CDialog {
public:
    // `model` is not owned and may be null: the dialog then shows its controls without values
    // and writes nothing.
    explicit TaskOptionsDialog(TaskOptionsModel* model);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Cancel and the Back key save as OK does.
    void OnCancel() override;
    // While capturing, the first key, key release or hot key ends the capture.
    BOOL PreTranslateMessage(MSG* msg) override;

    LRESULT OnTimerMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnRowsChangedMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroyMessage(WPARAM wParam, LPARAM lParam);
    void OnCapture();
    void OnAbout();
    void OnDesktopOptions();
    void OnLanguageSpin(NMHDR* header, LRESULT* result);
    void OnAltTabSpin(NMHDR* header, LRESULT* result);
    void OnExcludedDisplayInfo(NMHDR* header, LRESULT* result);
    void OnExcludedClick(NMHDR* header, LRESULT* result);
    void OnExcludedKeyDown(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    // What the settings' controls show: at init, and at OK to see what the user changed.
    struct ShownSettings {
        bool small = false;
        bool autoBattery = false;
        DWORD minutes = 0;
        LRESULT language = -1;
        LRESULT hotKey = -1;
    };
    void InitSettings();
    ShownSettings Shown() const;
    void FillValues();
    void FillLists();
    void ListPrograms();
    void PrepareMenu();
    void Layout();
    int WholeEntriesHeight(HWND listBox, int height);
    // Stores what the user changed (when the dialog shows what is stored); true when all of
    // it is stored, else the user was told why.
    bool Save();
    bool SaveSettings();
    void ReportFailure(const std::wstring& text);
    void StartProcrun(const wchar_t* word);

    // The one tick after the dialog shows that lists the programs.
    static constexpr UINT_PTR kListTimer = 102;

    TaskOptionsModel* model_;
    SettingsKey* key_ = nullptr;  // the model's settings key; null without a model
    HWND menuBar_ = nullptr;
    bool templateTaken_ = false;  // the controls' template places below are read
    RECT templateRects_[15] = {};
    bool ready_ = false;  // it shows what is stored: OK may store what the person changed
    ShownSettings shown_;  // what is stored, as far as the dialog showed or saved it
    bool markOwed_ = false;  // a save wrote settings whose "LastModifiedTime" failed
    // With a model only.
    std::unique_ptr<AltTabCapture> capture_;
    std::unique_ptr<ExcludedProgramList> programs_;
    std::unique_ptr<CListBoxKeys> languageKeys_;
    std::unique_ptr<CListBoxKeys> altTabKeys_;
};
