#pragma once
// The kinds of launcher items (stored as "type") and what each kind is: its type name, and
// whether it counts as a status kind and can be selected into the stored list.

enum ItemKind : int {
    kKindUnset = -1,
    kKindProgram = 0,  // also the setup item "mlsetup"
    kKindApplet = 1,
    kKindBattery = 2,
    kKindFolderGroup = 3,  // a folder, or a group row of the item picker
    kKindFolderIconShortcut = 4,  // "icon.lnk"
    kKindDocument = 5,
    kKindCustomFile = 6,
    kKindCustomFilesGroup = 7,
    kKindCustomFilesAdd = 8,
    kKindWebSitesGroup = 9,
    kKindWebSite = 10,
    kKindWebSitesAdd = 11,
    kKindIndicatorsGroup = 12,
    kKindMemory = 13,
    kKindMail = 14,
    kKindLauncherEntry = 15,
    kKindMissedCalls = 16,
    kKindSms = 17,
    kKindStorageCard = 18,
    kKindGroupRow = 19,  // recognised, never created
    kKindAddRow = 20,    // recognised, never created
    kKindFolder = 21,
    kKindTask = 22,
    kKindBrightness = 23,
    kKindRingMode = 24,
    kKindVolumeUp = 25,
    kKindRotate90 = 26,
    kKindSoftReset = 27,
    kKindPowerOff = 28,
    kKindVolumeDown = 29,
    kKindBluetooth = 30,
    kKindWiFi = 31,
    kKindMainStorage = 32,
    kKindGsm = 33,
    kKindRotate180 = 34,
    kKindRotate270 = 35,
};

// Status kinds show a value or run a system action; every kind above the table counts too.
bool IsStatusKind(int kind);
// Kinds that can be selected into the stored list (the picker's merge save keeps only these).
bool IsListedKind(int kind);
// String id of the kind's type name; 166 "Unknown" outside the table.
unsigned KindTypeNameId(int kind);
