#pragma once
// The framework's exceptions. They are thrown by value and caught by reference at handler
// boundaries (a command handler, a COM method, an entry point), where their message becomes
// an error text.
#include <windows.h>

#include <string>

class CException {
public:
    explicit CException(std::wstring message = std::wstring()) : message_(std::move(message)) {}
    virtual ~CException() = default;

    // Copies the message into `buffer` (at most maxChars - 1 characters and a NUL); FALSE when
    // there is no message or no room.
    virtual BOOL GetErrorMessage(wchar_t* buffer, UINT maxChars) const;
    const std::wstring& Message() const { return message_; }

protected:
    std::wstring message_;
};

// A file that could not be opened, read or written.
class CFileException : public CException {
public:
    CFileException(DWORD osError, std::wstring fileName);

    DWORD m_lOsError;
    std::wstring m_strFileName;
};

namespace fw {

// Throws CFileException for `fileName` with the thread's last error.
[[noreturn]] void ThrowLastFileError(const std::wstring& fileName);

}  // namespace fw
