/*
 * Finds and runs the host programs beside the test binary, decodes the PNG they write, and sets or
 * reads the registry values that the hosts and the test plug-in share. RunProgram returns a
 * child's exit code and printed output. ReadPng checks every chunk's CRC, inflates the joined IDAT
 * data with zlib, and undoes each row's filter into 0xRRGGBB pixels, which PixelAt turns back into
 * COLORREF. The registry helpers set the phone's screen and density, register the test classes,
 * and read or delete the log the plug-in keeps.
 */
#include "host_test_support.h"

#include "test_plugin/test_plugin_ids.h"

#include <child_process.h>
#include <owners/raii.h>
#include <registry_sandbox.h>
#include <zlib.h>

#include <vector>

namespace hosttest {

// The trailing separator is kept so that a program name can be appended directly.
std::wstring BinDir() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir = path;
    return dir.substr(0, dir.find_last_of(L"\\/") + 1);
}

// Any old file is deleted first, so a picture left by an earlier run cannot pass for this run's
// output; a failed delete is ignored.
std::wstring TempPath(const wchar_t* name) {
    wchar_t dir[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, dir);
    std::wstring path = std::wstring(dir) + name;
    DeleteFileW(path.c_str());
    return path;
}

DWORD RunProgram(const wchar_t* program, const std::wstring& arguments, std::string* output) {
    const ChildRun run = RunChild(BinDir() + program, arguments, 20000);
    if (output) *output = run.output;
    return run.exitCode;
}

namespace {

// PNG stores lengths, sizes and CRCs most significant byte first: bytes 00 00 00 0D read as 13.
uint32_t BigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Returns whichever of a, b, c lies nearest to a + b - c, with ties going to a, then b. For
// example, a=10, b=20, c=15 gives p=15, pa=5, pb=5, pc=0, so the result is c.
int Paeth(int a, int b, int c) {
    int p = a + b - c, pa = abs(p - a), pb = abs(p - b), pc = abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

bool ReadPng(const std::wstring& path, PixelBuffer* image) {
    raii::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return false;
    std::vector<unsigned char> data(GetFileSize(file.get(), nullptr));
    DWORD read = 0;
    if (data.size() < 8 || !ReadFile(file.get(), data.data(), static_cast<DWORD>(data.size()), &read, nullptr) ||
        read != data.size() || memcmp(data.data(), "\x89PNG\r\n\x1a\n", 8) != 0)
        return false;
    uint32_t width = 0, height = 0;
    std::vector<unsigned char> packed;
    // Each chunk is a 4-byte length, a 4-byte type, the body and a 4-byte CRC, so it takes 12
    // bytes beyond its body. A body running past the end of the file fails the read.
    for (size_t at = 8; at + 12 <= data.size();) {
        uint32_t length = BigEndian(&data[at]);
        if (at + 12 + length > data.size()) return false;
        const unsigned char* type = &data[at + 4];
        const unsigned char* body = &data[at + 8];
        // The CRC covers the type and the body, 4 + length bytes.
        uLong crc = crc32(crc32(0L, Z_NULL, 0), type, 4 + length);
        if (crc != BigEndian(body + length)) return false;
        if (memcmp(type, "IHDR", 4) == 0) {
            // Only a 13-byte header with bit depth 8, colour type 2 (RGB) and no interlace is
            // accepted. A file without an IHDR chunk leaves width at 0 and fails below.
            if (length != 13 || body[8] != 8 || body[9] != 2 || body[12] != 0) return false;
            width = BigEndian(body);
            height = BigEndian(body + 4);
        } else if (memcmp(type, "IDAT", 4) == 0) {
            // The image data may be split over several IDAT chunks; they are joined in order
            // before inflating.
            packed.insert(packed.end(), body, body + length);
        }
        at += 12 + length;
    }
    if (width == 0 || height == 0 || width > 4096 || height > 4096) return false;
    const size_t stride = size_t(width) * 3;
    // Each row is one filter byte plus 3 bytes per pixel: 240 wide gives 721 bytes, and 320 rows
    // give 230720.
    std::vector<unsigned char> raw((stride + 1) * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // The inflated data must fill `raw` exactly; short data fails the read instead of leaving rows
    // at zero.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size())
        return false;
    // `previous` starts at zeros, which stand for the row above the first.
    std::vector<unsigned char> previous(stride, 0), row(stride);
    image->width = static_cast<int>(width);
    image->height = static_cast<int>(height);
    image->pixels.assign(size_t(width) * height, 0);
    for (uint32_t y = 0; y < height; ++y) {
        const unsigned char filter = raw[y * (stride + 1)];
        const unsigned char* in = &raw[y * (stride + 1) + 1];
        for (size_t i = 0; i < stride; ++i) {
            // "left" is the same channel 3 bytes back, and it is 0 for the first pixel of a row.
            int left = i >= 3 ? row[i - 3] : 0, up = previous[i], upLeft = i >= 3 ? previous[i - 3] : 0;
            int predict = 0;
            switch (filter) {
                case 0: predict = 0; break;
                case 1: predict = left; break;
                case 2: predict = up; break;
                case 3: predict = (left + up) / 2; break;
                case 4: predict = Paeth(left, up, upLeft); break;
                default: return false;
            }
            // The cast wraps the sum modulo 256, as the filters need.
            row[i] = static_cast<unsigned char>(in[i] + predict);
        }
        for (uint32_t x = 0; x < width; ++x)
            image->pixels[size_t(y) * width + x] = (uint32_t(row[x * 3]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) | row[x * 3 + 2];
        previous = row;
    }
    return true;
}

// A point outside the image gives CLR_INVALID, which RGB never yields, so it matches no pixel.
COLORREF PixelAt(const PixelBuffer& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return CLR_INVALID;
    uint32_t p = image.pixels[size_t(y) * image.width + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void SetPhoneDensity(DWORD dpi) {
    testreg::WriteDword(HKEY_LOCAL_MACHINE, L"Software\\StandIn\\Device\\Display", L"Dpi", dpi);
    testreg::WriteDword(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", dpi);
    const wchar_t kFonts[] =
        L"System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts";
    testreg::WriteDword(HKEY_LOCAL_MACHINE, kFonts, L"LogPixels", dpi);
    // The font file is named only at 96 dpi; at any other density the value is empty.
    testreg::WriteString(HKEY_LOCAL_MACHINE, kFonts, L"FONTS.FON", dpi == 96 ? L"vgasys.fon" : L"");
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Wine\\Fonts", L"LogPixels", dpi);
}

void SetPhoneScreen(int width, int height, DWORD dpi) {
    const wchar_t kDisplay[] = L"Software\\StandIn\\Device\\Display";
    testreg::WriteDword(HKEY_LOCAL_MACHINE, kDisplay, L"ScreenWidth", DWORD(width));
    testreg::WriteDword(HKEY_LOCAL_MACHINE, kDisplay, L"ScreenHeight", DWORD(height));
    SetPhoneDensity(dpi);
}

// Both classes point at the one test library; the unnamed default value holds its path.
void RegisterTestPlugin() {
    const std::wstring dll = BinDir() + kTestPluginFile;
    for (const wchar_t* clsid : {kRedPluginClsidText, kGreenPluginClsidText}) {
        const std::wstring key = std::wstring(L"Software\\Classes\\CLSID\\") + clsid + L"\\InprocServer32";
        testreg::WriteString(HKEY_LOCAL_MACHINE, key.c_str(), L"", dll);
        testreg::WriteString(HKEY_LOCAL_MACHINE, key.c_str(), L"ThreadingModel", L"Free");
    }
}

std::wstring PluginLog(const wchar_t* name) { return testreg::ReadString(HKEY_CURRENT_USER, kTestLogKeyPath, name); }

DWORD PluginTimers(const wchar_t* name) {
    return testreg::ReadDword(HKEY_CURRENT_USER, kTestLogKeyPath, (std::wstring(name) + L"Timers").c_str(), 0);
}

// Deletes the whole log key, so both the entries and the timer counts start from nothing.
void ClearLog() { testreg::DeleteTree(HKEY_CURRENT_USER, kTestLogKeyPath); }

}  // namespace hosttest
