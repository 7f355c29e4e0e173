#include "exception.h"

#include <cwchar>

namespace {

// The system's wording of an error code, without its trailing line break.
std::wstring SystemText(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring result;
    if (length && text) result.assign(text, length);
    if (text) LocalFree(text);
    while (!result.empty() && (result.back() == L'\n' || result.back() == L'\r' ||
                               result.back() == L' ' || result.back() == L'.'))
        result.pop_back();
    if (result.empty()) {
        wchar_t number[32];
        swprintf(number, 32, L"error %lu", static_cast<unsigned long>(code));
        result = number;
    }
    return result;
}

}  // namespace

BOOL CException::GetErrorMessage(wchar_t* buffer, UINT maxChars) const {
    if (!buffer || maxChars == 0) return FALSE;
    const size_t count = message_.size() < maxChars - 1 ? message_.size() : maxChars - 1;
    message_.copy(buffer, count);
    buffer[count] = L'\0';
    return message_.empty() ? FALSE : TRUE;
}

CFileException::CFileException(DWORD osError, std::wstring fileName)
    : CException(L"File " + fileName + L": " + SystemText(osError) + L"."),
      m_lOsError(osError),
      m_strFileName(std::move(fileName)) {}

namespace fw {

void ThrowLastFileError(const std::wstring& fileName) {
    const DWORD code = GetLastError();
    throw CFileException(code ? code : ERROR_GEN_FAILURE, fileName);
}

}  // namespace fw
