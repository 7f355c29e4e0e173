/*
 * Reads a phone shortcut file and extracts its target. ReadShortcutText loads at most 4096 bytes
 * from the mapped path and decodes them, as UTF-16 after a byte-order mark or else as ANSI.
 * SHGetShortcutTarget then checks for the leading "<digits>#", takes the rest of the first line,
 * and copies it out with truncation.
 */
#include "shortcut.h"

#include <cwchar>
#include <string>
#include <vector>

#include "device_state/device_files.h"
#include "owners/raii.h"

namespace {

// A shortcut is one short line; anything beyond this is no shortcut of the phone's.
constexpr DWORD kMaxShortcutBytes = 4096;

bool ReadShortcutText(const wchar_t* path, std::wstring* text) {
    raii::UniqueHandle file(CreateFileW(device::FilePath(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    // Only the first kMaxShortcutBytes are read, and the rest of a longer file is ignored.
    std::vector<char> bytes(kMaxShortcutBytes);
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes.data(), kMaxShortcutBytes, &read, nullptr)) return false;
    bytes.resize(read);
    // The bytes FF FE mark UTF-16 little-endian text, which is taken as it is after the mark. An
    // odd trailing byte is dropped by the division.
    if (read >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        text->assign(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (read - 2) / 2);
        return true;
    }
    if (read == 0) {
        text->clear();
        return true;
    }
    // The first call measures the wide length and the second call converts into a string of
    // exactly that size.
    const int chars = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(read),
                                          nullptr, 0);
    text->assign(chars, L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(read), &(*text)[0], chars);
    return true;
}

}  // namespace

BOOL SHGetShortcutTarget(const wchar_t* shortcut, wchar_t* target, int maxChars) {
    if (!shortcut || !target || maxChars <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    target[0] = L'\0';
    std::wstring text;
    if (!ReadShortcutText(shortcut, &text)) return FALSE;
    size_t pos = 0;
    while (pos < text.size() && iswdigit(text[pos])) ++pos;
    if (pos == 0 || pos >= text.size() || text[pos] != L'#') {
        SetLastError(ERROR_BAD_FORMAT);
        return FALSE;
    }
    const size_t start = pos + 1;
    // The target runs to the first CR, LF or NUL, or to the end of the text. For example,
    // "22#\"\\Windows\\pword.exe\" -n\r\n" gives "\"\\Windows\\pword.exe\" -n", quotes and
    // arguments included.
    const size_t end = text.find_first_of(std::wstring(L"\r\n\0", 3), start);
    std::wstring found = text.substr(start, end == std::wstring::npos ? end : end - start);
    if (found.empty()) {
        SetLastError(ERROR_BAD_FORMAT);
        return FALSE;
    }
    // Room is left for the NUL: with maxChars 5, a 24-character target is cut to its first 4
    // characters.
    const size_t copied = found.size() < static_cast<size_t>(maxChars) - 1
                              ? found.size()
                              : static_cast<size_t>(maxChars) - 1;
    wmemcpy(target, found.c_str(), copied);
    target[copied] = L'\0';
    return TRUE;
}
