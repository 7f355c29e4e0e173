/*
 * Implements the desktop object's two request methods. DoDetails asks the re-open guard, keyed by
 * `settings_`, whether the chooser or about dialog is already open, and otherwise shows it
 * modally. DoDetailsEx turns the about and global modes into a command-line word and starts
 * framerun.exe through the dialer's install key. Both catch every exception and turn it into a
 * reported COM error. The version text for the about page is read lazily and kept in `version_`.
 */
#include "homeframe_home.h"

#include "caught_failure.h"
#include "desktop_about_dialog.h"
#include "dialog_guard.h"
#include "install_folder.h"
#include "options_dialog.h"
#include "program_start.h"

namespace {

// The `type` values the methods act on; kGlobal is handled only by DoDetailsEx.
constexpr LONG kChooser = 0;
constexpr LONG kAbout = 1000;
constexpr LONG kGlobal = 1010;

// Read from the desktop's install folder for the about page.
constexpr wchar_t kVersionFile[] = L"MovarinDesktopVersion.bin";

}  // namespace

// IDispatch is answered through IHomeframeHome's dispatch implementation.
const comkit::InterfaceEntry* HomeframeHome::InterfaceMap() {
    static const comkit::InterfaceEntry map[] = {
        COMKIT_INTERFACE(HomeframeHome, IHomeframeHome),
        COMKIT_INTERFACE_AS(HomeframeHome, IDispatch, IHomeframeHome),
        COMKIT_INTERFACE(HomeframeHome, ISupportErrorInfo),
        COMKIT_END_INTERFACES};
    return map;
}

HomeframeHome::HomeframeHome() : settings_(L"Desktop", L"Movarin") {}

STDMETHODIMP HomeframeHome::DoDetails(LONG, LONG type, LONG*) {
    try {
        if (type == kChooser) {
            // When the guard finds this dialog already open, it brings it forward and no second
            // dialog is created.
            GuardedDialogRequest request(settings_, GuardedDialog::DesktopChooser);
            if (request.BroughtForward()) return S_OK;
            OptionsDialog chooser(nullptr);
            chooser.DoModal();
        } else if (type == kAbout) {
            GuardedDialogRequest request(settings_, GuardedDialog::DesktopAbout);
            if (request.BroughtForward()) return S_OK;
            CDialogAbout about(nullptr, DesktopVersionText().c_str());
            about.DoModal();
        }
        return S_OK;
    } catch (...) {
        // Framerun ends with the failure and shows why.
        return ReportCaughtFailure(CLSID_HomeframeHome, __uuidof(IHomeframeHome),
                                   L"The dialog could not be opened");
    }
}

STDMETHODIMP HomeframeHome::DoDetailsEx(LONG, BSTR, BSTR, LONG type, LONG*) {
    try {
        const wchar_t* arguments = nullptr;
        if (type == kAbout) arguments = L"about";
        if (type == kGlobal) arguments = L"options";
        // Any other mode is declined with S_FALSE.
        if (!arguments) return S_FALSE;
        // Framerun lies beside the other openers, found through the dialer's install key.
        SettingsKey dialerInstall(L"Dialer", L"MovarinDialer");
        StartedProgram started;
        // A failed start is reported to the user inside this call, so S_OK follows either way.
        RunInstalledProgramOrReport(dialerInstall, L"framerun.exe", arguments, &started);
        return S_OK;
    } catch (...) {
        return ReportCaughtFailure(CLSID_HomeframeHome, __uuidof(IHomeframeHome),
                                   L"Framerun could not be started");
    }
}

const std::wstring& HomeframeHome::DesktopVersionText() {
    // An empty result is not kept, so a missing or empty file is read again on each call.
    if (version_.empty()) {
        SettingsKey install(L"Desktop", L"MovarinDesktop");
        version_ = ReadVersionFile(install, kVersionFile);
    }
    return version_;
}
