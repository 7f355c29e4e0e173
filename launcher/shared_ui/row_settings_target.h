#pragma once
// What the row settings dialog edits: one row's alignment, icon size and gaps, each read with
// the row's own fallbacks and written at once by its setter. The launcher's icon rows and the
// dialer's rows of contact cells each give one.
#include <windows.h>

struct RowValues {
    int align;
    int gapX;
    int gapY;
    int iconSize;
};

class RowSettingsTarget {
public:
    virtual ~RowSettingsTarget() = default;

    // False when no store stands behind the row: the dialog then writes nothing.
    virtual bool CanStore() = 0;

    virtual int Align() = 0;
    virtual int IconSize() = 0;
    virtual int GapX() = 0;
    virtual int GapY() = 0;
    // Each writes this row's own value at once, as given.
    virtual void SetAlign(int value) = 0;
    virtual void SetIconSize(int value) = 0;
    virtual void SetGapX(int value) = 0;
    virtual void SetGapY(int value) = 0;

    // Writes the values for every row the product keeps settings for, in the order
    // alignment, horizontal gap, vertical gap, icon size.
    virtual void CopyToAllRows(const RowValues& values) = 0;
    // Raises the change counter "cfgid" so that running panels reload: ERROR_SUCCESS (also
    // when nothing was written), or why it could not be raised.
    virtual LONG RaiseChangeCounter() = 0;
};
