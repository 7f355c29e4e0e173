#pragma once
// How a list that this process read and then changed goes onto the list stored now, which
// another process may have saved meanwhile: each entry read is found again among the stored
// ones by what it held when read, the user's deletions, moves and additions are applied, and
// every other entry stays as stored, where it is stored.
#include <vector>

#include "contact_entry.h"

using StoredList = std::vector<ContactEntry::StoredValues>;

// One place of the merged list: an entry held here (`held`, an index into the held list) and
// the stored entry it is (`stored`, an index into the stored list); -1 where there is none (an
// entry the user added; one another process added).
struct MergedPlace {
    int held = -1;
    int stored = -1;
};

// `read`: the list as it was read (or last stored) here, by place. `stored`: the list stored
// now. `heldPlaces`: for each entry held, in the order held, the place in `read` it was read
// from (-1 for one made here). An entry read and no longer held is one the user deleted; an
// entry held and no longer stored is one another process deleted, which stays deleted.
std::vector<MergedPlace> MergeLists(const StoredList& read, const StoredList& stored,
                                    const std::vector<int>& heldPlaces);
