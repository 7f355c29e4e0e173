/*
 * Supplies the class's registration data and the two steps around COM registration.
 * MarkPanelsAsDesktop writes a product name into each panel's install key, then an IsDesktop flag
 * into each panel's settings key. It keeps only the first failure and its message, and a thrown
 * exception replaces that failure. OfferToDeletePanelSettings checks whether any settings key
 * exists, asks the user, and deletes every listed key on No. Both report their own failures
 * through ReportRegistrationFailure.
 */
#include "homeframe_registration.h"

#include "desktop_ids.h"
#include "homeframe_idl.h"
#include "registration_failure.h"
#include "screen/system_message.h"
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

// Each row names a panel. The install key is Software\installCompany\product; the settings key
// uses the same product under the fixed company name.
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
    // Every mark is tried; the first that could not be written is the answer.
    HRESULT first = S_OK;
    std::wstring firstText;
    const auto keep = [&](LONG status, const wchar_t* company, const wchar_t* product,
                          const wchar_t* value) {
        // Once a failure is kept, later ones are ignored. If the launcher's ProductName write
        // fails with ERROR_ACCESS_DENIED and a later IsDesktop write also fails, the answer is
        // HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED) with the launcher key in the text.
        if (status == ERROR_SUCCESS || FAILED(first)) return;
        first = HRESULT_FROM_WIN32(status);
        firstText = std::wstring(kProductName) + L" could not write \"" + value +
                    L"\" into HKEY_CURRENT_USER\\Software\\" + company + L"\\" + product + L": " +
                    SystemMessage(static_cast<DWORD>(status));
    };
    try {
        for (const PanelKeys& panel : kPanels) {
            SettingsKey install(panel.product, panel.installCompany);
            keep(install.SetString(L"ProductName", kProductName), panel.installCompany,
                 panel.product, L"ProductName");
        }
        for (const PanelKeys& panel : kPanels)
            keep(SettingsKey(panel.product, L"Movarin").SetDWORD(L"IsDesktop", 1), L"Movarin",
                 panel.product, L"IsDesktop");
    } catch (...) {
        std::wstring reason;
        // An exception overwrites any write failure kept so far.
        first = CaughtFailure(&reason);
        firstText = std::wstring(kProductName) + L" could not mark the panels: " + reason;
    }
    // A failed COM registration wins, and any mark failure is then not reported.
    if (FAILED(comResult)) return comResult;
    if (FAILED(first)) {
        ReportRegistrationFailure(firstText);
        return first;
    }
    return comResult;
}

void OfferToDeletePanelSettings() {
    // Unregistration goes on whatever happens here: the library is being removed, and its
    // classes must not stay behind for a question that could not be asked.
    try {
        // Without any of these settings there is nothing to keep and nothing to ask.
        bool anySettings = false;
        // The || short-circuits, so no more keys are opened once one is found.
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
        // Anything but No keeps the settings, including Yes or a box that could not be shown.
        if (answer != IDNO) return;
        for (const wchar_t* product : kSettingsKeysDeleted)
            SettingsKey(product, L"Movarin").DeleteProductKey();
    } catch (...) {
        std::wstring reason;
        CaughtFailure(&reason);
        ReportRegistrationFailure(std::wstring(kProductName) + L" could not offer to delete the settings: " +
                                  reason);
    }
}
