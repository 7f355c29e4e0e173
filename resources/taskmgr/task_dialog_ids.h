#pragma once
// Resource numbers of the task manager's options and about dialogs, shared by their resource
// script and their code (plain defines, so that windres reads them too).

// ---- Options dialog ----
#define IDD_TASK_OPTIONS 501
#define IDC_TASK_BATTERY_MINUTES 201
#define IDC_TASK_LANGUAGE 207
#define IDC_TASK_SMALL_ICONS 208
#define IDC_TASK_EXCLUDED 209
#define IDC_TASK_ALT_TAB 210
#define IDC_TASK_EXCLUDED_LABEL 211
#define IDC_TASK_LANGUAGE_LABEL 212
#define IDC_TASK_ALT_TAB_LABEL 213
#define IDC_TASK_LANGUAGE_SPIN 218
#define IDC_TASK_BATTERY_SPIN 219
#define IDC_TASK_AUTO_BATTERY 220
#define IDC_TASK_BATTERY_LABEL 221
#define IDC_TASK_ALT_TAB_SPIN 222
#define IDC_TASK_CAPTURE 223

// Its soft keys: "Ok" and a menu of the commands Options and About.
#define IDR_MENUBAR_TASK_OPTIONS 219
#define IDM_TASK_MENU 219
#define IDM_TASK_DESKTOP 32770
#define IDM_TASK_ABOUT 221

// ---- About dialog ----
#define IDD_TASK_ABOUT 131
#define IDR_MENUBAR_TASK_ABOUT 222

// ---- Strings ----
#define IDS_TASK_OK 101
#define IDS_TASK_LANG_ENGLISH 120
#define IDS_TASK_LANG_RUSSIAN 121
#define IDS_TASK_LANG_FRENCH 122
#define IDS_TASK_LANG_CHINESE 123
#define IDS_TASK_LANG_GERMAN 124
#define IDS_TASK_LANG_ITALIAN 125
#define IDS_TASK_LANG_PORTUGUESE 126
#define IDS_TASK_LANG_JAPANESE 127
#define IDS_TASK_LANG_SPANISH 128
#define IDS_TASK_LANG_GREEK 129
#define IDS_TASK_LANG_KOREAN 148
#define IDS_TASK_NOT_ON_HOME 130
#define IDS_TASK_MENU 131
#define IDS_TASK_KEY_NONE 139
#define IDS_TASK_KEY_BUTTON1 140
#define IDS_TASK_KEY_BUTTON2 141
#define IDS_TASK_KEY_BUTTON3 142
#define IDS_TASK_KEY_BUTTON4 143
#define IDS_TASK_KEY_BUTTON5 144
#define IDS_TASK_KEY_BUTTON6 145
#define IDS_TASK_CAPTURING 146
#define IDS_TASK_KEEP_SETTINGS 147
