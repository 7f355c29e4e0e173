// The details dialog's edits of the list: adding a contact, deleting and moving the current
// entry, and giving every entry one entry's look. Nothing here saves; the dialog does.
#include "speed_dial_grid.h"

ContactEntry* SpeedDialGrid::AddContact(DWORD contactId, const wchar_t* name,
                                        const wchar_t* number) {
    auto entry = std::make_unique<ContactEntry>(this);
    if (name) entry->SetName(name);
    entry->SetContactId(contactId);
    entry->SetPhone(number ? number : L"");
    entry->SetSmsPhone(number ? number : L"");
    entry->ReloadFromContact();

    const int count = EntryCount();
    // The details list ends with the last row's break: a contact added past the end goes
    // into that row.
    if (count > 0 && current_ >= count && EntryAt(count - 1)->IsRowBreak()) current_ = count - 2;
    ContactEntry* added = entry.get();
    const int at = current_ >= -1 && current_ < count ? current_ + 1 : count;
    InsertEntry(at, std::move(entry));
    current_ = at;
    return added;
}

int SpeedDialGrid::DeleteCurrent() {
    if (!EntryAt(current_)) return 0;
    TakeEntry(current_);
    if (current_ >= EntryCount() && EntryCount() > 0) current_ = EntryCount() - 1;
    return 1;
}

int SpeedDialGrid::MoveCurrentUp() {
    const int count = EntryCount();
    if (current_ < 1 || current_ >= count - 1) return 0;
    if (EntryAt(current_)->IsRowBreak() && EntryAt(current_ - 1)->IsRowBreak()) return 0;
    SwapEntries(current_, current_ - 1);
    --current_;
    return 1;
}

int SpeedDialGrid::MoveCurrentDown() {
    const int count = EntryCount();
    if (current_ < 0 || current_ >= count - 2) return 0;
    if (EntryAt(current_)->IsRowBreak() && EntryAt(current_ + 1)->IsRowBreak()) return 0;
    SwapEntries(current_, current_ + 1);
    ++current_;
    return 1;
}

int SpeedDialGrid::CopyViewToAll(ContactEntry* source) {
    if (!source) return 1;
    for (int i = 0; i < EntryCount(); ++i) {
        ContactEntry* entry = EntryAt(i);
        entry->SetFillColor(source->GetFillColor());
        entry->SetFillType(source->GetFillType());
        if (entry->IsTextFigure() && source->IsTextFigure()) entry->SetFigure(source->GetFigure());
    }
    return 0;
}
