#include "registry/registry_names.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "text/text_case.h"

namespace {

// Room for the longest value name the registry takes (16383 characters) and its NUL.
constexpr DWORD kNameChars = 16384;
// Names read between two looks at the watch at most: a look costs as much as a name. A chunk
// that a change met is read again in halves, so that a list changed more often than a chunk
// takes is still read through.
constexpr DWORD kLongestChunk = 64;

LONG NameAt(HKEY key, KeyNames kind, DWORD index, std::vector<wchar_t>& buffer,
            std::wstring* name) {
    DWORD chars = static_cast<DWORD>(buffer.size());
    const LONG status =
        kind == KeyNames::Values
            ? RegEnumValueW(key, index, buffer.data(), &chars, nullptr, nullptr, nullptr, nullptr)
            : RegEnumKeyExW(key, index, buffer.data(), &chars, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_SUCCESS) name->assign(buffer.data(), chars);
    return status;
}

// The names known to stand before the next position to read, in the registry's order (lower
// case, as the registry compares them). Adding or deleting a name never changes the order of
// the others, so after a change every name that stood all the while and was not read yet still
// stands after the last of them that is left.
class Trail {
public:
    void Add(const std::wstring& lower) {
        at_.emplace(lower, names_.size());
        names_.push_back(lower);
    }
    // Its place in the trail; -1 when it is not there.
    int Find(const std::wstring& lower) const {
        const auto found = at_.find(lower);
        return found == at_.end() ? -1 : static_cast<int>(found->second);
    }
    // Keeps the names up to and including place `last` (-1: none).
    void KeepThrough(int last) {
        while (static_cast<int>(names_.size()) > last + 1) {
            at_.erase(names_.back());
            names_.pop_back();
        }
    }

private:
    std::vector<std::wstring> names_;
    std::unordered_map<std::wstring, size_t> at_;
};

// After a change: the position right after the last name of the trail that still stands, read
// back from `next`; 0 when none does. ERROR_SUCCESS or the registry's error.
LONG Resume(HKEY key, KeyNames kind, KeyChangeWatch& watch, Trail& trail, DWORD* next,
            std::vector<wchar_t>& buffer) {
    for (;;) {
        LONG status = watch.Arm(key);
        if (status != ERROR_SUCCESS) return status;
        bool moved = false;
        for (DWORD back = *next; back > 0 && !moved; --back) {
            std::wstring name;
            status = NameAt(key, kind, back - 1, buffer, &name);
            if (watch.Changed()) {
                moved = true;  // the positions moved again: look again from the start
                break;
            }
            if (status == ERROR_NO_MORE_ITEMS) continue;  // fewer names than before
            if (status != ERROR_SUCCESS) return status;
            const int place = trail.Find(LowerCase(name));
            if (place < 0) continue;  // added meanwhile, or not read yet
            trail.KeepThrough(place);
            *next = back;
            return ERROR_SUCCESS;
        }
        if (!moved) {
            trail.KeepThrough(-1);
            *next = 0;
            return ERROR_SUCCESS;
        }
    }
}

}  // namespace

LONG KeyChangeWatch::Arm(HKEY key) {
    if (!key_) {
        HKEY own = nullptr;
        const LONG opened = RegOpenKeyExW(key, nullptr, 0, KEY_NOTIFY, &own);
        if (opened != ERROR_SUCCESS) return opened;
        key_.reset(own);
    }
    if (!event_) {
        event_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        if (!event_) return static_cast<LONG>(GetLastError());
    }
    ResetEvent(event_.get());
    return RegNotifyChangeKeyValue(key_.get(), FALSE,
                                   REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET,
                                   event_.get(), TRUE);
}

bool KeyChangeWatch::Changed() const {
    return event_ && WaitForSingleObject(event_.get(), 0) == WAIT_OBJECT_0;
}

LONG ReadKeyNames(HKEY key, KeyNames kind, std::vector<std::wstring>* names) {
    names->clear();
    KeyChangeWatch watch;
    LONG status = watch.Arm(key);
    if (status != ERROR_SUCCESS) return status;
    std::vector<wchar_t> buffer(kNameChars);
    std::unordered_set<std::wstring> listed;  // lower case
    Trail trail;
    DWORD next = 0;
    std::vector<std::wstring> chunk;
    DWORD chunkSize = kLongestChunk;
    for (;;) {
        // A chunk counts only when nothing changed while it was read.
        chunk.clear();
        bool ended = false;
        for (DWORD i = 0; i < chunkSize; ++i) {
            std::wstring name;
            status = NameAt(key, kind, next + i, buffer, &name);
            if (status != ERROR_SUCCESS) {
                ended = true;
                break;
            }
            chunk.push_back(std::move(name));
        }
        if (watch.Changed()) {
            chunkSize = std::max<DWORD>(1, chunkSize / 2);
            status = Resume(key, kind, watch, trail, &next, buffer);
            if (status != ERROR_SUCCESS) break;
            continue;
        }
        chunkSize = std::min(kLongestChunk, chunkSize * 2);
        for (std::wstring& name : chunk) {
            std::wstring lower = LowerCase(name);
            trail.Add(lower);
            if (listed.insert(std::move(lower)).second) names->push_back(std::move(name));
        }
        next += static_cast<DWORD>(chunk.size());
        if (!ended) continue;
        if (status == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
        break;
    }
    names->clear();
    return status;
}
