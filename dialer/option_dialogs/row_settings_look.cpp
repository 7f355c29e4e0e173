/*
 * Packs the dialer's row settings dialog into one constant look: template, save bar, OK text,
 * settings key, five alignments and five translated labels. It runs CDialogOptionsRows with that
 * look on a row object that lives for one call.
 */
#include "row_settings_look.h"

#include "dialer_dialog_ids.h"
#include "dialer_strings.h"
#include "settings_dialogs_res.h"
#include "speed_dial_grid.h"
#include "speed_dial_row.h"

namespace {

constexpr RowAlignmentEntry kDialerAlignments[] = {
    {kStrAlignByWidth, kAlignByWidth}, {kStrAlignMiddle, kAlignMiddle},
    {kStrAlignLeft, kAlignLeft},       {kStrAlignRight, kAlignRight},
    {kStrAlignCyclic, kAlignCyclic},
};

constexpr TranslatedControl kDialerTexts[] = {
    {IDT_DIALER_TEXTS_A, IDC_DIALER_ROW_SIZE_LABEL},
    {IDT_DIALER_TEXTS_A, IDC_ROW_ALIGN_LABEL},
    {IDT_DIALER_TEXTS_B, IDC_ROW_GAPX_LABEL},
    {IDT_DIALER_TEXTS_B, IDC_ROW_GAPY_LABEL},
    {IDT_DIALER_TEXTS_B, IDC_ROW_COPY_ALL},
};

// The counts 5 and 5 give the number of entries in kDialerAlignments and kDialerTexts.
constexpr RowDialogLook kDialerLook = {
    IDD_DIALER_ROW_SETTINGS, IDR_DIALER_SAVE_BAR, IDS_DLG_OK, L"Dialer", L"Movarin",
    kDialerAlignments, 5, kDialerTexts, 5,
};

}  // namespace

void RunDialerRowSettings(SpeedDialGrid& grid, int rowNumber, CWnd* parent) {
    // The row wraps the grid only until DoModal returns.
    SpeedDialRow row(&grid, rowNumber);
    CDialogOptionsRows dialog(parent, &row, kDialerLook);
    dialog.DoModal();
}
