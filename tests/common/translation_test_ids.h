#pragma once
// Resource ids of the translation test's own resources.
#define IDD_PROBE 104
#define IDD_OTHER 105
#define IDC_NAME 1001
#define IDC_PICTURE 1002
#define IDC_OTHER 1003
#define IDC_LIST 1010
#define IDS_MENU 201
#define IDS_DONE 202
#define IDS_MISSING 299
#define IDR_PROBE_BAR 219
#define IDM_PROBE_OPTIONS 32770
#define IDM_PROBE_ABOUT 221
#define IDM_PROBE_HELP 222
