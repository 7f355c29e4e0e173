/*
 * Sends USSD text through the radio library, which is loaded on demand. IsUssd accepts only text
 * that starts with * or #. Send loads the library, looks up its three entries, opens the radio
 * handle once, and passes the text's bytes on. Shutdown closes the handle and frees the library.
 * `lastError_` holds the reason for the last failure.
 */
#include "ussd_sender.h"

#include <cwchar>

namespace {

// The radio layer may call these on its own threads; the dialer wants nothing from them.
void CALLBACK IgnoreResult(DWORD, HRESULT, const void*, DWORD, DWORD) {}
void CALLBACK IgnoreNotification(DWORD, const void*, DWORD, DWORD) {}

// GetProcAddress returns a FARPROC, so it is cast through void* to the requested pointer type.
template <typename Proc>
Proc Entry(HMODULE library, const char* name) {
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

std::wstring Failure(const wchar_t* call, HRESULT hr) {
    wchar_t text[96];
    // For example: "RIL_Initialize failed with error: 0x80004005".
    swprintf(text, 96, L"%ls failed with error: 0x%x", call, static_cast<unsigned>(hr));
    return text;
}

}  // namespace

int UssdSender::IsUssd(const wchar_t* text) {
    if (!text) {
        lastError_ = L"empty message";
        return 0;
    }
    if (text[0] == L'*' || text[0] == L'#') return 1;
    lastError_ = L"USSD should begin with *";
    return 0;
}

int UssdSender::Send(const wchar_t* text) {
    // Cleared so that a successful Send leaves no stale reason.
    lastError_.clear();
    if (!IsUssd(text)) return 0;
    if (!rilLibrary_) rilLibrary_.reset(LoadLibraryW(kRilLibrary));
    if (!rilLibrary_) {
        lastError_ = L"ril.dll not found";
        return 0;
    }
    auto initialize = Entry<PFN_RIL_Initialize>(rilLibrary_.get(), kRilInitializeEntry);
    auto deinitialize = Entry<PFN_RIL_Deinitialize>(rilLibrary_.get(), kRilDeinitializeEntry);
    auto send = Entry<PFN_RIL_SendSupServiceData>(rilLibrary_.get(), kRilSendSupServiceDataEntry);
    // Only the first missing entry is named.
    if (!initialize) lastError_ = L"RIL_Initialize not found";
    else if (!deinitialize) lastError_ = L"RIL_Deinitialize not found";
    else if (!send) lastError_ = L"RIL_SendSupServiceData not found";
    if (!lastError_.empty()) return 0;

    if (!rilHandle_) {
        // Runs only while there is no handle. A failure resets the handle, so the next Send tries
        // again.
        const HRESULT hr = initialize(1, &IgnoreResult, &IgnoreNotification, kRilAllNotifications,
                                      0, &rilHandle_);
        if (FAILED(hr)) {
            rilHandle_ = nullptr;
            lastError_ = Failure(L"RIL_Initialize", hr);
            return 0;
        }
    }
    // The count excludes the terminator; "*100#" is 5 characters, or 10 bytes with Windows' 2-byte
    // wchar_t.
    const DWORD bytes = DWORD(wcslen(text) * sizeof(wchar_t));
    const HRESULT hr = send(rilHandle_, reinterpret_cast<const BYTE*>(text), bytes);
    if (FAILED(hr)) {
        lastError_ = Failure(L"RIL_SendSupServiceData", hr);
        return 0;
    }
    return 1;
}

void UssdSender::Shutdown() {
    if (rilHandle_ && rilLibrary_) {
        auto deinitialize = Entry<PFN_RIL_Deinitialize>(rilLibrary_.get(), kRilDeinitializeEntry);
        // The handle is cleared only when deinitialize succeeds.
        if (deinitialize && SUCCEEDED(deinitialize(rilHandle_))) rilHandle_ = nullptr;
    }
    lastError_.clear();
    rilLibrary_.reset();
}
