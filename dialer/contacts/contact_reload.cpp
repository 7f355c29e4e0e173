// An entry's numbers from the contact store, and the fallbacks that fill Phone and SMS.
#include <iterator>

#include "contact_entry.h"
#include "contacts/contact_store.h"
#include "speed_dial_grid.h"

namespace {

// The eight numbers of one property read, in the order asked.
struct StoredNumber {
    // Contact-store property that holds this number.
    CEPROPID property;
    // Slot in phones_ that receives it.
    int index;
};
// The order of the ids given to GetProps, so values[i] answers kStoredNumbers[i].
constexpr StoredNumber kStoredNumbers[] = {
    {kPropMobileTelephone, ContactEntry::kMobile},  {kPropBusinessTelephone, ContactEntry::kWork},
    {kPropBusiness2Telephone, ContactEntry::kWork2}, {kPropHomeTelephone, ContactEntry::kHome},
    {kPropHome2Telephone, ContactEntry::kHome2},     {kPropCarTelephone, ContactEntry::kCar},
    {kPropCompanyTelephone, ContactEntry::kCompany}, {kPropSmsAddress, ContactEntry::kSms},
};

// Where an empty Phone, then an empty SMS, takes its number from, first non-empty wins.
constexpr int kPhoneFallbacks[] = {ContactEntry::kMobile, ContactEntry::kWork, ContactEntry::kHome,
                                   ContactEntry::kCompany, ContactEntry::kCar, ContactEntry::kWork2,
                                   ContactEntry::kHome2, ContactEntry::kSms};
constexpr int kSmsFallbacks[] = {ContactEntry::kMobile, ContactEntry::kPhone, ContactEntry::kWork,
                                 ContactEntry::kHome, ContactEntry::kCompany, ContactEntry::kCar,
                                 ContactEntry::kWork2, ContactEntry::kHome2};

}  // namespace

// Returns E_INVALIDARG without a grid, and E_FAIL for contact id 0 or when the application or item
// cannot be obtained. A found non-empty number overwrites its slot; any other number stays as it
// was. Empty Phone and SMS are then filled from the other numbers.
HRESULT ContactEntry::ReloadFromContact() {
    if (!grid_) return E_INVALIDARG;
    if (contactId_ == 0) return E_FAIL;
    raii::ComPtr<IPOutlookApp2> app;
    if (FAILED(grid_->GetOutlookApp(&app)) || !app) return E_FAIL;
    raii::ComPtr<IItem> item;
    if (FAILED(app->GetItemFromOidEx(contactId_, 0, item.put())) || !item) return E_FAIL;

    CEPROPID ids[std::size(kStoredNumbers)];
    for (size_t i = 0; i < std::size(kStoredNumbers); ++i) ids[i] = kStoredNumbers[i].property;
    CEPROPVAL* values = nullptr;
    ULONG size = 0;
    HANDLE heap = GetProcessHeap();
    const HRESULT read =
        item->GetProps(ids, CEDB_ALLOWREALLOC, WORD(std::size(ids)), &values, &size, heap);
    if (SUCCEEDED(read) && values) {
        for (size_t i = 0; i < std::size(kStoredNumbers); ++i) {
            const CEPROPVAL& value = values[i];
            // A property the contact lacks leaves the entry's number as it was.
            if (value.wFlags & CEDB_PROPNOTFOUND) continue;
            if (value.val.lpwstr && *value.val.lpwstr)
                *phones_[kStoredNumbers[i].index] = value.val.lpwstr;
        }
    }
    // Freed whenever a buffer came back, even if the read reported failure.
    if (values) HeapFree(heap, 0, values);

    // Fills the target only when it is empty, from the first non-empty source in order. With
    // Phone, Mobile and Work empty and Home holding "555", Phone becomes "555".
    auto fill = [this](int target, const int* from, size_t count) {
        if (!phones_[target]->empty()) return;
        for (size_t i = 0; i < count; ++i)
            if (!phones_[from[i]]->empty()) {
                *phones_[target] = *phones_[from[i]];
                return;
            }
    };
    fill(kPhone, kPhoneFallbacks, std::size(kPhoneFallbacks));
    // Runs after Phone, so kPhone in kSmsFallbacks can pass on a number Phone has just taken. In
    // the example above, SMS also becomes "555".
    fill(kSms, kSmsFallbacks, std::size(kSmsFallbacks));
    return S_OK;
}
