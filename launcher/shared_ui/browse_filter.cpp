/*
 * Decides which file names each browser filter lets through, by a case-sensitive search for
 * extensions anywhere in the name. It also lists the filter choices with their resource string
 * ids, in the order the choice shows them.
 */
#include "browse_filter.h"

#include <cwchar>

#include "dialog_ids.h"

// The choice follows this array's order, not the enum values: Documents (3) comes before Programs
// (2).
const BrowseFilterChoice kBrowseFilterChoices[6] = {
    {kFilterAll, IDS_FILTER_ALL},
    {kFilterDocuments, IDS_FILTER_DOCUMENTS},
    {kFilterPrograms, IDS_FILTER_PROGRAMS},
    {kFilterProgramsAndDocs, IDS_FILTER_PROGRAMS_AND_DOCS},
    {kFilterImages, IDS_FILTER_IMAGES},
    {kFilterFolders, IDS_FILTER_FOLDERS},
};

namespace {

// True as soon as any part occurs anywhere in `name`; wcsstr also matches in mid-name, so
// "x.exe.bak" counts as a program.
template <size_t N>
bool ContainsAny(const wchar_t* name, const wchar_t* const (&parts)[N]) {
    for (const wchar_t* part : parts)
        if (wcsstr(name, part)) return true;
    return false;
}

bool IsImage(const wchar_t* name) {
    static const wchar_t* const kImages[] = {L".jpg", L".gif", L".png", L".bmp", L".ico"};
    return ContainsAny(name, kImages);
}

bool IsProgram(const wchar_t* name) {
    static const wchar_t* const kPrograms[] = {L".exe", L".lnk"};
    return ContainsAny(name, kPrograms);
}

// Pictures count as documents too.
bool IsDocument(const wchar_t* name) {
    static const wchar_t* const kDocuments[] = {L".htm", L".pdf", L".txt", L".doc",
                                                L".wma", L".mp3", L".wav", L".xls"};
    // So a picture such as "a.png" passes the Documents filter as well as Images.
    return ContainsAny(name, kDocuments) || IsImage(name);
}

}  // namespace

bool NamePassesFilter(int filter, const wchar_t* name) {
    // A null name passes no filter, not even All.
    if (!name) return false;
    switch (filter) {
    // Folders lets every name through, like All.
    case kFilterAll:
    case kFilterFolders:
        return true;
    case kFilterDocuments:
        return IsDocument(name);
    case kFilterPrograms:
        return IsProgram(name);
    case kFilterProgramsAndDocs:
        // Programs and pictures: the documents of the other filter are not among them.
        return IsImage(name) || IsProgram(name);
    case kFilterImages:
        return IsImage(name);
    default:
        return false;
    }
}
