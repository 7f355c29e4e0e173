#pragma once
// Lists of a key's value or subkey names read while other programs may add and delete them.
// The registry hands names out by position, and every name added or deleted moves the
// positions after it: a list read position by position meanwhile shows one name twice and
// leaves another out. A change watch notices that positions may have moved; ReadKeyNames
// reads a list that holds each name once and leaves out none that stood all the while.
#include <windows.h>

#include <string>
#include <vector>

#include "owners/raii.h"

// Notices any change of a key's values or subkeys from the moment it is armed. It watches a
// handle of its own on the key, so that the caller's handle keeps its own watches.
class KeyChangeWatch {
public:
    // Starts (or starts again) watching `key`; ERROR_SUCCESS, or the registry's error when
    // the key cannot be watched.
    LONG Arm(HKEY key);
    // True once anything changed since the last Arm that succeeded.
    bool Changed() const;

private:
    raii::UniqueHKey key_;
    raii::UniqueHandle event_;
};

enum class KeyNames { Values, Subkeys };

// Every value name (or subkey name) of `key`, each once, in the registry's order; a name that
// stood from the first call to the last is never left out, while one added or deleted
// meanwhile may or may not be listed. ERROR_SUCCESS, or the registry's error with `names`
// empty.
LONG ReadKeyNames(HKEY key, KeyNames kind, std::vector<std::wstring>* names);
