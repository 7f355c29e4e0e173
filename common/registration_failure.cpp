#include "registration_failure.h"

#include <string>

#include "owners/raii.h"

namespace {

void SetErrorText(const std::wstring& text) {
    raii::ComPtr<ICreateErrorInfo> create;
    // Without error information the line on standard error still carries the reason.
    if (FAILED(CreateErrorInfo(create.put()))) return;
    create->SetDescription(const_cast<LPOLESTR>(text.c_str()));
    raii::ComPtr<IErrorInfo> info;
    if (SUCCEEDED(create.As(info))) SetErrorInfo(0, info.get());
}

// Nothing is printed when the program has no standard error: the error information is there.
void PrintToRegistrar(const std::wstring& text) {
    const HANDLE out = GetStdHandle(STD_ERROR_HANDLE);
    if (!out || out == INVALID_HANDLE_VALUE) return;
    const std::wstring line = text + L"\r\n";
    DWORD written = 0;
    if (GetFileType(out) == FILE_TYPE_CHAR &&
        WriteConsoleW(out, line.c_str(), static_cast<DWORD>(line.size()), &written, nullptr))
        return;
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()),
                                          nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return;
    std::string narrow(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), &narrow[0],
                        bytes, nullptr, nullptr);
    WriteFile(out, narrow.data(), static_cast<DWORD>(narrow.size()), &written, nullptr);
}

}  // namespace

void ReportRegistrationFailure(const std::wstring& text) {
    SetErrorText(text);
    PrintToRegistrar(text);
}
