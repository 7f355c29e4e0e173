#pragma once
// The string resources of the Tilegrid library itself (tilegrid.rc).
#define IDS_TILEGRID_KEEP_SETTINGS 161
