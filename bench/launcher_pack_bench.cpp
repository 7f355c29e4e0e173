// What the launcher's image pack costs the home screen, side by side: the launcher panel with
// its 20 kinds of status items, drawn from the suite's std.tgl, and from a pack whose 42
// entries of 32 pixels are each a valid bitmap of 4096 x 4096 pixels and 32 bits (64 MB when
// inflated, some 64 KB stored). Each pack is drawn by a home screen of its own: this program
// started again, which loads the panel, paints it and plays its timer for ten seconds of a
// stepped clock, then reports the most memory its process held in its life and the processor
// it took. The packs take turns, three runs each; the medians are compared. Goal: with the
// large pack, memory and processor at most 1.5 times what the standard pack costs.
#include <windows.h>
#include <psapi.h>
#include <shellapi.h>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "child_process.h"
#include "launcher_home.h"
#include "launcher_test_items.h"
#include "owners/raii.h"
#include "panel_driver.h"
#include "zip_reader.h"

namespace {

constexpr int kRuns = 3;
constexpr int kLargeSide = 4096;
constexpr double kMostRatio = 1.5;
constexpr DWORD kPlayedMs = 10000;
constexpr DWORD kMostRunMs = 300000;
// The status kinds that draw a standard image: battery, memory, mail, calls, messages, the
// storage card, the task switch, brightness, ring mode, the volume, the rotations, reset, power
// off, Bluetooth, WiFi, the main storage and GSM.
constexpr DWORD kStatusKinds[] = {2,  13, 14, 16, 17, 18, 22, 23, 24, 25,
                                  26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
constexpr wchar_t kInstallKey[] = L"Software\\MovarinLauncher\\Launcher";

// The child: the home screen with the pack of `folder`; prints its most memory and processor.
int DrawHomeScreen(const std::wstring& folder) {
    raii::ComInit com(COINIT_APARTMENTTHREADED);
    testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"InstallFolder", folder);
    {
        PanelDriver<MovarinLauncherHome, IMovarinLauncherHome> panel(240, 320);
        if (!panel.Ready()) return 1;
        panel.Paint();
        panel.Tick(10);
        panel.Paint();
        panel.Host(kPlayedMs);
    }
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)) ||
        !GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 1;
    const auto ms = [](const FILETIME& t) {
        return double(ULARGE_INTEGER{{t.dwLowDateTime, t.dwHighDateTime}}.QuadPart) / 10000.0;
    };
    std::printf("%zu %.1f\n", size_t(counters.PeakWorkingSetSize), ms(kernel) + ms(user));
    return 0;
}

// The 32-pixel entries of the pack at `path`.
std::vector<std::string> SlotEntries(const std::wstring& path) {
    std::vector<std::string> names;
    UniqueZipArchive archive(OpenArchive(path.c_str()));
    ZipItemInfo info{};
    if (!archive || GetItemInfo(archive.get(), -1, &info) != ZipOk) return names;
    const int count = info.index;
    for (int i = 0; i < count; ++i) {
        if (GetItemInfo(archive.get(), i, &info) != ZipOk) continue;
        const std::wstring name = info.name;
        if (name.find(L"_32_") != std::wstring::npos) names.emplace_back(name.begin(), name.end());
    }
    return names;
}

// A BMP file of side x side pixels of 32 bits in one colour, deflated as a ZIP entry stores
// it; its CRC and size. Made a row at a time: the file itself is never held.
struct Deflated {
    std::vector<BYTE> data;
    uLong crc = 0;
    uLong size = 0;
};
bool DeflateLargeBitmap(int side, Deflated& out) {
    std::vector<BYTE> header(54, 0);
    const auto put32 = [&header](size_t at, DWORD value) {
        for (int i = 0; i < 4; ++i) header[at + i] = BYTE(value >> (8 * i));
    };
    const DWORD pixels = DWORD(side) * DWORD(side) * 4;
    header[0] = 'B';
    header[1] = 'M';
    put32(2, 54 + pixels);
    put32(10, 54);
    put32(14, 40);
    put32(18, DWORD(side));
    put32(22, DWORD(side));
    header[26] = 1;
    header[28] = 32;
    std::vector<BYTE> row(size_t(side) * 4);
    for (size_t i = 0; i < row.size(); i += 4) {
        row[i] = 0xC0;
        row[i + 1] = 0x80;
        row[i + 2] = 0x30;
        row[i + 3] = 0xFF;
    }
    z_stream stream = {};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    std::vector<BYTE> chunk(64 * 1024);
    bool ok = true;
    const auto feed = [&](const std::vector<BYTE>& bytes, int flush) {
        out.crc = crc32(out.crc, bytes.data(), uInt(bytes.size()));
        out.size += uLong(bytes.size());
        stream.next_in = const_cast<Bytef*>(bytes.data());
        stream.avail_in = uInt(bytes.size());
        do {
            stream.next_out = chunk.data();
            stream.avail_out = uInt(chunk.size());
            const int result = deflate(&stream, flush);
            ok = ok && result != Z_STREAM_ERROR;
            out.data.insert(out.data.end(), chunk.data(),
                            chunk.data() + (chunk.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    };
    feed(header, Z_NO_FLUSH);
    for (int y = 0; y < side; ++y) feed(row, y + 1 == side ? Z_FINISH : Z_NO_FLUSH);
    deflateEnd(&stream);
    return ok;
}

// A ZIP pack at `path` whose entries `names` all hold `entry`, stored as deflated.
bool WriteLargePack(const std::wstring& path, const std::vector<std::string>& names,
                    const Deflated& entry) {
    const std::string narrow(path.begin(), path.end());
    zipFile zip = zipOpen64(narrow.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const std::string& name : names) {
        zip_fileinfo info = {};
        ok = ok &&
             zipOpenNewFileInZip2(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  Z_DEFLATED, Z_BEST_COMPRESSION, 1) == ZIP_OK &&
             zipWriteInFileInZip(zip, entry.data.data(), unsigned(entry.data.size())) == ZIP_OK &&
             zipCloseFileInZipRaw(zip, entry.size, entry.crc) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

struct Run {
    double memoryMb = 0;
    double processorMs = 0;
};

bool DrawnBy(const std::wstring& folder, Run& run) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const ChildRun child = RunChild(self, L"--draw \"" + folder + L"\"", kMostRunMs);
    // Its report is its last line.
    const size_t last = child.output.find_last_of('\n', child.output.size() - 2);
    const std::string report = child.output.substr(last == std::string::npos ? 0 : last + 1);
    size_t peak = 0;
    double ms = 0;
    if (child.exitCode != 0 || child.output.size() < 2 ||
        std::sscanf(report.c_str(), "%zu %lf", &peak, &ms) != 2)
        return false;
    run.memoryMb = double(peak) / (1024 * 1024);
    run.processorMs = ms;
    return true;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv && argc == 3 && std::wstring(argv[1]) == L"--draw") return DrawHomeScreen(argv[2]);
    if (argv) LocalFree(argv);

    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring beside = self;
    beside.erase(beside.find_last_of(L'\\') + 1);
    const std::wstring standard = beside + L"bench_images";
    const std::wstring large = L"C:\\large_pack";
    CreateDirectoryW(large.c_str(), nullptr);
    const std::vector<std::string> names = SlotEntries(standard + L"\\std.tgl");
    Deflated entry;
    if (names.empty() || !DeflateLargeBitmap(kLargeSide, entry) ||
        !WriteLargePack(large + L"\\std.tgl", names, entry)) {
        std::printf("launcher image pack: not measured, the packs could not be made\n");
        return 1;
    }

    testreg::DeleteTree(HKEY_CURRENT_USER, kLauncherSettingsPath);
    SilenceLauncherFeedback();
    SetLauncherOption(L"Lines", 0);
    SetLauncherOption(L"row1-IconSize", 32);
    WriteLauncherItems(int(std::size(kStatusKinds)), [](const std::wstring& key, int i) {
        testreg::WriteDword(HKEY_CURRENT_USER, key.c_str(), L"type", kStatusKinds[i]);
        testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"title",
                             L"Status " + std::to_wstring(i));
    });

    std::vector<double> standardMb, standardMs, largeMb, largeMs;
    for (int i = 0; i < kRuns; ++i) {
        Run a, b;
        if (!DrawnBy(standard, a) || !DrawnBy(large, b)) {
            std::printf("launcher image pack: not measured, a home screen did not report\n");
            return 1;
        }
        standardMb.push_back(a.memoryMb);
        standardMs.push_back(a.processorMs);
        largeMb.push_back(b.memoryMb);
        largeMs.push_back(b.processorMs);
    }
    const double memoryRatio = Median(largeMb) / Median(standardMb);
    const double processorRatio = Median(largeMs) / Median(standardMs);
    std::printf("The launcher's image pack on the home screen: %zu status items of 32-pixel "
                "images, each pack\ndrawn by a home screen of its own for %lu s (stepped), "
                "the median of %d runs:\n"
                "pack                                              most memory    processor\n"
                "std.tgl of the suite (%zu entries of 32 px)          %7.1f MB   %7.0f ms\n"
                "%zu entries of %d x %d px (%lu KB stored)   %7.1f MB   %7.0f ms\n",
                std::size(kStatusKinds), kPlayedMs / 1000, kRuns, names.size(),
                Median(standardMb), Median(standardMs), names.size(), kLargeSide, kLargeSide,
                static_cast<unsigned long>(entry.data.size() / 1024), Median(largeMb),
                Median(largeMs));
    std::printf("large pack: memory %.2f, processor %.2f standard packs (goal at most %.1f "
                "each): %s\n",
                memoryRatio, processorRatio, kMostRatio,
                Verdict(memoryRatio <= kMostRatio && processorRatio <= kMostRatio));
    return 0;
}
