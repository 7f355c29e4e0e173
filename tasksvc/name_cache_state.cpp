#include "name_cache_state.h"

#include <windows.h>

#include <unordered_set>
#include <utility>

#include "name_cache_seams.h"
#include "program_scan.h"
#include "owners/raii.h"
#include "owners/worker_thread.h"

namespace namecache {

namespace {

// Lives from library load to unload. A scan thread holds the library, so it never meets the
// state destroyed under it.
// A result this old is scanned again on a miss even when no folder's time says it changed.
constexpr DWORD kResultLifeMs = 60000;
// The folders' times are looked at no more often than this.
constexpr DWORD kFolderCheckMs = 1000;
// Programs known missing, at most: one for each program that ran without a shortcut or whose
// titles no shortcut names.
constexpr size_t kMaxMissing = 512;

struct SharedState {
    raii::CriticalSection lock;  // guards everything below except the flags
    NameCacheMaps maps;
    DWORD resultStarted = 0;     // tick count when the scan of `maps` started
    DWORD foldersChecked = 0;    // tick count of the last look at the folders' times
    // A folder was seen changed since `maps` was published, or the scan was stopped short.
    bool stale = false;
    std::unordered_set<std::wstring> missing;
    std::unordered_set<std::wstring> pending;  // for the scan that runs or has just ended
    std::wstring scanRoot = kProgramFolder;
    LONG scansStarted = 0;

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
    const DWORD started = GetTickCount();
    NameCacheMaps found;
    ScanForPrograms(root, 1, found, [&state] { return FlagSet(state.stop); });
    while (FlagSet(state.held) && !FlagSet(state.stop)) Sleep(5);
    {
        raii::Lock hold(state.lock);
        state.maps = std::move(found);
        state.resultStarted = started;
        state.foldersChecked = GetTickCount();
        state.stale = FlagSet(state.stop);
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
    InterlockedIncrement(&state.scansStarted);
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

std::wstring ProgramOfKey(const std::wstring& key) {
    const size_t exe = key.find(L".exe");
    return exe != std::wstring::npos && exe >= 1 ? key.substr(0, exe + 4) : key;
}

bool ScanResultCurrent() {
    if (!ScanEverFinished() || ScanInProgress()) return false;
    SharedState& state = State();
    raii::Lock hold(state.lock);
    const DWORD now = GetTickCount();
    if (!state.stale && now - state.foldersChecked >= kFolderCheckMs) {
        state.foldersChecked = now;
        if (FoldersChanged(state.maps.folders)) {
            state.stale = true;
            // A program may have come: what was missing is asked of the next scan.
            state.missing.clear();
        }
    }
    return !state.stale && now - state.resultStarted < kResultLifeMs;
}

void NoteMissing(const std::wstring& program) {
    SharedState& state = State();
    raii::Lock hold(state.lock);
    if (state.missing.size() >= kMaxMissing) state.missing.clear();
    state.missing.insert(program);
}

void PendForRescan(const std::wstring& program) {
    SharedState& state = State();
    raii::Lock hold(state.lock);
    state.pending.insert(program);
}

void SettlePendingNames() {
    SharedState& state = State();
    raii::Lock hold(state.lock);
    if (state.pending.empty()) return;
    if (state.missing.size() + state.pending.size() > kMaxMissing) state.missing.clear();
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

int ScansStartedForTests() { return InterlockedCompareExchange(&State().scansStarted, 0, 0); }

size_t MissingNamesForTests() {
    SharedState& state = State();
    raii::Lock hold(state.lock);
    return state.missing.size();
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
    state.scanRoot = kProgramFolder;
    state.resultStarted = state.foldersChecked = 0;
    state.stale = false;
    InterlockedExchange(&state.scansStarted, 0);
    InterlockedExchange(&state.stop, 0);
    InterlockedExchange(&state.finished, 0);
}

}  // namespace namecache
