#include "dialer_settings.h"

#include <cwchar>

#include "colour_tables.h"
#include "install_folder.h"
#include "platform_type.h"
#include "registry/registry_dword.h"
#include "translation.h"

namespace {

bool OnSmartphone() { return GetPlatformType() == kSmartphone; }

// Value names of the options, in the order of DialerSettings::Option.
constexpr const wchar_t* kOptionNames[] = {
    L"Arrow",       L"ToolTip",    L"Border",     L"SoundChoose", L"SoundFirst",
    L"SoundSecond", L"VibroChoose", L"VibroFirst", L"VibroSecond", L"DoubleClick",
    L"TextSize",    L"TextColor",  L"FillColor1", L"FillColor2",  L"FillSelection"};

std::wstring LineBreakName(int row) {
    wchar_t name[32];
    swprintf(name, 32, L"LineBreak%d", row);
    return name;
}

}  // namespace

DialerSettings::DialerSettings()
    : settings_(L"Dialer", L"Movarin"), install_(L"Dialer", L"MovarinDialer") {}

DialerSettings::~DialerSettings() = default;

DWORD DialerSettings::SoundFirst() {
    return ReadOption(Option::SoundFirst, OnSmartphone() ? 1 : 0);
}
DWORD DialerSettings::VibroFirst() {
    return ReadOption(Option::VibroFirst, OnSmartphone() ? 0 : 1);
}
DWORD DialerSettings::VibroSecond() {
    return ReadOption(Option::VibroSecond, OnSmartphone() ? 0 : 1);
}

DWORD DialerSettings::DoubleClick() {
    if (OnSmartphone()) return 0;
    return ReadOption(Option::DoubleClick, 1);
}

DWORD DialerSettings::ReadOption(Option option, DWORD fallback) {
    OptionSlot& slot = options_[size_t(option)];
    if (!slot.read) {
        // The fallback can depend on the platform, so a missing value is kept as missing. A
        // value of another type reads as missing, as SettingsKey's reads do.
        slot = OptionSlot();
        slot.read = true;
        slot.stored =
            ReadRegistryDword(settings_.OpenForReading(), kOptionNames[size_t(option)], slot.value);
    }
    return slot.stored ? slot.value : fallback;
}

void DialerSettings::WriteOption(Option option, DWORD value) {
    Write(kOptionNames[size_t(option)], value);
    options_[size_t(option)] = {true, true, value};
}

void DialerSettings::ForgetOptions() {
    for (OptionSlot& slot : options_) slot = OptionSlot();
    installFolderRead_ = false;
    installFolder_.clear();
}

const std::wstring& DialerSettings::InstallFolder() {
    if (!installFolderRead_) {
        installFolder_ = install_.GetInstallFolder();
        installFolderRead_ = true;
    }
    return installFolder_;
}

std::wstring DialerSettings::InstallFile(const wchar_t* name) {
    if (InstallFolder().empty()) return InstallPath(install_, name);
    return installFolder_ + L"\\" + (name ? name : L"");
}

DWORD DialerSettings::LineBreak(int row, DWORD fallback) {
    return Read(LineBreakName(row).c_str(), fallback);
}

void DialerSettings::SetLineBreak(int row, DWORD value) {
    Write(LineBreakName(row).c_str(), value);
}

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

std::wstring DialerSettings::Text(UINT stringId) {
    return LoadTranslatedString(stringId, &settings_);
}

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
