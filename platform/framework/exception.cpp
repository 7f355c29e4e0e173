/*
 * Builds the text of framework exceptions. CFileException joins the file name with the system's
 * wording of its error into one sentence, and GetErrorMessage copies a message out, cut to the
 * caller's buffer.
 */
#include "exception.h"

#include <cwchar>

#include "screen/system_message.h"

namespace {

// The system's wording of an error code, without its trailing line break.
std::wstring SystemText(DWORD code) {
    std::wstring result = SystemMessage(code);
    while (!result.empty() && result.back() == L'.') result.pop_back();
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
    // At most maxChars - 1 characters are copied, leaving room for the NUL: a 10-character message
    // with maxChars 4 copies 3.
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
    // A last error of 0 is replaced, so the exception always carries a non-zero error code.
    throw CFileException(code ? code : ERROR_GEN_FAILURE, fileName);
}

}  // namespace fw
