/*
 * Maps each item kind number to a row of a table indexed by that number, and answers three
 * questions from it: the kind's type-name string id, whether it is a status kind, and whether it
 * can be stored in the list. Each lookup goes through RowOf, so a kind outside the table never
 * indexes it. Each falls back in its own way: kinds above the table count as status but not
 * listed, and negative kinds count as neither.
 */
#include "item_kinds.h"

#include "launcher_strings.h"

namespace {

// One row per kind: the string id of its type name, whether it is a status kind, and whether it
// can be selected into the stored list.
struct KindRow {
    unsigned typeNameId;
    bool status;
    bool listed;
};

// Indexed by kind.
constexpr KindRow kKinds[] = {
    {kStrTypeProgram, false, true},     // 0 program or shortcut
    {kStrTypeFolder, false, true},      // 1 Control Panel applet
    {kStrBattery, true, true},          // 2
    {kStrTypeFolder, false, false},     // 3 folder / group row
    {kStrTypeFolder, false, false},     // 4 folder icon shortcut
    {kStrTypeDocument, false, true},    // 5
    {kStrCustomFiles, false, true},     // 6 custom file
    {kStrTypeFolder, false, false},     // 7 custom files group row
    {kStrTypeFolder, false, false},     // 8 its add row
    {kStrTypeFolder, false, false},     // 9 web sites group row
    {kStrTypeWebSite, false, true},     // 10
    {kStrTypeFolder, false, false},     // 11 its add row
    {kStrTypeFolder, false, false},     // 12 indicators group row
    {kStrMemory, true, true},           // 13
    {kStrMail, true, true},             // 14
    {kStrIndicators, false, false},     // 15 launcher entry
    {kStrMissedCalls, true, true},      // 16
    {kStrSms, true, true},              // 17
    {kStrFlashCard, true, true},        // 18
    {kStrTypeFolder, false, false},     // 19 group row
    {kStrTypeFolder, false, false},     // 20 add row
    {kStrTypeFolder, false, true},      // 21 folder
    {kStrTypeTask, true, true},         // 22
    {kStrTypeBrightness, true, true},   // 23
    {kStrRingMode, true, true},         // 24
    {kStrVolumeUp, true, true},         // 25
    {kStrRotate90, true, true},         // 26
    {kStrSoftReset, true, true},        // 27
    {kStrPowerOff, true, true},         // 28
    {kStrVolumeDown, true, true},       // 29
    {kStrTypeBluetooth, true, true},    // 30
    {kStrTypeWiFi, true, true},         // 31
    {kStrMainStorage, true, true},      // 32
    {kStrTypeGsm, true, true},          // 33
    {kStrRotate180, true, true},        // 34
    {kStrRotate270, true, true},        // 35
};
// Derived from the table, so a row added at the end widens all three lookups at once; row order
// must match the ItemKind numbers.
constexpr int kKindCount = int(sizeof(kKinds) / sizeof(kKinds[0]));

// Null for a negative kind or one at or past the count, for example -1 or 36.
const KindRow* RowOf(int kind) { return kind >= 0 && kind < kKindCount ? &kKinds[kind] : nullptr; }

}  // namespace

bool IsStatusKind(int kind) {
    if (const KindRow* row = RowOf(kind)) return row->status;
    // Kind 40 has no row and counts as status; kind -1 has no row and does not.
    return kind >= kKindCount;
}

bool IsListedKind(int kind) {
    const KindRow* row = RowOf(kind);
    // A kind with no row is never listed.
    return row && row->listed;
}

unsigned KindTypeNameId(int kind) {
    const KindRow* row = RowOf(kind);
    // Any kind with no row gets the unknown type name.
    return row ? row->typeNameId : kStrTypeUnknown;
}
