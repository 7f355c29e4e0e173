#pragma once
// The string resources of the Callboard library itself (callboard.rc); the model's and the
// dialogs' have headers of their own.
#define IDS_CALLBOARD_KEEP_SETTINGS 183
