#pragma once
// The " Movarin" mark that installing a panel puts on the home scheme's titles, and taking it
// off again once no panel of the suite is left. Only the marks the installer added come off:
// a title that already ended in " Movarin" is the user's. The titles it marked are kept by
// their place among the scheme's titles (0 for the first "</title>") in the home key's value
// "SchemeMovarinTitles".
#include <string>
#include <vector>

class SettingsKey;

// True when the title that ends at `titleEnd` (the position of its "</title>") carries the mark.
bool TitleCarriesMark(const char* buffer, int titleEnd);

// The places of the titles without the mark: those that the next install marks.
std::vector<int> UnmarkedTitles(const char* buffer, int length);

// Takes the mark off the titles at `places` that still carry it; `length` shrinks.
void DropTitleMarks(char* buffer, int& length, const std::vector<int>& places);

// The places recorded in the home key; writing an empty list removes the value.
std::vector<int> ReadMarkedTitles(SettingsKey& home);
void WriteMarkedTitles(SettingsKey& home, const std::vector<int>& places);
