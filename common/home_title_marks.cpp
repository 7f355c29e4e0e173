/*
 * Finds and strips the " Movarin" title mark in a scheme's raw bytes, and keeps in the home key
 * which titles the installer marked. Titles are found by scanning for each "</title>" from the end
 * of the previous one. A title's place is its index in that scan, and scanning stops at
 * kMaxTitles. UnmarkedTitles gives the places that the next install marks. WriteMarkedTitles and
 * ReadMarkedTitles store that list as comma-separated numbers. DropTitleMarks later uses it so
 * that only those marks come off.
 */
#include "home_title_marks.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "byte_buffer.h"
#include "settings_key.h"

namespace {

constexpr char kTitleEnd[] = "</title>";
constexpr char kTitleMark[] = " Movarin";
constexpr wchar_t kMarkedTitlesValue[] = L"SchemeMovarinTitles";
// The install marks at most this many titles, so no more are looked at.
constexpr int kMaxTitles = 200;

const int kTitleEndLength = static_cast<int>(strlen(kTitleEnd));
const int kTitleMarkLength = static_cast<int>(strlen(kTitleMark));

}  // namespace

// The mark must sit directly before "</title>". The length check keeps memcmp from reading before
// the buffer when a title is shorter than the mark.
bool TitleCarriesMark(const char* buffer, int titleEnd) {
    return titleEnd >= kTitleMarkLength &&
           memcmp(buffer + titleEnd - kTitleMarkLength, kTitleMark, kTitleMarkLength) == 0;
}

std::vector<int> UnmarkedTitles(const char* buffer, int length) {
    std::vector<int> places;
    int pos = 0;
    for (int place = 0; place < kMaxTitles; ++place) {
        const int end = BufferFind(buffer, length, pos, kTitleEnd);
        if (end < 0) break;
        if (!TitleCarriesMark(buffer, end)) places.push_back(place);
        pos = end + kTitleEndLength;
    }
    return places;
}

void DropTitleMarks(char* buffer, int& length, const std::vector<int>& places) {
    int pos = 0;
    for (int place = 0; place < kMaxTitles; ++place) {
        const int end = BufferFind(buffer, length, pos, kTitleEnd);
        if (end < 0) break;
        const bool ours = std::find(places.begin(), places.end(), place) != places.end();
        if (ours && TitleCarriesMark(buffer, end)) {
            // Removing the mark moves "</title>" back to end - kTitleMarkLength, so the scan
            // resumes just past it. For example, with end 50 and mark length 8 the next search
            // starts at 50. Places keep their numbers because no title is removed.
            BufferRemove(buffer, length, end - kTitleMarkLength, end);
            pos = end - kTitleMarkLength + kTitleEndLength;
        } else {
            pos = end + kTitleEndLength;
        }
    }
}

std::vector<int> ReadMarkedTitles(SettingsKey& home) {
    std::vector<int> places;
    const std::wstring text = home.GetString(kMarkedTitlesValue, L"");
    for (size_t at = 0; at < text.size();) {
        size_t used = 0;
        int place = -1;
        try {
            // Each call reads one number from `at` and reports in `used` how many characters it
            // took. For example, "3,17" gives 3 (used 1), the comma is skipped, then 17.
            place = std::stoi(text.substr(at), &used);
        } catch (...) {
            break;  // not a list this code wrote: no title is known to be ours
        }
        // A number outside 0..kMaxTitles-1 is dropped, but reading goes on.
        if (place >= 0 && place < kMaxTitles) places.push_back(place);
        at += used;
        // Anything but a comma after a number ends the list, so trailing text is ignored.
        if (at < text.size() && text[at] == L',') ++at;
        else break;
    }
    return places;
}

void WriteMarkedTitles(SettingsKey& home, const std::vector<int>& places) {
    if (places.empty()) {
        // An empty list deletes the value rather than storing an empty string. If the key does not
        // open, nothing is removed.
        if (HKEY key = home.OpenForReading()) RegDeleteValueW(key, kMarkedTitlesValue);
        return;
    }
    std::wstring text;
    for (int place : places) {
        if (!text.empty()) text += L',';
        text += std::to_wstring(place);
    }
    home.SetString(kMarkedTitlesValue, text.c_str());
}
