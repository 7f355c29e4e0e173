#pragma once
// Resource ids of the launcher's file browser, add-URL and about dialogs, shared by their code
// and their resource scripts (which is why they are macros).

// Texts shared by the launcher's dialogs.
#define IDS_LAUNCHER_TITLE 103
#define IDS_SELECT_A_FILE 104
#define IDS_OK 252
#define IDS_CANCEL 254

// Soft keys shared by several dialogs: IDOK "OK" and IDCANCEL "Cancel"; command 226 "OK" and
// IDCANCEL "Cancel".
#define IDR_MENUBAR_OK_CANCEL 259
#define IDR_MENUBAR_SELECT_CANCEL 260
#define IDC_SELECT 226

// File browser.
#define IDD_BROWSE 106
#define IDC_BROWSE_FILES 202
#define IDC_BROWSE_FOLDERS 203
#define IDC_BROWSE_PATH 204
#define IDC_BROWSE_FILTER_LABEL 211
#define IDC_BROWSE_FILTER_SPIN 215
#define IDC_BROWSE_FILTER 216
#define IDI_PARENT_FOLDER 246
#define IDS_FILTER_ALL 108
#define IDS_FILTER_DOCUMENTS 109
#define IDS_FILTER_PROGRAMS 110
#define IDS_FILTER_PROGRAMS_AND_DOCS 111
#define IDS_FILTER_FOLDERS 150
#define IDS_FILTER_IMAGES 172

// Add URL.
#define IDD_ADD_URL 107
#define IDC_URL_PROMPT 209
#define IDC_URL_EDIT 208
#define IDC_URL_HINT 210
#define IDC_URL_PASTE 266

// About page: no controls; menu bar IDR_MENUBAR_OK_CANCEL.
#define IDD_ABOUT 258
