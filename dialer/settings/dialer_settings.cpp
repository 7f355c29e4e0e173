#include "dialer_settings.h"

#include <cwchar>

#include "colour_tables.h"
#include "install_folder.h"
#include "platform_type.h"
#include "translation.h"

namespace {

bool OnSmartphone() { return GetPlatformType() == kSmartphone; }

std::wstring LineBreakName(int row) {
    wchar_t name[32];
    swprintf(name, 32, L"LineBreak%d", row);
    return name;
}

}  // namespace

DialerSettings::DialerSettings()
    : settings_(L"Dialer", L"Movarin"), install_(L"Dialer", L"MovarinDialer") {}

DialerSettings::~DialerSettings() = default;

DWORD DialerSettings::SoundFirst() { return Read(L"SoundFirst", OnSmartphone() ? 1 : 0); }
DWORD DialerSettings::VibroFirst() { return Read(L"VibroFirst", OnSmartphone() ? 0 : 1); }
DWORD DialerSettings::VibroSecond() { return Read(L"VibroSecond", OnSmartphone() ? 0 : 1); }

DWORD DialerSettings::DoubleClick() {
    if (OnSmartphone()) return 0;
    return Read(L"DoubleClick", 1);
}

DWORD DialerSettings::LineBreak(int row, DWORD fallback) {
    return Read(LineBreakName(row).c_str(), fallback);
}

void DialerSettings::SetLineBreak(int row, DWORD value) { Write(LineBreakName(row).c_str(), value); }

std::wstring DialerSettings::FigureColourName(int row) {
    const UINT id = FigureColourNameId(row);
    return id ? Text(id) : std::wstring();
}

std::wstring DialerSettings::FillColourName(int index) { return Text(FillColourNameId(index)); }

HFONT DialerSettings::GetTextFont(HDC dc) {
    const DWORD size = TextSize();
    if (size == 0) return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    return fonts_.GetFont(dc, int(size), FW_NORMAL);
}

DWORD DialerSettings::Language() { return LanguageId(&settings_); }

void DialerSettings::SetLanguage(DWORD id) {
    if (id == 0) return;
    SetCachedLanguage(id);
    Write(L"LanguageID", id);
}

std::wstring DialerSettings::Text(UINT stringId) { return LoadTranslatedString(stringId, &settings_); }

const std::wstring& DialerSettings::VersionText() {
    if (versionText_.empty()) versionText_ = ReadVersionFile(install_, L"MovarinDialerVersion.bin");
    return versionText_;
}

int DialerSettings::ReplaceProductName(std::wstring& text, const std::wstring& name) {
    const std::wstring product = install_.GetString(L"ProductName", L"");
    if (product.empty()) return 0;
    if (name.empty()) return 1;
    for (size_t at = text.find(name); at != std::wstring::npos;
         at = text.find(name, at + product.size()))
        text.replace(at, name.size(), product);
    return 1;
}
