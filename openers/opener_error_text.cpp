#include "opener_error_text.h"

#include <cwchar>

#include "screen/system_message.h"

namespace {

// The failures of creating an object that the system has no useful words for: each says what
// is missing and what to do. %s is the product.
const wchar_t* WordsFor(HRESULT hr) {
    switch (hr) {
    // Its name is not in the registry: never installed, or uninstalled.
    case CO_E_CLASSSTRING:
        return L"%s is not installed on this phone: it is not registered. Install the Movarin "
               L"suite again.";
    // Its name is, but its class is not, or the library that the class names cannot be found
    // (Wine answers a missing library so).
    case REGDB_E_CLASSNOTREG:
    case CLASS_E_CLASSNOTAVAILABLE:
        return L"%s is not installed as it should be: its library is missing or not registered. "
               L"Install the Movarin suite again.";
    // The registry names a library that is not there, or that cannot be loaded.
    case CO_E_DLLNOTFOUND:
    case CO_E_ERRORINDLL:
    case E_POINTER:
    case HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND):
    case HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND):
    case HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND):
    case HRESULT_FROM_WIN32(ERROR_BAD_EXE_FORMAT):
    case HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND):
    case HRESULT_FROM_WIN32(ERROR_DLL_INIT_FAILED):
        return L"The library of %s is missing or damaged. Install the Movarin suite again.";
    // The library answers, but not with the dialogs this program opens.
    case E_NOINTERFACE:
        return L"The library of %s that is installed is not the one this program works with. "
               L"Install the Movarin suite again.";
    case E_OUTOFMEMORY:
    case HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY):
        return L"There is not enough memory to open the dialogs of %s. Close a program and try "
               L"again.";
    default:
        return nullptr;
    }
}

}  // namespace

std::wstring ComErrorText(HRESULT hr, const std::wstring& description, const wchar_t* product) {
    if (!description.empty()) return description;
    if (const wchar_t* words = WordsFor(hr)) {
        std::wstring text = words;
        text.replace(text.find(L"%s"), 2, product ? product : L"The program");
        return text;
    }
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
