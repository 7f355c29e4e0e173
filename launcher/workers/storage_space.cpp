/*
 * Measures the free and total space, in whole megabytes, of the first suitable flash card and of
 * the main storage root. Both go through one helper that asks the storage API for total and free
 * bytes and rounds them down.
 */
#include "storage_space.h"

#include <cwchar>

#include "device/ce_storage.h"
#include "owners/raii.h"

namespace {

// Smaller cards are not worth offering (63 MiB and up).
constexpr ULONGLONG kMinCardBytes = 0x3EFFFFF;
constexpr DWORD kCardAttributes = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_TEMPORARY;

bool Space(const wchar_t* directory, int& freeMb, int& totalMb, ULONGLONG& totalBytes) {
    ULARGE_INTEGER available{}, total{}, totalFree{};
    if (!CeGetDiskFreeSpaceEx(directory, &available, &total, &totalFree)) return false;
    // Shifting right by 20 divides by 1,048,576 and rounds down: 1,610,612,736 bytes give 1536.
    // Free space is the volume's total free bytes, not the amount available to the caller.
    freeMb = static_cast<int>(totalFree.QuadPart >> 20);
    totalMb = static_cast<int>(total.QuadPart >> 20);
    totalBytes = total.QuadPart;
    return true;
}

}  // namespace

bool FindStorageCard(std::wstring& path, int& freeMb, int& totalMb) {
    path.clear();
    CeFindData found{};
    raii::UniqueHandle search(FindFirstFlashCard(&found));
    if (!search) return false;
    do {
        // Forces a terminator in case the returned name fills the whole buffer.
        found.cFileName[MAX_PATH - 1] = L'\0';
        // Both attribute bits must be set; an entry with only one of them is skipped.
        if ((found.dwFileAttributes & kCardAttributes) != kCardAttributes) continue;
        int cardFree = 0, cardTotal = 0;
        ULONGLONG totalBytes = 0;
        if (Space(found.cFileName, cardFree, cardTotal, totalBytes) && totalBytes > kMinCardBytes) {
            path = found.cFileName;
            freeMb = cardFree;
            totalMb = cardTotal;
            return true;
        }
    } while (FindNextFlashCard(search.get(), &found));
    return false;
}

bool MainStorageSpace(int& freeMb, int& totalMb) {
    ULONGLONG totalBytes = 0;
    return Space(L"\\", freeMb, totalMb, totalBytes);
}
