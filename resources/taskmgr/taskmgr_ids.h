#pragma once
// Resource numbers of the task manager's strings and icons.

// Icons (16, 32 and 64 pixels each).
#define IDI_TASK_CLOSE 201
#define IDI_TASK_PRODUCT 205
#define IDI_TASK_OPEN 208
#define IDI_TASK_CLOSE_OTHERS 209

// Remaining battery time; the 5xx numbers are the shorter texts shown with small icons.
#define IDS_BATTERY_DAYS 105
#define IDS_BATTERY_DAY 106
#define IDS_BATTERY_HOURS 107
#define IDS_BATTERY_MINUTES 108
#define IDS_CHARGING 109
#define IDS_BATTERY_PERCENT 110
#define IDS_CHARGING_DAYS 132
#define IDS_CHARGING_DAY 133
#define IDS_CHARGING_HOURS 134
#define IDS_CHARGING_MINUTES 135
#define IDS_SMALL_OFFSET 400

// The open view's hints.
#define IDS_HINT_CLOSE 114
#define IDS_HINT_CLOSE_OTHERS 115
#define IDS_HINT_CLOSE_ALL 118

// The status line.
#define IDS_MEMORY_FREE 119
#define IDS_LOADING 136
#define IDS_CPU 137
#define IDS_CPU_SMALL 138
#define IDS_MEMORY_FREE_SMALL 536
