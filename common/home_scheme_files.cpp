#include "home_scheme_files.h"

#include <windows.h>

#include "device_state/device_files.h"
#include "text/text_case.h"

namespace {

bool Contains(const std::wstring& text, const wchar_t* part) {
    return text.find(part) != std::wstring::npos;
}

void RemoveAll(std::wstring& text, const std::wstring& part) {
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

// Replaces the last occurrence, the one that names the file rather than a folder.
bool ReplaceLast(std::wstring& text, const std::wstring& part, const std::wstring& with) {
    const size_t at = text.rfind(part);
    if (at == std::wstring::npos) return false;
    text.replace(at, part.size(), with);
    return true;
}

void ReplaceAll(std::wstring& text, const std::wstring& part, const std::wstring& with) {
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + with.size()))
        text.replace(at, part.size(), with);
}

// File names compare without case, as the file system does.
bool SameFile(const std::wstring& a, const std::wstring& b) { return lstrcmpiW(a.c_str(), b.c_str()) == 0; }

bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// True for a file name that the naming below makes: a stem, one of its marks, at most one of
// the tags "movarin4" to "movarin9" that a backup takes when its own name is in use, and
// ".home.xml". The desktop's default scheme is the phone's own.
bool IsInstallerFileName(const std::wstring& fileName) {
    std::wstring stem = LowerCase(fileName);
    const std::wstring extension = L".home.xml";
    if (!EndsWith(stem, extension) || stem == L"mvorbit.home.xml") return false;
    stem.resize(stem.size() - extension.size());
    const wchar_t digit = stem.empty() ? L'\0' : stem.back();
    const bool retagged = digit >= L'4' && digit <= L'9' &&
                          EndsWith(stem.substr(0, stem.size() - 1), L"movarin");
    if (retagged) stem.resize(stem.size() - 8);
    for (const wchar_t* mark : {L"movrn1", L"movrn2", L"mvorbit", L"mvorbit.m1", L"mvorbit.m2"})
        if (EndsWith(stem, mark)) return true;
    return !retagged && EndsWith(stem, L"movrn3");
}

// True when the recorded `path` names a file that the installer may delete: one in the folder
// it writes `newName` to, reached without "." or "..", a drive or a stream, and named by its
// own naming. A value edited by hand or restored from elsewhere can name anything.
bool IsInstallerFile(const std::wstring& path, const std::wstring& newName) {
    if (path.find_first_of(L"/:") != std::wstring::npos) return false;
    const size_t file = path.find_last_of(L'\\') + 1;
    const size_t newFile = newName.find_last_of(L'\\') + 1;
    if (file == 0 || !SameFile(path.substr(0, file), newName.substr(0, newFile))) return false;
    for (size_t start = 0; start < file;) {
        const size_t end = path.find(L'\\', start);
        const std::wstring element = path.substr(start, end - start);
        if (element == L"." || element == L"..") return false;
        start = end + 1;
    }
    return IsInstallerFileName(path.substr(file));
}

// `name` with its trailing "home.xml" (or its end) replaced by "<tag>.home.xml".
std::wstring Retagged(const std::wstring& name, const std::wstring& tag) {
    std::wstring out = name;
    if (out.size() >= 9 && SameFile(out.substr(out.size() - 9), L".home.xml")) {
        out.resize(out.size() - 9);
    }
    return out + tag + L".home.xml";
}

// The desktop suite's name for the next scheme after `name` (lower-cased). A scheme of other
// naming gets ".mvorbit"; after that ".m1" and ".m2" take turns, so that the names stay few
// and short however often the suite is installed. Only the file name is looked at: a folder
// may hold any word.
std::wstring DesktopSchemeName(const std::wstring& name) {
    const size_t file = name.find_last_of(L'\\') + 1;
    const std::wstring folder = name.substr(0, file);
    const std::wstring fileName = name.substr(file);
    const size_t mark = fileName.find(L"mvorbit");
    if (mark == std::wstring::npos) {
        std::wstring out = fileName;
        if (!ReplaceLast(out, L"home.xml", L"mvorbit.home.xml")) out += L".mvorbit.home.xml";
        return folder + out;
    }
    const std::wstring root = fileName.substr(0, mark + 7);
    const std::wstring rest = fileName.substr(mark + 7);
    return folder + root + (rest == L".m1.home.xml" ? L".m2.home.xml" : L".m1.home.xml");
}

}  // namespace

void DeriveSchemeFiles(const std::wstring& current, const wchar_t* productName,
                       std::wstring& newName, std::wstring& backup) {
    if (productName && !*productName) productName = nullptr;
    const std::wstring lower = LowerCase(current);
    if (!productName) {
        // Only the file name carries the marks: a folder may hold any word.
        const size_t file = lower.find_last_of(L'\\') + 1;
        const std::wstring folder = lower.substr(0, file);
        std::wstring name = lower.substr(file);
        const std::wstring suffix =
            Contains(name, L"movrn1") ? L"movrn2.home.xml" : L"movrn1.home.xml";
        for (const wchar_t* mark : {L"movrn2", L"movrn1", L"movrn3", L"movarin4", L"movarin"})
            RemoveAll(name, mark);
        // A name without ".home.xml" would stay the current name: the suffix then follows it.
        if (!ReplaceLast(name, L".home.xml", suffix) || SameFile(folder + name, current))
            name = lower.substr(file) + L"." + suffix;
        newName = folder + name;
        ReplaceLast(name, suffix, L"movrn3.home.xml");
        backup = folder + name;
    } else {
        newName = DesktopSchemeName(lower);
        backup = newName;
        const size_t file = backup.find_last_of(L'\\') + 1;
        std::wstring fileName = backup.substr(file);
        ReplaceAll(fileName, L"mvorbit", L"oldmvorbit");
        backup = backup.substr(0, file) + fileName;
    }
    // The backup written over the active scheme (an active backup, say) or over the new file
    // would spoil the one the home screen shows: take the first free of a few other names.
    for (int tag = 4; tag <= 9 && (SameFile(backup, current) || SameFile(backup, newName)); ++tag)
        backup = Retagged(newName, L"movarin" + std::to_wstring(tag));
}

int ChooseSchemeFiles(HomeInstaller&, SettingsKey& homeKey, std::wstring& current,
                      std::wstring& newName, std::wstring& backup, const wchar_t* productName) {
    if (productName && !*productName) productName = nullptr;
    current = homeKey.GetString(L"Scheme", L"");
    if (current.empty()) current = productName ? kDefaultDesktopScheme : kDefaultScheme;
    DeriveSchemeFiles(current, productName, newName, backup);
    return 1;
}

void RetireSchemeFiles(const SchemeFilesBefore& before, const std::wstring& newName,
                       const std::wstring& backup) {
    const bool currentWasOwn = !before.own.empty() && SameFile(before.current, before.own);
    for (const std::wstring* file : {&before.own, &before.backup}) {
        if (file->empty() || SameFile(*file, newName) || SameFile(*file, backup)) continue;
        // The scheme the home screen showed stays unless the installer made it.
        if (SameFile(*file, before.current) && !currentWasOwn) continue;
        if (!IsInstallerFile(*file, newName)) continue;
        DeleteFileW(device::FilePath(*file).c_str());
    }
}
