// An entry's values in the grid's settings key, "Contact..._<n>" for list position n, written
// and read in one fixed order.
#include <cwchar>

#include "contact_entry.h"

namespace {

std::wstring ValueName(const wchar_t* stem, int n) {
    wchar_t name[64];
    swprintf(name, 64, L"%ls_%d", stem, n);
    return name;
}

// The phone numbers' values, in the order they are stored.
struct NumberValue {
    const wchar_t* stem;
    int index;
};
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

}  // namespace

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

bool ContactEntry::DeleteFromRegistry(SettingsKey& key, int n) {
    HKEY handle = key.OpenForReading();
    if (!handle) return false;
    static const wchar_t* const kStems[] = {
        L"ContactID",    L"ContactName",      L"ContactPhone",     L"ContactFigure",
        L"ContactTitle", L"ContactImage",     L"ContactFillColor", L"ContactFillType"};
    bool any = false;
    auto remove = [&](const wchar_t* stem) {
        any |= RegDeleteValueW(handle, ValueName(stem, n).c_str()) == ERROR_SUCCESS;
    };
    for (const wchar_t* stem : kStems) remove(stem);
    for (const NumberValue& value : kNumberValues) remove(value.stem);
    return any;
}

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
