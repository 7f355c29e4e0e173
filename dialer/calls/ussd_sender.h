#pragma once
// USSD requests (service codes such as a balance query) over the radio interface layer. The
// library and the radio handle are opened by the first request and kept for the sender's life,
// which is the grid's; every request looks the entries up again.
#include <windows.h>

#include <string>

#include "device/ril.h"
#include "owners/raii.h"

class UssdSender {
public:
    UssdSender() = default;
    ~UssdSender() { Shutdown(); }
    UssdSender(const UssdSender&) = delete;
    UssdSender& operator=(const UssdSender&) = delete;

    // 1 when the text begins with '*' or '#'; else 0 with the reason in LastError().
    int IsUssd(const wchar_t* text);
    // 1 when the request went to the radio layer; else 0 with the reason in LastError(). The
    // network's answer is not awaited: the phone shows it itself.
    int Send(const wchar_t* text);
    // Closes the radio handle (when the layer agrees) and frees the library.
    void Shutdown();

    const std::wstring& LastError() const { return lastError_; }

private:
    raii::UniqueModule rilLibrary_;
    HRIL rilHandle_ = nullptr;
    std::wstring lastError_;
};
