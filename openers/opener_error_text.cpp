#include "opener_error_text.h"

#include <cwchar>

namespace {

std::wstring SystemMessage(HRESULT hr) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(hr), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text;
    if (length > 0 && buffer) text.assign(buffer, length);
    if (buffer) LocalFree(buffer);
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, L"\r\n") == 0)
        text.resize(text.size() - 2);
    return text;
}

}  // namespace

std::wstring ComErrorText(HRESULT hr, const std::wstring& description) {
    if (!description.empty()) return description;
    std::wstring text = SystemMessage(hr);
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
