#pragma once
// The task manager's options dialog (template 501, "Movarin Manager"): the language of the
// whole suite, the Alt+Tab button (with a ten-second capture of the button pressed), small
// icons, the battery estimate and the programs hidden from the panel. It is opened modally by
// the panel object's DoDetails, usually in Procrun's process, and writes the settings key of
// the model it edits; running panels notice through "LastModifiedTime". Every way of closing
// it saves. While open it keeps the options dialog's re-open guard.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "dialog.h"
#include "list_box_keys.h"
#include "owners/raii.h"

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
    // Cancel and the Back key save like OK.
    void OnCancel() override { OnOK(); }
    // While capturing, the first key, key release or hot key ends the capture.
    BOOL PreTranslateMessage(MSG* msg) override;

    LRESULT OnTimerMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroyMessage(WPARAM wParam, LPARAM lParam);
    void OnCapture();
    void OnAbout();
    void OnDesktopOptions();
    void OnLanguageSpin(NMHDR* header, LRESULT* result);
    void OnAltTabSpin(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    void FillValues();
    void FillLists();
    void FillExcludedPrograms();
    void FillExcludedSlice();
    int NextIconRow(HWND list, int rows);
    void EndExcludedFill();
    void PrepareMenu();
    void Layout();
    int WholeEntriesHeight(HWND listBox, int height);
    void FitExcludedList();
    bool Capturing() const { return countdown_ > 0; }
    void StartKeyCapture();
    void StopKeyCapture();
    void ShowCaptureText();
    void SelectAltTabKey(DWORD key);
    bool SaveSettings();
    void StartProcrun(const wchar_t* word);

    TaskOptionsModel* model_;
    SettingsKey* key_ = nullptr;  // the model's settings key; null without a model
    HWND menuBar_ = nullptr;
    int countdown_ = 0;           // seconds of capture left, 0 when not capturing
    std::wstring captureText_;    // the capture button's own text
    bool templateTaken_ = false;  // the controls' template places below are read
    RECT templateRects_[15] = {};
    raii::UniqueImageList icons_;
    bool filling_ = false;       // the excluded programs' list is still being filled
    std::vector<bool> iconDue_;  // per row: its icon not yet asked for
    std::unique_ptr<CListBoxKeys> languageKeys_;
    std::unique_ptr<CListBoxKeys> altTabKeys_;
};
