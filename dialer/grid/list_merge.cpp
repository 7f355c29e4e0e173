#include "list_merge.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kValues = ContactEntry::kStoredValueCount;

int SameValues(const ContactEntry::StoredValues& a, const ContactEntry::StoredValues& b) {
    int same = 0;
    for (int i = 0; i < kValues; ++i) same += a[size_t(i)] == b[size_t(i)];
    return same;
}

// For each place read, the stored entry it is now, or -1. An entry stored unchanged is found
// first, nearest its old place (another process's moves shift it); then one of the same
// contact that still holds most of what it held, nearest its place among equals.
std::vector<int> FindReadEntries(const StoredList& read, const StoredList& stored) {
    const int reads = int(read.size()), stores = int(stored.size());
    std::vector<int> found(size_t(reads), -1);
    std::vector<bool> taken(size_t(stores), false);
    for (int p = 0; p < reads; ++p) {
        for (int d = 0; d < std::max(reads, stores) && found[size_t(p)] < 0; ++d) {
            for (int q : {p - d, p + d}) {
                if (q < 0 || q >= stores || taken[size_t(q)]) continue;
                if (stored[size_t(q)] != read[size_t(p)]) continue;
                found[size_t(p)] = q;
                taken[size_t(q)] = true;
                break;
            }
        }
    }
    // The contact alone is not enough: a contact may be listed twice.
    constexpr int kMostValues = kValues / 2 + 1;
    for (int p = 0; p < reads; ++p) {
        if (found[size_t(p)] >= 0) continue;
        int best = -1, bestSame = kMostValues - 1;
        for (int q = 0; q < stores; ++q) {
            if (taken[size_t(q)] || stored[size_t(q)][0] != read[size_t(p)][0]) continue;
            const int same = SameValues(stored[size_t(q)], read[size_t(p)]);
            if (same > bestSame ||
                (same == bestSame && best >= 0 && std::abs(q - p) < std::abs(best - p))) {
                best = q;
                bestSame = same;
            }
        }
        if (best >= 0) {
            found[size_t(p)] = best;
            taken[size_t(best)] = true;
        }
    }
    return found;
}

// The held entries that keep their order among themselves (a longest run of rising read
// places); the others are the ones the user moved.
std::vector<bool> UnmovedEntries(const std::vector<int>& places) {
    const int n = int(places.size());
    std::vector<int> tails, tailAt, before(size_t(n), -1);
    for (int i = 0; i < n; ++i) {
        if (places[size_t(i)] < 0) continue;
        const auto at = std::lower_bound(
            tails.begin(), tails.end(), places[size_t(i)],
            [&](int held, int place) { return places[size_t(held)] < place; });
        const size_t k = size_t(at - tails.begin());
        if (k > 0) before[size_t(i)] = tails[k - 1];
        if (at == tails.end()) tails.push_back(i);
        else *at = i;
    }
    std::vector<bool> unmoved(size_t(n), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = before[size_t(i)])
        unmoved[size_t(i)] = true;
    return unmoved;
}

}  // namespace

std::vector<MergedPlace> MergeLists(const StoredList& read, const StoredList& stored,
                                    const std::vector<int>& heldPlaces) {
    const std::vector<int> found = FindReadEntries(read, stored);
    const int held = int(heldPlaces.size());
    // Read places of held entries that are still stored; -1 for the others.
    std::vector<int> places(size_t(held), -1);
    std::vector<int> heldOfStored(stored.size(), -1);
    std::vector<bool> readOfStored(stored.size(), false);
    for (int p = 0; p < int(read.size()); ++p)
        if (found[size_t(p)] >= 0) readOfStored[size_t(found[size_t(p)])] = true;
    for (int h = 0; h < held; ++h) {
        const int p = heldPlaces[size_t(h)];
        if (p < 0 || p >= int(read.size()) || found[size_t(p)] < 0) continue;
        places[size_t(h)] = p;
        heldOfStored[size_t(found[size_t(p)])] = h;
    }
    const std::vector<bool> unmoved = UnmovedEntries(places);

    // The stored order, without what the user deleted and what the user moved.
    std::vector<MergedPlace> merged;
    std::vector<int> at(size_t(held), -1);
    for (int q = 0; q < int(stored.size()); ++q) {
        const int h = heldOfStored[size_t(q)];
        if (h < 0) {
            if (!readOfStored[size_t(q)]) merged.push_back(MergedPlace{-1, q});  // another's addition
            continue;
        }
        if (!unmoved[size_t(h)]) continue;
        at[size_t(h)] = int(merged.size());
        merged.push_back(MergedPlace{h, q});
    }
    // Moved and added entries each after the entry held before it.
    for (int h = 0; h < held; ++h) {
        const bool made = heldPlaces[size_t(h)] < 0;
        const bool moved = places[size_t(h)] >= 0 && !unmoved[size_t(h)];
        if (!made && !moved) continue;
        int position = 0;
        for (int before = h - 1; before >= 0; --before)
            if (at[size_t(before)] >= 0) {
                position = at[size_t(before)] + 1;
                break;
            }
        merged.insert(merged.begin() + position,
                      MergedPlace{h, made ? -1 : found[size_t(places[size_t(h)])]});
        for (int& place : at)
            if (place >= position) ++place;
        at[size_t(h)] = position;
    }
    return merged;
}
