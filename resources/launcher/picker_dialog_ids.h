#pragma once
// Resource ids of the launcher's item picker and edit item dialogs, shared by their code and
// their resource script (which is why they are macros). The edit dialog's soft keys are the
// shared IDR_MENUBAR_OK_CANCEL of dialog_ids.h.

// Item picker: one checked list of candidates in groups.
#define IDD_ITEM_PICKER 104
#define IDC_PICKER_LIST 201
#define IDR_MENUBAR_PICKER 105  // soft keys, and the menu of the right one
#define IDM_PICKER_MENU 105     // its button's command
#define IDM_PICKER_ADD_FILE 32783
#define IDM_PICKER_ADD_URL 32782
#define IDM_PICKER_UNSELECT_ALL 32770
#define IDI_PICKER_CHECKED 233
#define IDI_PICKER_UNCHECKED 232
#define IDI_PICKER_PLACEHOLDER 243
#define IDS_PICKER_COLUMN 101
#define IDS_MENU_KEY 221
#define IDS_PICKER_CLEAR_ALL 306
// Told when a save of the picker or the edit dialog cannot do what it was asked.
#define IDS_EDIT_ITEM_GONE 623
#define IDS_ITEMS_NOT_STORED 624

// Edit item: name, path, parameters, icon, type, the icon preview and Try.
#define IDD_EDIT_ITEM 162
#define IDC_EDIT_TRY 265
#define IDC_EDIT_PATH 272
#define IDC_EDIT_PARAMS 273
#define IDC_EDIT_NAME 274
#define IDC_EDIT_ICON 275
#define IDC_EDIT_PARAMS_LABEL 276
#define IDC_EDIT_NAME_LABEL 277
#define IDC_EDIT_ICON_LABEL 278
#define IDC_EDIT_TYPE 279
#define IDC_EDIT_TYPE_LABEL 280
#define IDC_EDIT_PATH_LABEL 210
#define IDC_EDIT_BROWSE_PATH 281
#define IDC_EDIT_BROWSE_PARAMS 282
#define IDC_EDIT_BROWSE_ICON 283
#define IDC_EDIT_PREVIEW 284
