#pragma once
// Registry places where the phone publishes its state, shared by the stand-ins that write
// them and the tests that set them. Counts are REG_DWORD.
namespace device {

// HKCU: "Missed Call Count". HKLM: "Status" (bit 0x20 radio present, 0x10 radio off).
constexpr const wchar_t kPhoneStateKey[] = L"System\\State\\Phone";
constexpr const wchar_t kMissedCallCountValue[] = L"Missed Call Count";
constexpr const wchar_t kPhoneStatusValue[] = L"Status";

// HKCU: unread counts, each in "Count".
constexpr const wchar_t kOtherEmailUnreadKey[] = L"System\\State\\Messages\\OtherEmail\\Unread";
constexpr const wchar_t kTotalEmailUnreadKey[] = L"System\\State\\Messages\\TotalEmail\\Unread";
constexpr const wchar_t kSmsUnreadKey[] = L"System\\State\\Messages\\sms\\Unread";
constexpr const wchar_t kUnreadCountValue[] = L"Count";

// HKLM: REG_DWORD "Bluetooth" (bit 0x1 on, 0x2 discoverable).
constexpr const wchar_t kHardwareStateKey[] = L"System\\State\\Hardware";

}  // namespace device
