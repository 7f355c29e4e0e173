#pragma once
// Resource numbers of the launcher's options and row settings dialogs, shared by their .rc
// files and their code (plain defines, so that windres reads them too).

// Soft keys "OK" / "Cancel" shared by the launcher's dialogs.
#define IDM_OK_CANCEL_BAR 259
#define IDS_SOFTKEY_OK 252
#define IDS_SOFTKEY_CANCEL 254

// ---- Options dialog ----
#define IDD_LAUNCHER_OPTIONS 150
#define IDC_OPT_TOOLTIP 267
#define IDC_OPT_SOUND1 220
#define IDC_OPT_DOUBLECLICK 307
#define IDC_OPT_VIBRA1 218
#define IDC_OPT_ANIMATION 268
#define IDC_OPT_SOUND2 221
#define IDC_OPT_VIBRA2 222
#define IDC_OPT_LANGUAGE 202
#define IDC_OPT_LANGUAGE_SPIN 215
#define IDC_OPT_LINES 236
#define IDC_OPT_LINES_SPIN 237
#define IDC_OPT_LANGUAGE_LABEL 271
#define IDC_OPT_LINES_LABEL 272
#define IDC_OPT_ROWS_LABEL 238
// Row buttons for rows 1 to 19, in row order.
#define IDC_OPT_ROW1 265
#define IDC_OPT_ROW2 261
#define IDC_OPT_ROW3 262
#define IDC_OPT_ROW4 232
#define IDC_OPT_ROW5 263
#define IDC_OPT_ROW6 266
#define IDC_OPT_ROW7 269
#define IDC_OPT_ROW8 270
#define IDC_OPT_ROW9 273
#define IDC_OPT_ROW10 274
#define IDC_OPT_ROW11 264
#define IDC_OPT_ROW12 276
#define IDC_OPT_ROW13 233
#define IDC_OPT_ROW14 277
#define IDC_OPT_ROW15 278
#define IDC_OPT_ROW16 279
#define IDC_OPT_ROW17 280
#define IDC_OPT_ROW18 281
#define IDC_OPT_ROW19 282
// Translation key of the options dialog's control texts.
#define IDT_LAUNCHER_OPTIONS 104

// Language names (shown untranslated, each in its own language).
#define IDS_LANG_ENGLISH 123
#define IDS_LANG_RUSSIAN 131
#define IDS_LANG_FRENCH 124
#define IDS_LANG_CHINESE 121
#define IDS_LANG_GERMAN 125
#define IDS_LANG_ITALIAN 127
#define IDS_LANG_PORTUGUESE 129
#define IDS_LANG_JAPANESE 128
#define IDS_LANG_SPANISH 132
#define IDS_LANG_GREEK 126
#define IDS_LANG_KOREAN 184
// Entries of the Lines list: 139 to 142 for 0 to 3 rows, then 277 + k - 4 for k = 4 to 19.
#define IDS_LINES_AUTO 139
#define IDS_LINES_1 140
#define IDS_LINES_2 141
#define IDS_LINES_3 142
#define IDS_LINES_4 277

// ---- Row settings dialog ----
#define IDD_LAUNCHER_ROW_SETTINGS 181
#define IDM_ROW_SETTINGS_BAR 181
#define IDC_ROW_ALIGN 238
#define IDC_ROW_ALIGN_SPIN 239
#define IDC_ROW_ICONSIZE 258
#define IDC_ROW_ICONSIZE_SPIN 259
#define IDC_ROW_GAPX 256
#define IDC_ROW_GAPX_SPIN 257
#define IDC_ROW_GAPY 260
#define IDC_ROW_GAPY_SPIN 261
#define IDC_ROW_ICONSIZE_LABEL 270
#define IDC_ROW_ALIGN_LABEL 240
#define IDC_ROW_GAPX_LABEL 231
#define IDC_ROW_GAPY_LABEL 232
#define IDC_ROW_ICONSIZE_HINT 218
#define IDC_ROW_GAPX_HINT 220
#define IDC_ROW_GAPY_HINT 221
#define IDC_ROW_COPY_ALL 244
// Translation key of the row settings dialog's control texts.
#define IDT_LAUNCHER_ROW_SETTINGS 181

#define IDS_ALIGN_BY_WIDTH 180
#define IDS_ALIGN_MIDDLE 181
#define IDS_ALIGN_LEFT 182
#define IDS_ALIGN_RIGHT 183
