#include "homeframe_registration.h"

#include "desktop_ids.h"
#include "homeframe_idl.h"
#include "settings_key.h"
#include "test_hooks/test_seams.h"
#include "translation.h"

namespace {

// {23A112C5-5FBA-42CF-8B4D-CDBBFC2356DC}
constexpr GUID kHomeframeAppId = {
    0x23a112c5, 0x5fba, 0x42cf, {0x8b, 0x4d, 0xcd, 0xbb, 0xfc, 0x23, 0x56, 0xdc}};

constexpr wchar_t kProductName[] = L"Movarin Desktop";

struct PanelKeys {
    const wchar_t* installCompany;
    const wchar_t* product;
};

constexpr PanelKeys kPanels[] = {
    {L"MovarinDialer", L"Dialer"},
    {L"MovarinLauncher", L"Launcher"},
    {L"MovarinTaskManager", L"TaskManager"},
};

// Under HKEY_CURRENT_USER\Software\Movarin, deleted in this order on No.
constexpr const wchar_t* kSettingsKeysDeleted[] = {
    L"Desktop",
    L"Dialer",
    L"Launcher",
    L"TaskManager",
    L"TaskManagerExcludeList",
    L"MovarinTaskCacheIcon2",
    L"MovarinTaskCachePath2",
    L"MovarinTaskCacheTitle2",
};

}  // namespace

const comkit::ClassRegistration& HomeframeHomeRegistration() {
    static const comkit::ClassRegistration registration = {
        &CLSID_HomeframeHome,         L"HomeframeHome Class",
        L"Homeframe.HomeframeHome.1", L"Homeframe.HomeframeHome",
        L"Free",                      &LIBID_HomeframeLib,
        &kHomeframeAppId,             L"Homeframe"};
    return registration;
}

HRESULT MarkPanelsAsDesktop(HRESULT comResult) {
    try {
        for (const PanelKeys& panel : kPanels) {
            SettingsKey install(panel.product, panel.installCompany);
            install.SetString(L"ProductName", kProductName);
        }
        for (const PanelKeys& panel : kPanels)
            SettingsKey(panel.product, L"Movarin").SetDWORD(L"IsDesktop", 1);
    } catch (...) {
    }
    return comResult;
}

void OfferToDeletePanelSettings() {
    try {
        // Without any of these settings there is nothing to keep and nothing to ask.
        bool anySettings = false;
        for (const wchar_t* product : kSettingsKeysDeleted)
            anySettings = anySettings || SettingsKey(product, L"Movarin").OpenForReading();
        if (!anySettings) return;
        std::wstring question;
        {
            // Closed again before its key may be deleted below.
            SettingsKey desktop(L"Desktop", L"Movarin");
            question = LoadTranslatedString(IDS_KEEP_SETTINGS, &desktop);
        }
        const int answer = seams::ShowMessageBox(nullptr, question.c_str(), kProductName,
                                                 MB_YESNO | MB_ICONQUESTION);
        if (answer != IDNO) return;
        for (const wchar_t* product : kSettingsKeysDeleted)
            SettingsKey(product, L"Movarin").DeleteProductKey();
    } catch (...) {
    }
}
