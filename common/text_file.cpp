#include "text_file.h"

#include <windows.h>

#include <stdexcept>
#include <vector>

#include "device_state/device_files.h"
#include "owners/raii.h"

namespace {

constexpr LONGLONG kMaxFileBytes = 1000000;

}  // namespace

std::optional<std::wstring> ReadTextFile(const wchar_t* folder, const wchar_t* fileName,
                                         bool eightBit) {
    if (!fileName) throw std::invalid_argument("ReadTextFile: no file name");
    std::wstring path = fileName;
    if (folder) path = std::wstring(folder) + L"\\" + fileName;

    // A name of the device: "\x" (an empty folder) is read from the device's root, never from
    // the current drive.
    raii::UniqueHandle file(CreateFileW(device::FilePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file.get(), &size)) return std::nullopt;
    const LONGLONG minimum = eightBit ? 1 : 3;
    if (size.QuadPart < minimum || size.QuadPart > kMaxFileBytes) return std::nullopt;

    const DWORD length = static_cast<DWORD>(size.QuadPart);
    std::vector<char> bytes(length);
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes.data(), length, &read, nullptr)) return std::nullopt;
    bytes.resize(read);

    if (eightBit) {
        const int count = static_cast<int>(strnlen(bytes.data(), bytes.size()));
        if (count == 0) return std::wstring();
        std::wstring text(MultiByteToWideChar(CP_ACP, 0, bytes.data(), count, nullptr, 0), L'\0');
        MultiByteToWideChar(CP_ACP, 0, bytes.data(), count, &text[0], static_cast<int>(text.size()));
        return text;
    }
    // Whole UTF-16 units after the mark only: the last byte of an odd-sized file is half a
    // character and is dropped rather than read together with what lies past the data.
    std::wstring text;
    for (size_t at = 2; at + 1 < bytes.size(); at += 2) {
        const wchar_t unit = static_cast<wchar_t>(static_cast<unsigned char>(bytes[at]) |
                                                  static_cast<unsigned char>(bytes[at + 1]) << 8);
        if (unit == L'\0') break;
        text += unit;
    }
    return text;
}
