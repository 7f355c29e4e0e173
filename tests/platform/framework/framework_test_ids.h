/*
 * Dialog and control ids used by the framework tests.
 */
#pragma once
#define IDD_PROBE 100
#define IDD_MISSING 199
#define IDC_ADD 201
#define IDC_NAME 202
#define IDC_ROW_FIRST 301
#define IDC_ROW_LAST 309
