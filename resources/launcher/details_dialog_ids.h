#pragma once
// Resource ids of the launcher's details dialog, shared by its code and its resource script
// (which is why they are macros). Its soft keys use "OK" (252, dialog_ids.h) and "Menu" (221,
// from picker_dialogs.rc, which every script showing this dialog includes for the picker).

#define IDD_LAUNCHER_DETAILS 144
#define IDC_DETAILS_LIST 222
// The button strip, left to right.
#define IDC_DETAILS_ADD 229
#define IDC_DETAILS_DELETE 230
#define IDC_DETAILS_UP 231
#define IDC_DETAILS_DOWN 232
#define IDC_DETAILS_EDIT 233
#define IDC_DETAILS_OPTIONS 234

// Soft keys (left IDCANCEL "OK", right "Menu") and the menu of the right one.
#define IDR_MENUBAR_DETAILS 206
#define IDM_DETAILS_MENU 206
#define IDS_DETAILS_MENU_KEY 221
#define IDM_DETAILS_ADD 32769
#define IDM_DETAILS_DELETE 32771
#define IDM_DETAILS_UP 32776
#define IDM_DETAILS_DOWN 32778
#define IDM_DETAILS_EDIT 32790
#define IDM_DETAILS_OPTIONS 32787
#define IDM_DETAILS_EXPORT_IMPORT 32793
#define IDM_DETAILS_DESKTOP 32786
#define IDM_DETAILS_ABOUT 32775

// Faces of the six buttons, in strip order.
#define IDI_DETAILS_ADD 213
#define IDI_DETAILS_DELETE 214
#define IDI_DETAILS_UP 215
#define IDI_DETAILS_DOWN 216
#define IDI_DETAILS_EDIT 217
#define IDI_DETAILS_OPTIONS 221

#define IDS_DETAILS_COLUMN 144
#define IDS_EXPORT_OR_IMPORT 174
#define IDS_EXPORT_FAILED 175
#define IDS_EXPORT_DONE 176
#define IDS_IMPORT_FAILED 177
#define IDS_IMPORT_DONE 178
// Told when a command cannot do what it was asked.
#define IDS_DETAILS_CHOSEN_GONE 621
#define IDS_DETAILS_NOT_STORED 622
