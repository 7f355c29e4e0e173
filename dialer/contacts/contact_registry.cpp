// An entry's values in the grid's settings key, "Contact..._<n>" for list position n, written
// and read in one fixed order.
#include <cstring>
#include <cwchar>
#include <iterator>

#include "contact_entry.h"

namespace {

// Joins stem and list position with an underscore, so the stem "ContactName" at position 3 gives
// the value name "ContactName_3".
std::wstring ValueName(const wchar_t* stem, int n) {
    wchar_t name[64];
    swprintf(name, 64, L"%ls_%d", stem, n);
    return name;
}

// The phone numbers' values, in the order they are stored.
struct NumberValue {
    // Value name before the "_<n>" suffix.
    const wchar_t* stem;
    // Slot in phones_ that this value holds.
    int index;
};
// Entry i is also stored field kFieldFirstNumber + i, so field 8 is ContactPhoneHome and field 15
// is ContactPhoneCompany; reordering this table renumbers those fields.
constexpr NumberValue kNumberValues[] = {
    {L"ContactPhoneHome", ContactEntry::kHome},
    {L"ContactPhoneHome2", ContactEntry::kHome2},
    {L"ContactPhoneMobile", ContactEntry::kMobile},
    {L"ContactSMSPhone", ContactEntry::kSms},
    {L"ContactPhoneWork", ContactEntry::kWork},
    {L"ContactPhoneWork2", ContactEntry::kWork2},
    {L"ContactPhoneCar", ContactEntry::kCar},
    {L"ContactPhoneCompany", ContactEntry::kCompany},
};

// Every value of an entry, in the order of StoredValues: numbers first, then texts.
enum StoredField : int {
    // The four "numbers" here are the DWORD values; the phone numbers are texts. IsNumberField
    // relies on these four coming before kFieldName.
    kFieldId, kFieldFigure, kFieldFillColor, kFieldFillType,  // numbers
    kFieldName, kFieldPhone, kFieldTitle, kFieldImage,         // texts, then kNumberValues
    // Eight, both the length of kFieldStems and the field number of kNumberValues[0].
    kFieldFirstNumber
};
// Indexed by StoredField, so it must list the stems in the enum's order.
constexpr const wchar_t* kFieldStems[kFieldFirstNumber] = {
    L"ContactID",   L"ContactFigure", L"ContactFillColor", L"ContactFillType",
    L"ContactName", L"ContactPhone",  L"ContactTitle",     L"ContactImage"};
// Adding a value to one list without the other stops the build, because ReadStored, Encoded and
// WriteStored walk every field up to kStoredValueCount.
static_assert(kFieldFirstNumber + std::size(kNumberValues) == ContactEntry::kStoredValueCount,
              "every stored value has a field");

// Below 8 the stem comes from kFieldStems; from 8 on it comes from kNumberValues, so field 10
// gives "ContactPhoneMobile". The field must be below kStoredValueCount.
const wchar_t* StemOf(int field) {
    return field < kFieldFirstNumber ? kFieldStems[field]
                                     : kNumberValues[field - kFieldFirstNumber].stem;
}
bool IsNumberField(int field) { return field < kFieldName; }

// The DWORD's four bytes in memory order, tagged REG_DWORD, so it compares byte for byte with a
// value that ReadValue returns.
ContactEntry::StoredValue DwordValue(DWORD value) {
    ContactEntry::StoredValue stored;
    stored.present = true;
    stored.type = REG_DWORD;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&value);
    stored.data.assign(bytes, bytes + sizeof(value));
    return stored;
}

// A text as SetString stores it: with its NUL.
ContactEntry::StoredValue TextValue(const std::wstring& text) {
    ContactEntry::StoredValue stored;
    stored.present = true;
    stored.type = REG_SZ;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    // Counts the terminator, so "ab" becomes 3 characters or 6 bytes, and an empty text becomes 2
    // bytes.
    stored.data.assign(bytes, bytes + (text.size() + 1) * sizeof(wchar_t));
    return stored;
}

// As GetDWORD and GetString read them: another type is no value.
DWORD DwordOf(const ContactEntry::StoredValue& stored, DWORD fallback) {
    // A REG_DWORD that is not exactly four bytes long also gives the fallback.
    if (!stored.present || stored.type != REG_DWORD || stored.data.size() != sizeof(DWORD))
        return fallback;
    DWORD value = 0;
    memcpy(&value, stored.data.data(), sizeof(value));
    return value;
}
// Turns the bytes into whole characters (an odd last byte is dropped) and cuts at the first NUL,
// so the 6 stored bytes of "ab" plus its NUL give "ab". A value with no NUL keeps every character.
// Any type other than REG_SZ gives an empty text.
std::wstring TextOf(const ContactEntry::StoredValue& stored) {
    if (!stored.present || stored.type != REG_SZ) return {};
    std::wstring text(stored.data.size() / sizeof(wchar_t), L'\0');
    if (!text.empty()) memcpy(&text[0], stored.data.data(), text.size() * sizeof(wchar_t));
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

// Returns whether the value exists. A missing value, or any failure other than ERROR_MORE_DATA,
// leaves it marked absent with no bytes and type REG_NONE.
bool ReadValue(HKEY key, const wchar_t* name, ContactEntry::StoredValue* stored) {
    // Most values fit the first read; a longer one is read again at its size.
    DWORD size = 128;
    for (;;) {
        stored->data.resize(size);
        DWORD got = size;
        const LONG status = RegQueryValueExW(key, name, nullptr, &stored->type,
                                             stored->data.data(), &got);
        if (status == ERROR_MORE_DATA) {
            // ERROR_MORE_DATA puts the needed size in got: a 300-byte value fails at 128 and is
            // read again at 300. Doubling covers a got that is not larger, so the loop still grows
            // the buffer.
            size = got > size ? got : size * 2;
            continue;
        }
        stored->present = status == ERROR_SUCCESS;
        // Shrinks the buffer to the bytes actually returned, so stored values compare by content
        // rather than by buffer size.
        stored->data.resize(stored->present ? got : 0);
        if (!stored->present) stored->type = REG_NONE;
        return stored->present;
    }
}

}  // namespace

// Writes all sixteen values for position n through the key's setters. The photo is dropped first.
// The eight phone numbers follow kNumberValues.
void ContactEntry::SaveToRegistry(SettingsKey& key, int n) {
    DropPhoto();
    // An empty text is stored as one NUL character.
    key.SetDWORD(ValueName(L"ContactID", n).c_str(), contactId_);
    key.SetString(ValueName(L"ContactName", n).c_str(), name_.c_str());
    key.SetString(ValueName(L"ContactPhone", n).c_str(), phone_.c_str());
    key.SetDWORD(ValueName(L"ContactFigure", n).c_str(), DWORD(figure_));
    key.SetString(ValueName(L"ContactTitle", n).c_str(), title_.c_str());
    key.SetString(ValueName(L"ContactImage", n).c_str(), image_.c_str());
    key.SetDWORD(ValueName(L"ContactFillColor", n).c_str(), DWORD(fillColor_));
    key.SetDWORD(ValueName(L"ContactFillType", n).c_str(), DWORD(fillType_));
    for (const NumberValue& value : kNumberValues)
        key.SetString(ValueName(value.stem, n).c_str(), phones_[value.index]->c_str());
}

// Deletes each of the sixteen value names at position n. Returns true if at least one deletion
// succeeded, and false when nothing existed there or the key would not open.
bool ContactEntry::DeleteFromRegistry(SettingsKey& key, int n) {
    HKEY handle = key.OpenForReading();
    if (!handle) return false;
    bool any = false;
    for (int field = 0; field < kStoredValueCount; ++field)
        any |= RegDeleteValueW(handle, ValueName(StemOf(field), n).c_str()) == ERROR_SUCCESS;
    return any;
}

// Uses the same fallbacks as DecodeField: Figure defaults to kPictureFigure, the other DWORDs to 0
// and the texts to empty. Loading and TakeStored therefore give the same entry for the same
// values.
void ContactEntry::LoadFromRegistry(SettingsKey& key, int n) {
    DropPhoto();
    contactId_ = key.GetDWORD(ValueName(L"ContactID", n).c_str(), 0);
    name_ = key.GetString(ValueName(L"ContactName", n).c_str(), L"");
    phone_ = key.GetString(ValueName(L"ContactPhone", n).c_str(), L"");
    figure_ = int(key.GetDWORD(ValueName(L"ContactFigure", n).c_str(), DWORD(kPictureFigure)));
    title_ = key.GetString(ValueName(L"ContactTitle", n).c_str(), L"");
    image_ = key.GetString(ValueName(L"ContactImage", n).c_str(), L"");
    fillColor_ = int(key.GetDWORD(ValueName(L"ContactFillColor", n).c_str(), 0));
    fillType_ = int(key.GetDWORD(ValueName(L"ContactFillType", n).c_str(), 0));
    for (const NumberValue& value : kNumberValues)
        *phones_[value.index] = key.GetString(ValueName(value.stem, n).c_str(), L"");
}

// One slot per field. A value that is missing, or a key that will not open, leaves its slot
// unread, and ReadValue marks a missing value absent.
ContactEntry::StoredValues ContactEntry::ReadStored(SettingsKey& key, int n) {
    StoredValues stored;
    if (HKEY handle = key.OpenForReading())
        for (int field = 0; field < kStoredValueCount; ++field)
            ReadValue(handle, ValueName(StemOf(field), n).c_str(), &stored[size_t(field)]);
    return stored;
}

// Position n counts as used only when ContactID_n or ContactName_n exists, of any type.
// Phone-number values alone do not count.
bool ContactEntry::IsStored(SettingsKey& key, int n) {
    HKEY handle = key.OpenForReading();
    if (!handle) return false;
    for (int field : {kFieldId, kFieldName})
        if (RegQueryValueExW(handle, ValueName(StemOf(field), n).c_str(), nullptr, nullptr,
                             nullptr, nullptr) == ERROR_SUCCESS)
            return true;
    return false;
}

// The entry in its stored form, field by field. It is the same encoding as readAs_, so comparing
// the two shows which fields the user changed since the last read or write.
ContactEntry::StoredValues ContactEntry::Encoded() const {
    StoredValues encoded;
    encoded[kFieldId] = DwordValue(contactId_);
    encoded[kFieldFigure] = DwordValue(DWORD(figure_));
    encoded[kFieldFillColor] = DwordValue(DWORD(fillColor_));
    encoded[kFieldFillType] = DwordValue(DWORD(fillType_));
    encoded[kFieldName] = TextValue(name_);
    encoded[kFieldPhone] = TextValue(phone_);
    encoded[kFieldTitle] = TextValue(title_);
    encoded[kFieldImage] = TextValue(image_);
    for (size_t i = 0; i < std::size(kNumberValues); ++i)
        encoded[kFieldFirstNumber + i] = TextValue(*phones_[kNumberValues[i].index]);
    return encoded;
}

// Field numbers 8 to 15 reach the default branch and go to the phone slot named in kNumberValues.
// The field must be below kStoredValueCount.
void ContactEntry::DecodeField(int field, const StoredValue& value) {
    switch (field) {
    case kFieldId: contactId_ = DwordOf(value, 0); break;
    case kFieldFigure: figure_ = int(DwordOf(value, DWORD(kPictureFigure))); break;
    case kFieldFillColor: fillColor_ = int(DwordOf(value, 0)); break;
    case kFieldFillType: fillType_ = int(DwordOf(value, 0)); break;
    case kFieldName: name_ = TextOf(value); break;
    case kFieldPhone: phone_ = TextOf(value); break;
    case kFieldTitle: title_ = TextOf(value); break;
    case kFieldImage: image_ = TextOf(value); break;
    default:
        *phones_[kNumberValues[field - kFieldFirstNumber].index] = TextOf(value);
        break;
    }
}

// Copies the member behind one stored field, using the same numbering as DecodeField.
void ContactEntry::CopyField(int field, const ContactEntry& from) {
    switch (field) {
    case kFieldId: contactId_ = from.contactId_; break;
    case kFieldFigure: figure_ = from.figure_; break;
    case kFieldFillColor: fillColor_ = from.fillColor_; break;
    case kFieldFillType: fillType_ = from.fillType_; break;
    case kFieldName: name_ = from.name_; break;
    case kFieldPhone: phone_ = from.phone_; break;
    case kFieldTitle: title_ = from.title_; break;
    case kFieldImage: image_ = from.image_; break;
    default: {
        const int index = kNumberValues[field - kFieldFirstNumber].index;
        *phones_[index] = *from.phones_[index];
        break;
    }
    }
}

// Fills every field from stored values taken at list position place and makes them the new
// baseline.
void ContactEntry::TakeStored(const StoredValues& stored, int place) {
    DropPhoto();
    for (int field = 0; field < kStoredValueCount; ++field)
        DecodeField(field, stored[size_t(field)]);
    // The shown title that an empty one falls back to is no change of the user's.
    GetDisplayText();
    // readAs_ is the baseline that MergeStored and WriteStored treat as "unchanged by the user".
    readAs_ = Encoded();
    storedPlace_ = place;
}

// A three-way merge for each field. A field that differs from readAs_ was changed here and is
// kept. A field equal to both readAs_ and the fresh value needs nothing. Otherwise the fresh value
// is taken. Example: Name read as "A" and still "A" while the store now holds "B" gives "B"; a
// Title edited here stays as edited.
void ContactEntry::MergeStored(const StoredValues& stored, int place) {
    // A scratch entry on the same grid decodes the fresh values, so its readAs_ is encoded exactly
    // as this entry's Encoded().
    ContactEntry now(grid_);
    now.TakeStored(stored, place);
    const StoredValues mine = Encoded();
    bool taken = false;
    for (int field = 0; field < kStoredValueCount; ++field) {
        if (mine[size_t(field)] != readAs_[size_t(field)]) continue;
        if (mine[size_t(field)] == now.readAs_[size_t(field)]) continue;
        CopyField(field, now);
        taken = true;
    }
    if (taken) DropPhoto();
    // The fresh values become the baseline, so a later write counts only this entry's own edits as
    // changes.
    readAs_ = now.readAs_;
    storedPlace_ = place;
}

// Writes position n field by field. A field counts as changed when no stored values are given,
// when the entry has never been placed (storedPlace_ < 0), or when it differs from readAs_. A
// changed field writes the entry's value; an unchanged one writes the given stored value. Returns
// whether any value was written or deleted.
bool ContactEntry::WriteStored(SettingsKey& key, int n, const StoredValues* stored,
                               const StoredValues* there, StoredValues* written) {
    const StoredValues mine = Encoded();
    bool any = false;
    for (int field = 0; field < kStoredValueCount; ++field) {
        const size_t f = size_t(field);
        const bool changed = !stored || storedPlace_ < 0 || mine[f] != readAs_[f];
        const StoredValue& want = changed ? mine[f] : (*stored)[f];
        // written receives what position n should hold afterwards, including fields that are
        // skipped.
        if (written) (*written)[f] = want;
        // Nothing is touched when position n already holds exactly this value.
        if (there && (*there)[f] == want) continue;
        const std::wstring name = ValueName(StemOf(field), n);
        bool wrote = false;
        // An absent value is deleted at position n rather than written.
        if (!want.present) {
            HKEY handle = key.OpenForReading();
            wrote = handle && RegDeleteValueW(handle, name.c_str()) == ERROR_SUCCESS;
        } else if (changed && IsNumberField(field)) {
            key.SetDWORDIfChanged(name.c_str(), DwordOf(want, 0), &wrote);
        } else if (changed) {
            key.SetStringIfChanged(name.c_str(), TextOf(want).c_str(), &wrote);
        } else if (HKEY handle = key.Open()) {
            // Unchanged, at another place: as stored, of whatever type it is.
            wrote = RegSetValueExW(handle, name.c_str(), 0, want.type, want.data.data(),
                                   DWORD(want.data.size())) == ERROR_SUCCESS;
        }
        any |= wrote;
    }
    if (any) DropPhoto();
    // What was just written becomes the baseline, and n becomes the entry's place.
    readAs_ = mine;
    storedPlace_ = n;
    return any;
}
