/*
 * Answers the target's memory, disk-space and storage-card queries from the device state: the
 * "Memory" group, the "MainStorage" group and one "StorageCards\<name>" subkey per card. A disk
 * query is sent to a card when its path's first folder names that card, and to main storage
 * otherwise. The card search walks the card subkeys by index and keeps that index in a semaphore's
 * count. FindNextFlashCard therefore needs a handle from FindFirstFlashCard.
 */
#include "device/ce_storage.h"

#include <cwchar>
#include <string>
#include <vector>

#include "device_state/device_section.h"

namespace {

constexpr DWORD kCardAttributes = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_TEMPORARY;

std::vector<std::wstring> CardNames() { return device::Section(L"StorageCards").SubkeyNames(); }

device::Section CardSection(const std::wstring& name) {
    return device::Section(L"StorageCards\\" + name);
}

// The section to read, plus whether it is main storage; only main storage has non-zero size
// defaults.
struct Storage {
    device::Section state;
    bool isMain;
};

// The storage that answers for `directory`: a card when its first folder names one.
Storage StorageFor(const wchar_t* directory) {
    // Leading backslashes are skipped. "\Storage Card\x.txt" gives first = "Storage Card", and the
    // match is case-insensitive. An empty or all-backslash path goes to main storage.
    std::wstring path = directory ? directory : L"";
    const size_t start = path.find_first_not_of(L"\\");
    if (start != std::wstring::npos) {
        const size_t end = path.find(L'\\', start);
        const std::wstring first =
            path.substr(start, end == std::wstring::npos ? end : end - start);
        for (const std::wstring& card : CardNames()) {
            if (_wcsicmp(card.c_str(), first.c_str()) == 0) return {CardSection(card), false};
        }
    }
    return {device::Section(L"MainStorage"), true};
}

bool FillCard(size_t index, CeFindData* findData) {
    // The card list is read again on every call, so cards added or removed between calls shift the
    // indices.
    const std::vector<std::wstring> cards = CardNames();
    if (index >= cards.size()) return false;
    *findData = CeFindData{};
    findData->dwFileAttributes = CardSection(cards[index]).ReadDword(L"Attributes", kCardAttributes);
    wcsncpy(findData->cFileName, cards[index].c_str(), MAX_PATH - 1);
    return true;
}

}  // namespace

void CeGlobalMemoryStatus(CeMemoryStatus* status) {
    if (!status) return;
    const device::Section memory(L"Memory");
    const DWORD totalKb = memory.ReadDword(L"TotalPhysKB", 65536);
    DWORD availKb = memory.ReadDword(L"AvailPhysKB", 24576);
    if (availKb > totalKb) availKb = totalKb;
    // With the defaults of 65536 and 24576 KB, the load is 100 - 2457600 / 65536 = 100 - 37 = 63.
    // The clamp above keeps the load from going negative, and a total of 0 gives 0.
    const DWORD computedLoad =
        totalKb ? static_cast<DWORD>(100 - static_cast<ULONGLONG>(availKb) * 100 / totalKb) : 0;
    *status = CeMemoryStatus{};
    status->dwLength = sizeof(CeMemoryStatus);
    // A stored MemoryLoad overrides the computed one, even if it disagrees with the sizes.
    status->dwMemoryLoad = memory.ReadDword(L"MemoryLoad", computedLoad);
    status->dwTotalPhys = totalKb * 1024;
    status->dwAvailPhys = availKb * 1024;
    status->dwTotalVirtual = 32 * 1024 * 1024;  // one process slot
    status->dwAvailVirtual = 20 * 1024 * 1024;
}

BOOL CeGetDiskFreeSpaceEx(const wchar_t* directory, ULARGE_INTEGER* freeBytesAvailable,
                          ULARGE_INTEGER* totalBytes, ULARGE_INTEGER* totalFreeBytes) {
    const Storage target = StorageFor(directory);
    const device::Section& storage = target.state;
    const bool isMain = target.isMain;
    if (!storage.ReadDword(L"Readable", 1)) {
        SetLastError(ERROR_NOT_READY);
        return FALSE;
    }
    // A card without TotalMB or FreeMB reports 0 bytes. The shift by 20 turns megabytes into
    // bytes, so 48 MB becomes 50331648.
    const ULONGLONG totalMb = storage.ReadDword(L"TotalMB", isMain ? 128 : 0);
    ULONGLONG freeMb = storage.ReadDword(L"FreeMB", isMain ? 48 : 0);
    // Free space is capped at the total, so FreeMB 200 with TotalMB 128 reports 128 MB free.
    if (freeMb > totalMb) freeMb = totalMb;
    if (freeBytesAvailable) freeBytesAvailable->QuadPart = freeMb << 20;
    if (totalBytes) totalBytes->QuadPart = totalMb << 20;
    if (totalFreeBytes) totalFreeBytes->QuadPart = freeMb << 20;
    return TRUE;
}

HANDLE FindFirstFlashCard(CeFindData* findData) {
    if (!findData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    if (!FillCard(0, findData)) {
        SetLastError(ERROR_NO_MORE_FILES);
        return INVALID_HANDLE_VALUE;
    }
    // The search position is the count of a semaphore, so the handle carries its own state
    // and closing it is all the cleanup there is.
    HANDLE search = CreateSemaphoreW(nullptr, 0, 0x7FFFFFFF, nullptr);
    return search ? search : INVALID_HANDLE_VALUE;
}

BOOL FindNextFlashCard(HANDLE search, CeFindData* findData) {
    LONG previous = 0;
    // ReleaseSemaphore answers the count before the increment. The first call sees 0 and fills
    // card 1, the next sees 1 and fills card 2. A handle that is not such a semaphore fails here
    // with ERROR_INVALID_HANDLE.
    if (!findData || !ReleaseSemaphore(search, 1, &previous)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The count has already advanced when the list runs out, so each later call also answers
    // ERROR_NO_MORE_FILES.
    if (!FillCard(static_cast<size_t>(previous) + 1, findData)) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    return TRUE;
}
