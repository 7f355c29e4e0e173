#pragma once
// The launcher's options dialog (`CMovarinLauncherProperties2Dlg`): language, number of icon
// rows ("Lines"), touch feedback, double touch, tooltips and animation, and one button per row
// that opens the row settings dialog for that row. OK stores the options the user changed and
// raises "cfgid" when it stored anything; Cancel leaves the options as they were (what a row
// button wrote stays).
#include <windows.h>

#include <memory>

#include "dialog.h"
#include "list_box_keys.h"
#include "row_buttons.h"

class ItemStore;

// A check box of the dialog and the option it shows.
struct OptionCheckBox {
    int controlId;
    const wchar_t* value;
    DWORD smartphoneDefault;
    DWORD pocketPcDefault;
};

// The seven check boxes in save order, with their defaults for a missing value.
extern const OptionCheckBox kOptionCheckBoxes[7];
// The default of an option for the platform type (bit 2 set: Pocket PC, else Smartphone).
DWORD OptionDefault(const OptionCheckBox& box, int platformType);

class CMovarinLauncherProperties2Dlg : public CDialog {
public:
    // `store` stands for the launcher's view: its settings key holds the options, and OK raises
    // its change counter. Not owned; without one the
    // dialog shows its template unfilled and saves nothing. `parent`, the dialog it runs
    // over, takes no input meanwhile.
    explicit CMovarinLauncherProperties2Dlg(ItemStore* store, CWnd* parent = nullptr);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimerMessage(WPARAM wParam, LPARAM lParam);
    void OnLanguageSpin(NMHDR* header, LRESULT* result);
    void OnLinesSpin(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    void FillLanguages();
    void FillLines();
    void SetCheckBoxes();
    void Layout();
    void LayoutRowButtons();
    void RunRowSettings(int rowNumber);

    // What the controls show: at init, and at OK to see what the user changed.
    struct ShownChoices {
        DWORD lines = 0;
        LRESULT language = 0;
        bool checks[7] = {};
    };
    ShownChoices Choices() const;

    ItemStore* store_;
    ShownChoices shown_;
    // A row button stored "Lines" (which Cancel does not take back).
    bool linesStored_ = false;
    RowButtonLayout rowButtons_;
    std::unique_ptr<CListBoxKeys> languageKeys_;
    std::unique_ptr<CListBoxKeys> linesKeys_;
};
