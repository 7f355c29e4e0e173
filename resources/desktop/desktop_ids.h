#pragma once
// Resource ids of the desktop library (Homeframe).

// The panel chooser: template, menu bar and its menu.
#define IDD_DESKTOP_CHOOSER 105
#define IDR_CHOOSER_MENUBAR 105
#define IDM_CHOOSER_MENU 105
#define IDM_CHOOSER_ABOUT 32775

#define IDC_CHOOSER_TITLE 206
#define IDC_CHOOSER_LANGUAGE_LABEL 224
#define IDC_CHOOSER_LANGUAGE 225
#define IDC_CHOOSER_LANGUAGE_SPIN 226
#define IDC_CHOOSER_GROUP 207
#define IDC_CHOOSER_LAUNCHER 201
#define IDC_CHOOSER_DIALER 282
#define IDC_CHOOSER_MANAGER 203
#define IDC_CHOOSER_ABOUT 205

// The about page: an empty template and a menu bar with one soft key.
#define IDD_DESKTOP_ABOUT 106
#define IDR_ABOUT_MENUBAR 232

// The panels' icons on the chooser's buttons.
#define IDI_CHOOSER_LAUNCHER 229
#define IDI_CHOOSER_DIALER 101
#define IDI_CHOOSER_MANAGER 129

#define IDS_MANAGER 106
#define IDS_LAUNCHER 107
#define IDS_DESKTOP 108
#define IDS_OK 213
#define IDS_MENU 217
#define IDS_OPTIONS 235
#define IDS_DIALER 305
#define IDS_KEEP_SETTINGS 306

// The language names of the chooser's list.
#define IDS_LANG_CHINESE 121
#define IDS_LANG_ENGLISH 123
#define IDS_LANG_FRENCH 124
#define IDS_LANG_GERMAN 125
#define IDS_LANG_GREEK 126
#define IDS_LANG_ITALIAN 127
#define IDS_LANG_JAPANESE 128
#define IDS_LANG_PORTUGUESE 129
#define IDS_LANG_RUSSIAN 131
#define IDS_LANG_SPANISH 132
#define IDS_LANG_KOREAN 184
