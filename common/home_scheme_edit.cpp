#include "home_scheme_edit.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "byte_buffer.h"
#include "device_state/device_files.h"
#include "home_scheme_files.h"
#include "home_scheme_parse.h"
#include "home_title_marks.h"
#include "platform_type.h"
#include "owners/raii.h"
#include "registration_failure.h"
#include "settings_key.h"
#include "screen/system_message.h"

namespace {

constexpr char kTitleEnd[] = "</title>";
// A plug-in that the backup scheme must not carry.
constexpr char kHiddenFromBackup[] = "D3997C0E-F6D0-4850-84A0-15DF5264264B";
// Every panel of the suite is named "Movarin..." in its element.
constexpr char kSuiteElementName[] = "name=\"Movarin";
// Largest scheme file read; a home scheme is a few kilobytes.
constexpr LONGLONG kMaxSchemeBytes = 4 * 1024 * 1024;

const int kTitleEndLength = static_cast<int>(strlen(kTitleEnd));

int WriteText(const char* text, HANDLE file) {
    return WriteBuffer(text, 0, static_cast<int>(strlen(text)), file);
}

// An empty stretch is nothing to write, not a failure.
int WriteRange(const char* buffer, int start, int end, HANDLE file) {
    return start >= end ? 1 : WriteBuffer(buffer, start, end, file);
}

bool HoldsSuiteElement(const char* buffer, int length) {
    return BufferFind(buffer, length, 0, kSuiteElementName) >= 0;
}

// The places of `more` added to those of `places`, in order.
std::vector<int> Joined(std::vector<int> places, const std::vector<int>& more) {
    for (int place : more)
        if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
    std::sort(places.begin(), places.end());
    return places;
}

std::wstring Hex(DWORD value) {
    wchar_t text[16] = {};
    swprintf(text, 16, L"%08x", static_cast<unsigned>(value));
    return text;
}

// The system's words for an error, with its code: "Access is denied. (error 80070005)".
std::wstring SystemErrorText(HRESULT code, DWORD error) {
    const std::wstring text = SystemMessage(error);
    return (text.empty() ? std::wstring() : text + L" ") + L"(error " + Hex(code) + L")";
}

// The home screen opens its scheme by a path of at most MAX_PATH - 1 characters.
size_t FullPathLength(const std::wstring& devicePath) {
    const std::wstring path = device::FilePath(devicePath);
    const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    return n > 0 ? n - 1 : path.size();
}

// Reads the active scheme whole: ERROR_SUCCESS, or why it cannot be (the system's error,
// ERROR_INVALID_DATA for an empty file, ERROR_FILE_TOO_LARGE past the limit; `bytes` then
// holds the file's size).
DWORD ReadSchemeFile(const std::wstring& path, std::string& out, LONGLONG* bytes) {
    raii::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return GetLastError();
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file.get(), &size)) return GetLastError();
    *bytes = size.QuadPart;
    if (size.QuadPart <= 0) return ERROR_INVALID_DATA;
    if (size.QuadPart > kMaxSchemeBytes) return ERROR_FILE_TOO_LARGE;
    out.assign(static_cast<size_t>(size.QuadPart), '\0');
    DWORD got = 0;
    if (!ReadFile(file.get(), &out[0], static_cast<DWORD>(out.size()), &got, nullptr))
        return GetLastError();
    return got == out.size() ? ERROR_SUCCESS : ERROR_HANDLE_EOF;
}

// Why the active scheme could not be read, for the person.
std::wstring ReadErrorText(const std::wstring& current, DWORD error, LONGLONG bytes) {
    std::wstring why;
    if (error == ERROR_INVALID_DATA) why = L"it is empty";
    else if (error == ERROR_FILE_TOO_LARGE)
        why = L"it has " + std::to_wstring(bytes) + L" bytes, more than the " +
              std::to_wstring(kMaxSchemeBytes) + L" a scheme may have";
    else why = SystemErrorText(HRESULT_FROM_WIN32(error), error);
    return L"The home screen scheme " + current + L" cannot be read: " + why +
           L"; the home screen is left as it is.";
}

// Writes one scheme file whole: every write, the flush and the close must succeed. A file
// that failed is deleted, so that no half scheme is left to be chosen later. On failure
// `error` (when given) is the system's error code.
bool WriteSchemeFile(const std::wstring& path, HomeInstaller& record, const char* buffer,
                     int length, int remove, DWORD* error = nullptr) {
    // A read-only file is never replaced: asked first, since a privileged writer would be let
    // through by the open below.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
        !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        if (error) *error = ERROR_ACCESS_DENIED;
        return false;
    }
    raii::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        if (error) *error = GetLastError();
        return false;
    }
    bool whole = remove ? WriteBuffer(buffer, 0, length, file.get()) == 1
                        : InsertPluginLine(record, buffer, length, file.get()) == 1;
    if (!whole && error) *error = GetLastError();
    whole = FlushFileBuffers(file.get()) && whole;
    whole = CloseHandle(file.release()) && whole;
    if (!whole) {
        if (error && *error == ERROR_SUCCESS) *error = GetLastError();
        DeleteFileW(path.c_str());
    }
    return whole;
}

// True when a line that InsertPluginLine wrote for a panel of the suite,
// "<plugin ... name=\"Movarin...\" .../>\r\n", ends right at `end`; its element's start then.
bool SuiteLineBefore(const char* buffer, int length, int end, int* elementStart) {
    if (end < 4 || memcmp(buffer + end - 4, "/>\r\n", 4) != 0) return false;
    const int element = BufferFindBack(buffer, length, end - 4, "<plugin");
    if (element < 0) return false;
    // One element alone, nothing else, between its "<plugin" and the "/>".
    if (BufferFind(buffer, length, element, ">") != end - 3) return false;
    const int name = BufferFind(buffer, length, element, kSuiteElementName);
    if (name < 0 || name > end - 4) return false;
    *elementStart = element;
    return true;
}

// Where the "\r\n\t" that InsertPluginLine put before the element at `element` lies. A line
// inserted later at the same place goes in between that framing and the element, with its own
// framing before the first: the framings of panels that share a place pile up before their
// lines. So the element's framing is the one right before the run of the suite's lines that
// ends at it; -1 when there is none.
int FramingBefore(const char* buffer, int length, int element) {
    int at = element;
    for (int round = 0; round < 100; ++round) {
        if (at >= 3 && memcmp(buffer + at - 3, "\r\n\t", 3) == 0) return at - 3;
        if (!SuiteLineBefore(buffer, length, at, &at)) return -1;
    }
    return -1;
}

}  // namespace

int InsertPluginLine(HomeInstaller& record, const char* buffer, int length, HANDLE file) {
    // Titles: each gets " Movarin" once.
    int pos = 0;
    for (int round = 0; round < 200; ++round) {
        const int end = BufferFind(buffer, length, pos, kTitleEnd);
        if (end < 0) break;
        if (!WriteRange(buffer, pos, end, file)) return 0;
        if (!WriteText(TitleCarriesMark(buffer, end) ? "</title>" : " Movarin</title>", file)) return 0;
        pos = end + kTitleEndLength;
    }
    const int afterTitles = pos;

    // Where the element goes: before the index-th visible <plugin after the titles.
    SettingsKey settings(record.ShortName().c_str(), L"Movarin");
    const DWORD index = settings.GetDWORD(L"PluginIndex", 4);
    int insertAt = afterTitles;
    if (index >= 1) {
        DWORD counted = 0;
        int scan = afterTitles;
        for (int round = 0; round < 100; ++round) {
            const int plugin = BufferFind(buffer, length, scan, "<plugin");
            if (plugin < 0) break;
            const int comment = BufferFind(buffer, length, scan, "<!--");
            if (comment >= 0 && comment < plugin) {
                // Only the comment's own end tells whether the element lies inside it.
                const int commentEnd = BufferFind(buffer, length, comment, "-->");
                if (commentEnd >= plugin) {
                    scan = commentEnd;
                    continue;
                }
                if (commentEnd >= 0) {
                    scan = commentEnd + 3;
                    continue;
                }
            }
            insertAt = plugin;
            scan = plugin + 7;
            if (++counted == index) break;
        }
    }

    const std::string line = "\r\n\t<plugin clsid=\"{" + record.ClsidText8() + "}\" name=\"" +
                             NarrowText(record.Name()) + "\" height=\"32\"/>\r\n";
    if (!WriteRange(buffer, afterTitles, insertAt, file)) return 0;
    if (!WriteText(line.c_str(), file)) return 0;
    if (!WriteRange(buffer, insertAt, length, file)) return 0;
    return 1;
}

int RemovePluginEntries(char* buffer, int& length, const char* text) {
    int removed = 0;
    int from = 0;
    for (int round = 0; round < 100; ++round) {
        const int found = BufferFind(buffer, length, from, text);
        if (found < 0) break;
        const int start = BufferFindBack(buffer, length, found, "<plugin");
        const int close = BufferFind(buffer, length, found, "/>");
        if (start < 0 || close < 0) break;
        // The text must lie inside that element and the "/>" must close it: otherwise the cut
        // would take unrelated elements with it.
        const int tagEnd = BufferFind(buffer, length, start, ">");
        if (tagEnd != close + 1) {
            from = found + 1;
            continue;
        }
        int cutFrom = start;
        int cutTo = close + 2;
        // The framing of an inserted line goes with it, so that removal undoes insertion. A
        // line inserted later before this element sits between it and its leading "\r\n\t":
        // that framing lies before those lines, so removing the panels in any order gives
        // back the scheme as it was.
        if (cutTo + 2 <= length && memcmp(buffer + cutTo, "\r\n", 2) == 0) {
            const int lead = FramingBefore(buffer, length, start);
            if (lead >= 0) {
                BufferRemove(buffer, length, start, cutTo + 2);
                BufferRemove(buffer, length, lead, lead + 3);
                from = lead;
                removed = 1;
                continue;
            }
        }
        BufferRemove(buffer, length, cutFrom, cutTo);
        from = cutFrom;
        removed = 1;
    }
    return removed;
}

int ApplyHomeScheme(HomeInstaller& record, int check, int remove, const wchar_t* productName,
                    int skipTest, SchemeFailure* failure) {
    try {
        // Only an install keeps off the sliding-panel home; the check looks at the scheme as
        // it is, so that a removal finds what is really there.
        if (!skipTest && !check && !remove && IsCHomeActive(record)) return 0;
        SettingsKey home(record.ShortName().c_str(), L"Movarin");
        home.HomeControlPanel = 1;
        std::wstring current, newName, backup;
        ChooseSchemeFiles(record, home, current, newName, backup, productName);

        std::string text;
        LONGLONG bytes = 0;
        const DWORD readError = ReadSchemeFile(device::FilePath(current), text, &bytes);
        if (readError != ERROR_SUCCESS) {
            if (failure) {
                failure->code = HRESULT_FROM_WIN32(readError);
                failure->text = ReadErrorText(current, readError, bytes);
            }
            return 0;
        }
        char* buffer = &text[0];
        int length = static_cast<int>(text.size());
        const char* clsid = record.ClsidText8().c_str();
        if (check) return BufferFind(buffer, length, 0, clsid) < 0 ? 1 : 0;

        // The titles the suite has marked: those recorded while a panel of it is shown (a
        // record without one is stale), and those this install marks. They come off again
        // with the last panel.
        const bool suiteWasShown = HoldsSuiteElement(buffer, length);
        RemovePluginEntries(buffer, length, clsid);
        std::vector<int> marked = suiteWasShown ? ReadMarkedTitles(home) : std::vector<int>();
        if (!remove) {
            marked = Joined(marked, UnmarkedTitles(buffer, length));
        } else if (!HoldsSuiteElement(buffer, length)) {
            DropTitleMarks(buffer, length, marked);
            marked.clear();
        }

        // Only a new file written whole, at a path the home screen can open, and one its XML
        // reader takes, may become the active scheme.
        const size_t pathLength = FullPathLength(newName);
        if (pathLength >= MAX_PATH) {
            if (failure) {
                failure->code = HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
                failure->text = L"The home screen scheme " + newName + L" made from " + current +
                                L" would have a path of " + std::to_wstring(pathLength) +
                                L" characters, more than the " + std::to_wstring(MAX_PATH - 1) +
                                L" the home screen can open; the home screen keeps " + current +
                                L".";
            }
            return 0;
        }
        DWORD error = ERROR_SUCCESS;
        if (!WriteSchemeFile(device::FilePath(newName), record, buffer, length, remove, &error)) {
            if (failure) {
                if (error == ERROR_SUCCESS) error = ERROR_WRITE_FAULT;
                failure->code = HRESULT_FROM_WIN32(error);
                failure->text = L"The home screen scheme " + newName + L" could not be written: " +
                                SystemErrorText(failure->code, error) +
                                L"; the home screen keeps " + current + L".";
            }
            return 0;
        }
        std::wstring reason;
        if (!HomeSchemeParses(newName, &reason)) {
            DeleteFileW(device::FilePath(newName).c_str());
            if (failure) {
                failure->code = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
                failure->text = L"The home screen scheme " + newName +
                                L" made from " + current + L" is no valid XML (" + reason +
                                L"); the home screen keeps " + current + L".";
            }
            return 0;
        }

        SchemeFilesBefore before{current, home.GetString(kOwnSchemeValue, L""),
                                 home.GetString(L"SchemeMovarinBack", L"")};
        RemovePluginEntries(buffer, length, kHiddenFromBackup);
        const bool backupWritten =
            WriteSchemeFile(device::FilePath(backup), record, buffer, length, remove);
        // The records of the backup, of the installer's own file and of the marked titles only
        // let a later install or removal tidy up: one that cannot be written leaves a file or
        // a mark behind, and the home screen shows the new scheme all the same.
        if (backupWritten) home.SetString(L"SchemeMovarinBack", backup.c_str());

        // The home screen shows the scheme "Scheme" names: while it still names the old one,
        // that one stays, and the new file goes again.
        if (const LONG status = home.SetString(L"Scheme", newName.c_str())) {
            DeleteFileW(device::FilePath(newName).c_str());
            if (failure) {
                failure->code = HRESULT_FROM_WIN32(status);
                failure->text = L"The home screen scheme " + newName +
                                L" could not be made the active one: " +
                                SystemErrorText(failure->code, static_cast<DWORD>(status)) +
                                L"; the home screen keeps " + current + L".";
            }
            return 0;
        }
        home.SetString(kOwnSchemeValue, newName.c_str());
        WriteMarkedTitles(home, marked);
        // The backup that could not be written leaves the earlier one recorded, and kept.
        if (!backupWritten) before.backup.clear();
        RetireSchemeFiles(before, newName, backupWritten ? backup : std::wstring());
        PostHomeSettingChange();
        return 1;
    } catch (...) {
        std::wstring reason;
        const HRESULT code = CaughtFailure(&reason);
        if (failure) {
            failure->code = code;
            failure->text = L"The home screen scheme could not be changed: " + reason + L".";
        }
        return 0;
    }
}

int IsInHomeScheme(HomeInstaller& record, int skipTest) {
    return ApplyHomeScheme(record, 1, 0, nullptr, skipTest) ? 0 : 1;
}

int RemoveFromHomeScheme(HomeInstaller& record, int wanted, SchemeFailure* failure) {
    SchemeFailure found;
    const int absent = ApplyHomeScheme(record, 1, 0, nullptr, 0, &found);
    if (FAILED(found.code)) {
        // No scheme at all names no panel; one that is there but cannot be read may.
        const HRESULT missing[] = {HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND),
                                   HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)};
        if (found.code == missing[0] || found.code == missing[1]) return 1;
        if (failure) *failure = found;
        return 0;
    }
    if ((wanted ? 1 : 0) == (absent ? 0 : 1)) return 1;
    SchemeFailure applied;
    if (ApplyHomeScheme(record, 0, wanted ? 0 : 1, nullptr, 0, &applied)) return 1;
    if (failure) {
        *failure = applied;
        if (SUCCEEDED(failure->code)) failure->code = E_FAIL;
    }
    return 0;
}

int IsCHomeActive(HomeInstaller& record) {
    try {
        if (GetPlatformType() & kPocketPC) {
            SettingsKey chome(record.ShortName().c_str(), L"Movarin");
            chome.CHome = 1;
            if (chome.GetDWORD(L"Enabled", 0) != 0) return 1;
            SettingsKey today(record.ShortName().c_str(), L"Movarin");
            today.TodayDefault = 1;
            return today.GetDWORD(L"Enabled", 0) != 0 ? 1 : 0;
        }
        SettingsKey chome(record.ShortName().c_str(), L"Movarin");
        chome.CHome = 1;
        if (chome.GetDWORD(L"Enabled", 0) == 1) return 1;
        // A scheme that cannot be read shows no sliding panel: the install then says why.
        HomeInstaller probe(kSlidingPanelProbe);
        SchemeFailure unread;
        const int absent = ApplyHomeScheme(probe, 1, 0, nullptr, 1, &unread);
        return absent == 0 && SUCCEEDED(unread.code) ? 1 : 0;
    } catch (...) {
        // Taken as the plain home: the scheme step that follows reads the home again and says
        // why when it cannot.
        return 0;
    }
}
