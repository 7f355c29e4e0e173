#include "recorded_titles.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "owners/raii.h"

namespace taskcache {

namespace {

struct Noted {
    DWORD pid;
    std::wstring title;
};

// The record grows to twice what the last sweep left (at least this many) before the windows
// that have gone are swept out.
constexpr size_t kLeastBeforeSweep = 64;

class TitleRecord {
public:
    bool Note(HWND window, DWORD pid, const std::wstring& title) {
        raii::Lock hold(lock_);
        auto found = noted_.find(window);
        if (found != noted_.end() && found->second.pid == pid && found->second.title == title)
            return false;
        noted_[window] = Noted{pid, title};
        if (noted_.size() >= sweepAt_) Sweep();
        return true;
    }

private:
    // A handle outlives its window and may come back for another program's.
    void Sweep() {
        for (auto it = noted_.begin(); it != noted_.end();) {
            DWORD owner = 0;
            const bool there = IsWindow(it->first) &&
                               GetWindowThreadProcessId(it->first, &owner) &&
                               owner == it->second.pid;
            it = there ? std::next(it) : noted_.erase(it);
        }
        sweepAt_ = std::max(kLeastBeforeSweep, 2 * noted_.size());
    }

    raii::CriticalSection lock_;
    std::unordered_map<HWND, Noted> noted_;
    size_t sweepAt_ = kLeastBeforeSweep;
};

}  // namespace

bool NoteWindowTitle(HWND window, DWORD pid, const std::wstring& title) {
    // Task objects are free-threaded; the record is the library's.
    static TitleRecord record;
    return record.Note(window, pid, title);
}

}  // namespace taskcache
