#include "name_cache_state.h"

#include <windows.h>

#include <unordered_set>
#include <utility>

#include "name_cache_seams.h"
#include "program_scan.h"
#include "raii.h"
#include "worker_thread.h"

namespace namecache {

namespace {

// Lives from library load to unload. A scan thread holds the library, so it never meets the
// state destroyed under it.
struct SharedState {
    raii::CriticalSection lock;  // guards everything below except the flags
    NameCacheMaps maps;
    std::unordered_set<std::wstring> missing;
    std::unordered_set<std::wstring> pending;  // for the scan that runs or has just ended
    std::unordered_set<std::wstring> asked;    // answered while a scan ran, not yet pending
    std::wstring scanRoot = kProgramFolder;

    volatile LONG inProgress = 0;
    volatile LONG stop = 0;
    volatile LONG finished = 0;
    volatile LONG held = 0;  // tests only: the scan keeps running until released
};

SharedState& State() {
    static SharedState state;
    return state;
}

bool FlagSet(volatile LONG& flag) { return InterlockedCompareExchange(&flag, 0, 0) != 0; }

void RunScan(const std::wstring& root) {
    SharedState& state = State();
    // The phone is busy starting the program whose question started the scan.
    Sleep(100);
    NameCacheMaps found;
    ScanForPrograms(root, 1, found, [&state] { return FlagSet(state.stop); });
    while (FlagSet(state.held) && !FlagSet(state.stop)) Sleep(5);
    {
        raii::Lock hold(state.lock);
        state.maps = std::move(found);
    }
    InterlockedExchange(&state.finished, 1);
    InterlockedExchange(&state.inProgress, 0);
}

}  // namespace

void StartNameScan() {
    SharedState& state = State();
    InterlockedExchange(&state.stop, 0);
    if (InterlockedCompareExchange(&state.inProgress, 1, 0) != 0) return;
    std::wstring root;
    {
        raii::Lock hold(state.lock);
        root = state.scanRoot;
    }
    raii::UniqueHandle thread = worker::CreateSuspended(0, [root] { RunScan(root); });
    if (!thread) {
        InterlockedExchange(&state.inProgress, 0);
        return;
    }
    // Nobody keeps the thread's handle: "in progress" is the flag, not the handle.
    ResumeThread(thread.get());
}

void RequestScanStop() { InterlockedExchange(&State().stop, 1); }

bool ScanInProgress() { return FlagSet(State().inProgress); }

bool ScanEverFinished() { return FlagSet(State().finished); }

Kind FindIconPath(const std::wstring& key, std::wstring* path) {
    SharedState& state = State();
    raii::Lock hold(state.lock);
    auto shortcut = state.maps.shortcuts.find(key);
    if (shortcut != state.maps.shortcuts.end()) {
        *path = shortcut->second;
        return kShortcut;
    }
    auto program = state.maps.programs.find(key);
    if (program != state.maps.programs.end()) {
        *path = program->second;
        return kProgramFile;
    }
    return kNotFound;
}

bool FindTitle(const std::wstring& exeName, std::wstring* title) {
    SharedState& state = State();
    raii::Lock hold(state.lock);
    auto found = state.maps.titles.find(exeName);
    if (found == state.maps.titles.end()) return false;
    *title = found->second;
    return true;
}

void NoteAskedDuringScan(const std::wstring& key) {
    if (key.empty()) return;
    SharedState& state = State();
    raii::Lock hold(state.lock);
    if (!state.pending.count(key)) state.asked.insert(key);
}

void PendForRescan(const std::wstring& key) {
    SharedState& state = State();
    raii::Lock hold(state.lock);
    state.pending.insert(key);
    for (const std::wstring& name : state.asked) {
        if (state.maps.shortcuts.count(name) || state.maps.programs.count(name) ||
            state.missing.count(name))
            continue;
        state.pending.insert(name);
    }
    state.asked.clear();
}

void SettlePendingNames() {
    SharedState& state = State();
    raii::Lock hold(state.lock);
    state.missing.insert(state.pending.begin(), state.pending.end());
    state.pending.clear();
}

bool IsKnownMissing(const std::wstring& key) {
    SharedState& state = State();
    raii::Lock hold(state.lock);
    return state.missing.count(key) != 0;
}

void SetScanRootForTests(const std::wstring& deviceFolder) {
    SharedState& state = State();
    raii::Lock hold(state.lock);
    state.scanRoot = deviceFolder.empty() ? std::wstring(kProgramFolder) : deviceFolder;
}

void HoldScanForTests(bool hold) { InterlockedExchange(&State().held, hold ? 1 : 0); }

void ResetNameCacheForTests() {
    SharedState& state = State();
    HoldScanForTests(false);
    RequestScanStop();
    while (ScanInProgress()) Sleep(5);
    raii::Lock hold(state.lock);
    state.maps = NameCacheMaps();
    state.missing.clear();
    state.pending.clear();
    state.asked.clear();
    state.scanRoot = kProgramFolder;
    InterlockedExchange(&state.stop, 0);
    InterlockedExchange(&state.finished, 0);
}

}  // namespace namecache
