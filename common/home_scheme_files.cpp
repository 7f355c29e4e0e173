#include "home_scheme_files.h"

#include <windows.h>

namespace {

std::wstring Lower(std::wstring text) {
    if (!text.empty()) CharLowerBuffW(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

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

// `name` with its trailing "home.xml" (or its end) replaced by "<tag>.home.xml".
std::wstring Retagged(const std::wstring& name, const std::wstring& tag) {
    std::wstring out = name;
    if (out.size() >= 9 && SameFile(out.substr(out.size() - 9), L".home.xml")) {
        out.resize(out.size() - 9);
    }
    return out + tag + L".home.xml";
}

}  // namespace

void DeriveSchemeFiles(const std::wstring& current, const wchar_t* productName,
                       std::wstring& newName, std::wstring& backup) {
    if (productName && !*productName) productName = nullptr;
    newName = Lower(current);
    if (!productName) {
        const std::wstring suffix = Contains(newName, L"movrn1") ? L"movrn2.home.xml"
                                                                  : L"movrn1.home.xml";
        for (const wchar_t* mark : {L"movrn2", L"movrn1", L"movrn3", L"movarin4", L"movarin"})
            RemoveAll(newName, mark);
        // A name without ".home.xml" would stay the current name: the suffix then follows it.
        if (!ReplaceLast(newName, L".home.xml", suffix) || SameFile(newName, current))
            newName = Lower(current) + L"." + suffix;
        backup = newName;
        ReplaceLast(backup, suffix, L"movrn3.home.xml");
    } else {
        const wchar_t* pick = !Contains(newName, L"mvorbit") ? L"mvorbit.home.xml"
                              : !Contains(newName, L"m1")    ? L"m1.home.xml"
                              : !Contains(newName, L"m2")    ? L"m2.home.xml"
                              : !Contains(newName, L"m3")    ? L"m3.home.xml"
                              : !Contains(newName, L"m4")    ? L"m4.home.xml"
                                                             : L"mvorbit.home.xml";
        if (!ReplaceLast(newName, L"home.xml", pick) || SameFile(newName, current))
            newName = Lower(current) + L"." + pick;
        backup = newName;
        ReplaceAll(backup, L"mvorbit", L"oldmvorbit");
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
