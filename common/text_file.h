#pragma once
// Small text files read whole: version files, lists shipped with the suite.
#include <optional>
#include <string>

// Reads `folder`\`fileName` (the name alone when `folder` is null), a path of the device
// (device::FilePath: "\" + name is the device's root, not the current drive's). UTF-16 mode (eightBit
// false) skips the first two bytes unchecked as the byte order mark; eight-bit mode converts
// from the system's default code page. The text ends at the first NUL. Nothing (std::nullopt)
// for a missing file, a UTF-16 file of 2 bytes or less, an empty eight-bit file or one over
// 1000000 bytes. A null file name throws std::invalid_argument.
std::optional<std::wstring> ReadTextFile(const wchar_t* folder, const wchar_t* fileName,
                                         bool eightBit);
