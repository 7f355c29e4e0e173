/*
 * Gives a cell its phone numbers, its click mode, its tap and hint timing and its fade. Reads go
 * through `phones_`, which points at the number fields in PhoneIndex order. Counts is the single
 * rule for which numbers exist, so CountPhones, GetPhoneText and GetClickMode always agree on
 * them. GetTapState is driven by `grow_` and `tapTick_`, and RestartGrow and ClearFade reset
 * these.
 */
#include "contact_entry.h"

#include "dialer_strings.h"
#include "speed_dial_grid.h"
#include "test_hooks/tick_source.h"

namespace {

// Labels of the phone table, in its order.
constexpr UINT kPhoneLabels[ContactEntry::kPhoneCount] = {
    kStrLabelPhone, kStrLabelMobile, kStrLabelHome, kStrLabelHome2, kStrLabelWork,
    kStrLabelWork2, kStrLabelCar,    kStrLabelCompany, kStrLabelSms};

constexpr DWORD kFreshHintMs = 3000;
constexpr DWORD kHintLifeMs = 8500;

}  // namespace

// The pointer order must match PhoneIndex and kPhoneLabels, or labels and numbers would pair
// wrongly.
ContactEntry::ContactEntry(SpeedDialGrid* grid)
    : phones_{&phone_, &mobile_, &home_, &home2_, &work_, &work2_, &car_, &company_, &sms_},
      grid_(grid) {}

ContactEntry::~ContactEntry() = default;

bool ContactEntry::HitTest(int x, int y) const {
    const POINT point = {x, y};
    return PtInRect(&cellRect_, point) != FALSE;
}

bool ContactEntry::IsGrowing() const {
    return shown_ != 0 && grow_ > 0 && grow_ <= cellRect_.right - cellRect_.left;
}

bool ContactEntry::Counts(int index) const {
    if (phones_[index]->empty()) return false;
    // A Mobile that repeats Phone is one number.
    return !(index == kMobile && !phone_.empty() && mobile_ == phone_);
}

int ContactEntry::CountPhones() const {
    int count = 0;
    for (int i = 0; i < kPhoneCount; ++i) count += Counts(i) ? 1 : 0;
    return count;
}

std::wstring ContactEntry::GetPhoneText(int i, bool raw, bool* isSms) const {
    if (!grid_) return {};
    int seen = 0;
    for (int index = 0; index < kPhoneCount; ++index) {
        if (!Counts(index)) continue;
        // `i` counts only numbers that count. With Phone equal to Mobile and Home set, i = 1 gives
        // Home.
        if (seen++ != i) continue;
        if (isSms) *isSms = index == kSms;
        if (raw) return *phones_[index];
        return grid_->Text(kPhoneLabels[index]) + L"\r\n" + *phones_[index];
    }
    return {};
}

ClickMode ContactEntry::GetClickMode() const {
    const int n = CountPhones();
    if (contactId_ == 0 || n < 1) return kClickPhoneNumbers;
    if (n == 1) {
        if (!sms_.empty()) return kClickSms;
        return phone_.empty() ? kClickMenu : kClickCall;
    }
    // Exactly two numbers, and they are Phone and SMS.
    if (n == 2 && !phone_.empty() && !sms_.empty()) return kClickCallOrSms;
    if (!phone_.empty()) return kClickCallOrMenu;
    return sms_.empty() ? kClickMenu : kClickMenuOrSms;
}

std::wstring ContactEntry::GetHintText() const {
    if (!grid_) return {};
    return grid_->Text(GetClickMode());
}

const std::wstring& ContactEntry::GetDisplayText() {
    if (title_.empty()) title_ = name_;
    if (title_.empty()) title_ = phone_;
    return title_;
}

int ContactEntry::GetTapState() const {
    if (!selected_) return kTapNone;
    if (IsGrowing()) return kTapFresh;
    if (tapTick_ == 0) return kTapNone;
    const DWORD now = seams::TickCount();
    // A tap tick later than now counts as just tapped. For example, 5000 ms elapsed gives
    // kTapFading.
    const DWORD elapsed = tapTick_ < now ? now - tapTick_ : 0;
    if (elapsed > kHintLifeMs) return kTapNone;
    return elapsed > kFreshHintMs ? kTapFading : kTapFresh;
}

void ContactEntry::RestartGrow() {
    grow_ = 1;
    tapTick_ = 0;
    fade_ = 0.0;
}

void ContactEntry::ClearFade() {
    fade_ = 0.0;
    tapTick_ = 0;
}

double ContactEntry::FadeStep(int limit) {
    // The step uses integer division. A limit of 255 steps by 12 and reaches 255 on the 22nd step,
    // clamped. A limit below 20 adds nothing.
    fade_ += double(limit / 20);
    if (fade_ > limit) fade_ = limit;
    return fade_;
}

// Clearing the pending flags also skips LoadPhotoAt's retry wait, so the next paint asks for the
// picture again.
void ContactEntry::DropPhoto() {
    photo_.reset();
    photoPending_ = 0;
    photoAsked_ = false;
}
