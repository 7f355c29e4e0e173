/*
 * Sets up and tears down the DialerTest fixture. SetUp wipes the settings and install keys, the
 * cached language and the sound, vibrate and LED records. It then installs seams so that ticks
 * come from clock_, program starts collect in starts_ and message boxes in boxes_. Next it sets
 * the platform and the feedback options, and only then creates the grid. TearDown destroys the
 * grid before it clears the seams, whose lambdas capture this. It then removes what the test left
 * behind. The Take methods hand over what was recorded and empty it.
 */
#include "dialer_fixture.h"

#include "device_state/device_section.h"
#include "device_state/device_state.h"
#include "platform_type.h"
#include "registry_sandbox.h"
#include "test_hooks/test_seams.h"
#include "test_hooks/tick_source.h"
#include "translation.h"

namespace {

void ClearFeedbackRecords() {
    // Clearing all three sections means TakeFeedback sees only what the test itself caused.
    for (const wchar_t* group : {L"Sound", L"Vibrate", L"Led"}) device::Section(group).Clear();
}

}  // namespace

void DialerTest::SetUp() {
    // The result is kept so that TearDown balances COM only when this call succeeded; S_FALSE also
    // counts as success.
    com_ = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsPath);
    testreg::DeleteTree(HKEY_CURRENT_USER, kInstallKeyPath);
    ClearCachedLanguage();
    ClearFeedbackRecords();
    // The lambda captures this, so every tick reads clock_ as it is now, which Wait advances.
    seams::SetTickSource([this] { return clock_; });
    seams::SetProgramStartHook([this](const wchar_t* program, const wchar_t* line,
                                      PROCESS_INFORMATION* info) {
        const std::wstring quoted = L"\"" + std::wstring(program) + L"\"";
        std::wstring arguments = line;
        EXPECT_EQ(0u, arguments.find(quoted)) << "the program's own path comes first";
        // For program C:\a.exe and a line of "C:\a.exe" -x, the quoted path is 10 characters long,
        // so erasing it leaves " -x", and dropping one more character gives "-x".
        arguments.erase(0, quoted.size());
        // A line holding only the quoted path leaves the arguments empty, with nothing more to
        // drop.
        if (!arguments.empty()) arguments.erase(0, 1);
        starts_.push_back({program, arguments});
        *info = {};
        // Zeroed info and TRUE make the caller see a successful start even though no process
        // exists.
        return TRUE;
    });
    seams::SetMessageBoxHook([this](HWND, const wchar_t* text, const wchar_t* caption, UINT) {
        // A null text or caption is recorded as empty, so a box with no caption reads "text|".
        boxes_.push_back(std::wstring(text ? text : L"") + L"|" + (caption ? caption : L""));
        return IDOK;
    });
    SetPlatform(L"PocketPC");
    // These are written while grid_ is still null, so no ForgetOptions is needed; the grid created
    // next reads them.
    for (const wchar_t* name : {L"SoundFirst", L"SoundSecond", L"SoundChoose", L"VibroFirst",
                                L"VibroSecond", L"VibroChoose"})
        SetOption(name, 0);
    grid_ = std::make_unique<SpeedDialGrid>();
}

void DialerTest::TearDown() {
    // The grid goes first, while the seams it may still call are installed.
    grid_.reset();
    seams::SetProgramStartHook({});
    seams::SetMessageBoxHook({});
    seams::SetTickSource({});
    // Removing the platform value and resetting the caches keeps the next test from inheriting
    // this platform.
    device::DeleteValue(L"PlatformType");
    platform_type_internal::ResetCaches();
    ClearCachedLanguage();
    // Only a folder that InstallFolder made is removed. Its files are deleted first because
    // RemoveDirectoryW fails on a folder that is not empty.
    if (!installFolder_.empty()) {
        WIN32_FIND_DATAW found;
        HANDLE find = FindFirstFileW((installFolder_ + L"\\*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do DeleteFileW((installFolder_ + L"\\" + found.cFileName).c_str());
            while (FindNextFileW(find, &found));
            FindClose(find);
        }
        RemoveDirectoryW(installFolder_.c_str());
    }
    if (SUCCEEDED(com_)) CoUninitialize();
}

void DialerTest::SetPlatform(const wchar_t* platform) {
    device::WriteString(L"PlatformType", platform);
    platform_type_internal::ResetCaches();
}

void DialerTest::SetOption(const wchar_t* name, DWORD value) {
    testreg::WriteDword(HKEY_CURRENT_USER, kSettingsPath, name, value);
    // As the grid's reload after a save by another process.
    if (grid_) grid_->ForgetOptions();
}

DWORD DialerTest::Option(const wchar_t* name, DWORD fallback) {
    return testreg::ReadDword(HKEY_CURRENT_USER, kSettingsPath, name, fallback);
}

bool DialerTest::HasOption(const wchar_t* name) {
    DWORD type = 0;
    std::vector<BYTE> data;
    // Returns true when the value exists at any type; the type and data read are discarded.
    return testreg::ReadRaw(HKEY_CURRENT_USER, kSettingsPath, name, &type, &data);
}

void DialerTest::DeleteOption(const wchar_t* name) {
    HKEY key = nullptr;
    // A missing key leaves nothing to delete.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsPath, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueW(key, name);
    RegCloseKey(key);
}

void DialerTest::SetInstallValue(const wchar_t* name, const std::wstring& value) {
    testreg::WriteString(HKEY_CURRENT_USER, kInstallKeyPath, name, value);
    if (grid_) grid_->ForgetOptions();
}

const std::wstring& DialerTest::InstallFolder() {
    if (installFolder_.empty()) {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        // GetTempPathW ends its path with a backslash. The process id and the real tick count, not
        // clock_, keep the name apart from other runs.
        installFolder_ = std::wstring(temp) + L"dialer-install-" +
                         std::to_wstring(GetCurrentProcessId()) + L"-" +
                         std::to_wstring(GetTickCount());
        CreateDirectoryW(installFolder_.c_str(), nullptr);
        SetInstallValue(L"InstallFolder", installFolder_);
    }
    return installFolder_;
}

std::wstring DialerTest::InstallFile(const wchar_t* name) { return InstallFolder() + L"\\" + name; }

ContactEntry& DialerTest::AddEntry(DWORD contactId, const std::wstring& name,
                                   const Numbers& numbers) {
    // The entry is given the grid before it is appended. The returned reference points at the
    // object that the grid now owns.
    auto entry = std::make_unique<ContactEntry>(grid_.get());
    entry->SetContactId(contactId);
    entry->SetName(name);
    for (const auto& number : numbers) entry->SetNumber(number.first, number.second);
    ContactEntry& made = *entry;
    grid_->AppendEntry(std::move(entry));
    return made;
}

std::vector<DialerTest::Start> DialerTest::TakeStarts() {
    std::vector<Start> taken;
    // Swapping leaves starts_ empty, so the next call returns only newer starts.
    taken.swap(starts_);
    return taken;
}

std::vector<std::wstring> DialerTest::TakeBoxes() {
    std::vector<std::wstring> taken;
    taken.swap(boxes_);
    return taken;
}

std::vector<std::wstring> DialerTest::TakeFeedback() {
    std::vector<std::wstring> feedback;
    for (const std::wstring& played : device::Section(L"Sound").ReadLog(L"Played")) {
        const size_t slash = played.find_last_of(L'\\');
        const size_t blank = played.find_last_of(L' ');
        // For "\Windows\click.wav 3", slash is 8 and blank is 18, so substr(9, 9) gives
        // "click.wav". With no backslash, npos + 1 wraps to 0.
        feedback.push_back(L"click " + played.substr(slash + 1, blank - slash - 1));
    }
    // Each Vibrate event counts as one vibration, whatever its text.
    for (size_t i = 0; i < device::Section(L"Vibrate").ReadLog(L"Events").size(); ++i)
        feedback.push_back(L"vibrate");
    // A touch screen vibrates through the vibrator LED: one "on" per vibration.
    for (const std::wstring& led : device::Section(L"Led").ReadLog(L"Events"))
        if (led.size() > 2 && led.compare(led.size() - 2, 2, L" 1") == 0) feedback.push_back(L"vibrate");
    ClearFeedbackRecords();
    return feedback;
}
