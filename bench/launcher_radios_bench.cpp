// What idle radio items cost the launcher panel on the home screen: the threads of the process
// and its wake-ups (context switches of all its threads, as the kernel counts them) over idle
// seconds of the host's refreshes, at 75 radio items against 3 (Bluetooth, WiFi and GSM in
// turn). Nothing changes on the radios meanwhile, so the goal is that neither figure grows with
// the items: each ratio to the figure at 3 items at most 1.5.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <set>
#include <string>

#include "bench_support.h"
#include "device/registry_places.h"
#include "launcher_home.h"
#include "launcher_test_items.h"
#include "panel_driver.h"
#include "registry_sandbox.h"
#include "thread_census.h"

namespace {

constexpr int kFew = 3;
constexpr int kMany = 75;
constexpr DWORD kSettleMs = 5000;
constexpr DWORD kMeasuredMs = 6000;
constexpr double kMostRatio = 1.5;

// The unix process of this program, whose threads the kernel lists under /proc, reached
// through the drive that maps the root. Not /proc/self: Wine's server opens the files for its
// clients, so "self" there is the server. The process is the one of this prefix (every run has
// a prefix of its own) whose command line names this program.
std::wstring UnixTasks() {
    wchar_t prefix[MAX_PATH] = {};
    wchar_t module[MAX_PATH] = {};
    if (!GetEnvironmentVariableW(L"WINEPREFIX", prefix, MAX_PATH) ||
        !GetModuleFileNameW(nullptr, module, MAX_PATH))
        return {};
    char wanted[MAX_PATH * 3] = {};
    char program[MAX_PATH * 3] = {};
    const wchar_t* name = wcsrchr(module, L'\\');
    WideCharToMultiByte(CP_UTF8, 0, (std::wstring(L"WINEPREFIX=") + prefix).c_str(), -1, wanted,
                        sizeof(wanted), nullptr, nullptr);
    WideCharToMultiByte(CP_UTF8, 0, name ? name + 1 : module, -1, program, sizeof(program),
                        nullptr, nullptr);
    // A file of /proc as one run of bytes; its fields are separated by NULs.
    auto readAll = [](const std::wstring& path) {
        std::string bytes;
        if (FILE* file = _wfopen(path.c_str(), L"rb")) {
            char chunk[4096];
            size_t got = 0;
            while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) bytes.append(chunk, got);
            std::fclose(file);
        }
        return bytes;
    };
    auto holds = [](const std::string& fields, const char* field, bool whole) {
        for (size_t at = 0; at < fields.size(); at = fields.find('\0', at) + 1) {
            const std::string one = fields.substr(at, fields.find('\0', at) - at);
            if (whole ? one == field : one.find(field) != std::string::npos) return true;
            if (fields.find('\0', at) == std::string::npos) break;
        }
        return false;
    };
    WIN32_FIND_DATAW found{};
    raii::UniqueFind find(FindFirstFileW(L"Z:\\proc\\*", &found));
    if (!find) return {};
    do {
        if (!iswdigit(found.cFileName[0])) continue;
        const std::wstring folder = std::wstring(L"Z:\\proc\\") + found.cFileName + L"\\";
        if (holds(readAll(folder + L"cmdline"), program, false) &&
            holds(readAll(folder + L"environ"), wanted, true))
            return folder + L"task\\";
    } while (FindNextFileW(find.get(), &found));
    return {};
}

// The process's context switches so far, summed over its threads from the kernel's counts;
// -1 when they cannot be read.
long long ContextSwitches() {
    const std::wstring tasks = UnixTasks();
    if (tasks.empty()) return -1;
    long long total = 0;
    int read = 0;
    WIN32_FIND_DATAW found{};
    raii::UniqueFind find(FindFirstFileW((tasks + L"*").c_str(), &found));
    if (!find) return -1;
    do {
        if (found.cFileName[0] == L'.') continue;
        FILE* file = _wfopen((tasks + found.cFileName + L"\\status").c_str(), L"r");
        if (!file) continue;  // a thread that ended meanwhile
        char line[256];
        long long count = 0;
        while (std::fgets(line, sizeof(line), file))
            if (std::sscanf(line, "voluntary_ctxt_switches: %lld", &count) == 1 ||
                std::sscanf(line, "nonvoluntary_ctxt_switches: %lld", &count) == 1)
                total += count;
        std::fclose(file);
        ++read;
    } while (FindNextFileW(find.get(), &found));
    return read ? total : -1;
}

struct Figures {
    size_t threads = 0;
    double wakeUps = 0;  // per second
    int timers = 0;
};

// The panel on the real clock: the host sends a timer event whenever the period the panel
// asked for last runs out, sleeping until then, and a paint after each that asks for one.
void HostFor(PanelDriver<MovarinLauncherHome, IMovarinLauncherHome>& panel, DWORD ms, int* timers) {
    const DWORD start = GetTickCount();
    DWORD due = start + 10;
    *timers = 0;
    for (;;) {
        const DWORD now = GetTickCount();
        if (now - start >= ms) return;
        const LONG wait = LONG(due - now);
        if (wait > 0) {
            Sleep(DWORD(wait) < ms - (now - start) ? DWORD(wait) : ms - (now - start));
            continue;
        }
        ++*timers;
        if (panel.Tick(0)) panel.Paint();
        due = GetTickCount() + (panel.LastTimer() ? panel.LastTimer() : 10);
    }
}

bool Measure(int count, Figures& figures) {
    WriteLauncherItems(count, WriteRadioItem);
    const std::set<DWORD> before = ThreadsOfThisProcess();
    PanelDriver<MovarinLauncherHome, IMovarinLauncherHome> panel(240, 320, PanelClock::Real);
    if (!panel.Ready()) return false;
    panel.Paint();
    int timers = 0;
    HostFor(panel, kSettleMs, &timers);
    const long long switchesBefore = ContextSwitches();
    HostFor(panel, kMeasuredMs, &figures.timers);
    const long long switches = ContextSwitches() - switchesBefore;
    if (switchesBefore < 0) return false;
    figures.threads = ThreadsSince(before).size();
    figures.wakeUps = double(switches) * 1000.0 / kMeasuredMs;
    return true;
}

}  // namespace

int main() {
    testreg::DeleteTree(HKEY_CURRENT_USER, kLauncherSettingsPath);
    SilenceLauncherFeedback();
    testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kHardwareStateKey, L"Bluetooth", 0x1);
    testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kPhoneStateKey, L"Status", 0x20);

    Figures few, many;
    if (!Measure(kFew, few) || !Measure(kMany, many)) {
        std::printf("the launcher panel could not be measured\n");
        return 1;
    }
    std::printf("Launcher panel with radio items, idle for %lu ms after %lu ms of settling, on "
                "the real clock:\n", kMeasuredMs, kSettleMs);
    for (const auto& [count, f] : {std::pair<int, const Figures&>{kFew, few}, {kMany, many}})
        std::printf("  %2d radio items: %zu threads of the panel, %.1f wake-ups a second in the "
                    "process, %d timer events\n", count, f.threads, f.wakeUps, f.timers);
    const double threadRatio = few.threads ? double(many.threads) / double(few.threads)
                                           : (many.threads ? 99.0 : 1.0);
    const double wakeRatio = few.wakeUps > 0 ? many.wakeUps / few.wakeUps : 99.0;
    const bool met = threadRatio <= kMostRatio && wakeRatio <= kMostRatio;
    std::printf("75 against 3 radio items: threads %.2fx, wake-ups %.2fx (goal at most %.1fx "
                "each): %s\n", threadRatio, wakeRatio, kMostRatio, Verdict(met));
    return 0;
}
