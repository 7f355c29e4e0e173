// The services that the grid lends its entries, rows and number menu: touch feedback, the
// start of Callrun, the message box of a refused or failed request and the contact store.
#include "device/ce_sound.h"
#include "dialer_settings.h"
#include "dialer_strings.h"
#include "platform_type.h"
#include "program_start.h"
#include "test_hooks/test_seams.h"
#include "vibration.h"

namespace {

constexpr DWORD kVibrationMs = 33;
// SND_FILENAME | SND_NOWAIT | SND_NODEFAULT: the file only, never the system's default sound.
constexpr DWORD kClickSoundFlags = 0x22002;

}  // namespace

void DialerSettings::PlayFeedback(int kind) {
    DWORD sound = 0, vibration = 0;
    switch (kind) {
    case 1: sound = SoundFirst(); vibration = VibroFirst(); break;
    case 0: sound = SoundSecond(); vibration = VibroSecond(); break;
    case 2: sound = SoundChoose(); vibration = VibroChoose(); break;
    default: return;
    }
    if (sound) {
        const std::wstring& folder = InstallFolder();
        if (!folder.empty())
            CePlaySound((folder + L"\\Click.wav").c_str(), nullptr, kClickSoundFlags);
    }
    if (vibration) Vibrate(GetPlatformType() == kSmartphone ? 0 : 1, kVibrationMs);
}

bool DialerSettings::StartCallrun(const wchar_t* argument) {
    StartedProgram started;
    return SUCCEEDED(RunInstalledProgramOrReport(install_, L"Callrun.exe", argument, &started));
}

void DialerSettings::TellUser(const std::wstring& text) {
    const std::wstring name = Text(kStrDialerCaption);
    std::wstring caption = name;
    ReplaceProductName(caption, name);
    seams::ShowMessageBox(nullptr, text.c_str(), caption.c_str(), MB_OK);
}

HRESULT DialerSettings::GetOutlookApp(raii::ComPtr<IPOutlookApp2>* app) {
    if (!outlookApp_) {
        raii::ComPtr<IPOutlookApp2> made;
        HRESULT hr = CoCreateInstance(CLSID_PoomApplication, nullptr, CLSCTX_INPROC_SERVER,
                                      __uuidof(IPOutlookApp2), made.put_void());
        if (FAILED(hr)) return hr;
        if (!made) return E_FAIL;
        hr = made->Logon(0);
        if (FAILED(hr)) return hr;
        outlookApp_ = made;
    }
    if (app) *app = outlookApp_;
    return S_OK;
}
