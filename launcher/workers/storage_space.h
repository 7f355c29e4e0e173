#pragma once
// Free and total space of the storage card and of the main storage, in megabytes.
#include <string>

// The first flash card that is a temporary folder with at least 63 MiB; `path` is its name
// (at most 260 characters). No such card: empty path, false.
bool FindStorageCard(std::wstring& path, int& freeMb, int& totalMb);
// The root's space; false when it cannot be read.
bool MainStorageSpace(int& freeMb, int& totalMb);
