/*
 * Builds a throwaway copy of the device's program folder on the host disk and hands out test
 * icons. ProgramTree's constructor empties C:\<name>, recreates C:\<name>\windows and points the
 * name cache's scan at the matching device path; its destructor resets the cache and deletes the
 * folder again. Its Add methods write files, shortcuts and program copies below that root.
 * WaitForScanEnd polls the cache's scan flag, SolidIcon makes one-colour icons, and LookOf reads
 * an icon's size and centre colour back.
 */
#include "program_tree.h"

#include <algorithm>
#include <vector>

#include "name_cache_seams.h"
#include "name_cache_state.h"
#include "owners/raii.h"
#include "running_program.h"

namespace {

// Deletes a folder and everything below it, depth first; a missing folder just makes every call
// fail quietly.
void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    raii::UniqueFind listing(FindFirstFileW((folder + L"\\*").c_str(), &entry));
    if (listing) {
        do {
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(listing.get(), &entry));
    }
    // The search is closed before the folder itself is removed.
    listing.reset();
    RemoveDirectoryW(folder.c_str());
}

// Makes each folder before every backslash, skipping the drive root: for "C:\ptree\windows\a.exe"
// it makes "C:\ptree" then "C:\ptree\windows", never "a.exe". Existing folders make
// CreateDirectoryW fail, which is ignored.
void MakeFolders(const std::wstring& path) {
    for (size_t at = path.find(L'\\', 3); at != std::wstring::npos; at = path.find(L'\\', at + 1))
        CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
}

}  // namespace

// The cache is reset and leftovers of an earlier run are removed before the tree is rebuilt and
// the scan root is set.
ProgramTree::ProgramTree(const std::wstring& name)
    : hostRoot_(L"C:\\" + name + L"\\windows"), deviceRoot_(L"\\" + name + L"\\windows") {
    namecache::ResetNameCacheForTests();
    RemoveTree(L"C:\\" + name);
    // The trailing backslash makes MakeFolders create the last folder, "windows", too.
    MakeFolders(hostRoot_ + L"\\");
    namecache::SetScanRootForTests(deviceRoot_);
}

ProgramTree::~ProgramTree() {
    namecache::ResetNameCacheForTests();
    // Cuts "\windows" off, so all of C:\<name> goes.
    RemoveTree(hostRoot_.substr(0, hostRoot_.rfind(L'\\')));
}

std::wstring ProgramTree::DevicePath(const std::wstring& relative) const {
    std::wstring path = deviceRoot_ + L"\\" + relative;
    // "Start Menu\Letter.lnk" gives "\ptree\windows\start menu\letter.lnk".
    CharLowerBuffW(&path[0], static_cast<DWORD>(path.size()));
    return path;
}

void ProgramTree::AddFile(const std::wstring& relative, const std::string& content) {
    const std::wstring path = hostRoot_ + L"\\" + relative;
    MakeFolders(path);
    // CREATE_ALWAYS truncates an existing file; empty content leaves a zero-length file.
    raii::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (file && !content.empty())
        WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written,
                  nullptr);
}

void ProgramTree::AddShortcut(const std::wstring& relative, const std::wstring& target) {
    // Each wide character is cut to one byte, so only plain ASCII targets survive.
    // "\Windows\pnotes.exe" is written as "19#\Windows\pnotes.exe".
    const std::string narrow(target.begin(), target.end());
    AddFile(relative, std::to_string(narrow.size()) + "#" + narrow);
}

void ProgramTree::AddProgram(const std::wstring& relative) {
    const std::wstring path = hostRoot_ + L"\\" + relative;
    MakeFolders(path);
    // Overwrites any earlier copy at that path.
    CopyFileW(testprog::BesideTest(L"pword.exe").c_str(), path.c_str(), FALSE);
}

bool WaitForScanEnd() {
    // At most 2000 waits of 10 ms; the flag is read again afterwards, so a scan ending during the
    // last wait still counts.
    for (int i = 0; i < 2000 && namecache::ScanInProgress(); ++i) Sleep(10);
    return !namecache::ScanInProgress();
}

HICON SolidIcon(int side, COLORREF colour) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = side;
    // A positive height makes a bottom-up bitmap.
    info.bmiHeader.biHeight = side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    raii::UniqueBitmap colourBits(
        CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!colourBits) return nullptr;
    // A 32-bit DIB pixel is 0xAARRGGBB while COLORREF is 0x00BBGGRR, so the channels are swapped
    // and alpha set opaque.
    const DWORD pixel = 0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) |
                        GetBValue(colour);
    std::fill_n(static_cast<DWORD*>(bits), side * side, pixel);
    // Monochrome rows are padded to 2 bytes: side 32 gives 4 bytes a row, 128 in all. The all-zero
    // AND mask makes every pixel opaque.
    std::vector<BYTE> maskBits(((side + 15) / 16) * 2 * side, 0);
    raii::UniqueBitmap mask(CreateBitmap(side, side, 1, 1, maskBits.data()));
    ICONINFO parts = {TRUE, 0, 0, mask.get(), colourBits.get()};
    return CreateIconIndirect(&parts);
}

IconLook LookOf(HICON icon) {
    IconLook look;
    ICONINFO parts = {};
    if (!icon || !GetIconInfo(icon, &parts)) return look;
    // GetIconInfo makes new bitmaps that the caller must delete.
    raii::UniqueBitmap colour(parts.hbmColor), mask(parts.hbmMask);
    BITMAP bitmap = {};
    if (!colour || !GetObjectW(colour.get(), sizeof(bitmap), &bitmap)) return look;
    look.side = bitmap.bmWidth;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = bitmap.bmWidth;
    info.bmiHeader.biHeight = bitmap.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<DWORD> pixels(static_cast<size_t>(bitmap.bmWidth) * bitmap.bmHeight);
    raii::UniqueMemDC dc(CreateCompatibleDC(nullptr));
    if (!GetDIBits(dc.get(), colour.get(), 0, bitmap.bmHeight, pixels.data(), &info,
                   DIB_RGB_COLORS))
        return look;
    // For a 32×32 icon this is pixel 16*32+16 = 528, the middle of the bottom-up bitmap.
    const DWORD centre = pixels[(bitmap.bmHeight / 2) * bitmap.bmWidth + bitmap.bmWidth / 2];
    look.centre = RGB((centre >> 16) & 0xFF, (centre >> 8) & 0xFF, centre & 0xFF);
    return look;
}
