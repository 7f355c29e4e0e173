#include "opener_error_text.h"

#include <cwchar>

#include "screen/system_message.h"

std::wstring ComErrorText(HRESULT hr, const std::wstring& description) {
    if (!description.empty()) return description;
    std::wstring text = SystemMessage(static_cast<DWORD>(hr));
    if (text.empty()) {
        const DWORD code = static_cast<DWORD>(hr);
        wchar_t buffer[64] = {};
        if ((code >> 16) == 0x8004 && (code & 0xFFFF) >= 0x201)
            swprintf(buffer, 64, L"IDispatch error #%d", static_cast<int>((code & 0xFFFF) - 0x200));
        else
            swprintf(buffer, 64, L"Unknown error 0x%0lX", static_cast<unsigned long>(code));
        text = buffer;
    }
    return text.empty() ? L"error" : text;
}
