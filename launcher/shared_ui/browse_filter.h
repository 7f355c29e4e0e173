#pragma once
// The file browser's filters: which file names each one lets through, and the order and texts
// of the filter choice.
#include <windows.h>

enum BrowseFilter : int {
    kFilterAll = 1,
    kFilterPrograms = 2,
    kFilterDocuments = 3,
    kFilterProgramsAndDocs = 4,
    kFilterFolders = 5,  // the file list shows the sub-folders instead of files
    kFilterImages = 6,
};

struct BrowseFilterChoice {
    int filter;
    UINT stringId;  // the English text in the resources, translated when shown
};

// The entries of the filter choice, in the order they are added.
extern const BrowseFilterChoice kBrowseFilterChoices[6];

// Whether `name` passes `filter`: a case-sensitive search for the filter's extensions anywhere
// in the name ("a.exe.txt" is a program; "A.EXE" is nothing). Unknown filters pass nothing.
bool NamePassesFilter(int filter, const wchar_t* name);
