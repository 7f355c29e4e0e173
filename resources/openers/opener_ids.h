#pragma once
// Resource ids of the details openers.
#define IDI_OPENER 101
#define IDS_OPENER_PROGRAM 101
#define IDS_OPENER_PRODUCT 102
#define IDS_OPENER_COMPANY 103
