#include "settings_file.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <vector>

#include "change_counter.h"
#include "device_state/device_files.h"
#include "dialog_guard.h"
#include "exception.h"
#include "screen/file_dialog.h"
#include "owners/raii.h"
#include "registry/registry_names.h"
#include "settings_file_format.h"
#include "settings_key.h"
#include "screen/system_message.h"
#include "test_hooks/test_seams.h"
#include "text/text_case.h"

namespace {

using settings_file::NormalizeKeyPath;

constexpr LONGLONG kMinFileBytes = 4;
constexpr UINT kErrorChars = 2048;
constexpr DWORD kFileNameChars = 260;
constexpr wchar_t kLineEnd[] = L"\r\n";

// A file's size held against the limits that the export and the import share.
std::wstring LengthText(const std::wstring& name, const wchar_t* verb, LONGLONG bytes) {
    return L"File " + name + L" " + verb + L" length " + std::to_wstring(bytes) +
           L" bytes. Length must be from " + std::to_wstring(kMinFileBytes) + L" to " +
           std::to_wstring(kSettingsFileMaxBytes) + L" bytes";
}

bool SameName(const std::wstring& a, const std::wstring& b) {
    return a.size() == b.size() && _wcsicmp(a.c_str(), b.c_str()) == 0;
}

// A file never carries the root key's change counter, nor the re-open guards' values of the
// product's dialogs: they tell of the dialog open now, and an import that wrote them would hide
// an open dialog from its guard. Registry names ignore case, so neither does the filter:
// "CFGID" is the same value.
bool IsFilteredValue(const std::wstring& normalizedSection, const std::wstring& normalizedRoot,
                     const std::wstring& name) {
    if (!SameName(normalizedSection, normalizedRoot)) return false;
    if (SameName(name, kChangeCounterName)) return true;
    for (GuardedDialog dialog : kGuardedDialogs) {
        const DialogGuardValues& guard = GuardValuesOf(dialog);
        const std::wstring key = std::wstring(L"HKEY_CURRENT_USER\\Software\\Movarin\\") +
                                 guard.product;
        if (SameName(normalizedRoot, key) &&
            (SameName(name, guard.hwndValue) || SameName(name, guard.tickValue)))
            return true;
    }
    return false;
}

std::wstring Hex2(unsigned value) {
    wchar_t digits[8];
    swprintf(digits, 8, L"%02x", value);
    return digits;
}

// Every value name (values) or subkey name of the key, in the registry's order, each once
// however another program changes the key meanwhile. A file that left some out would still
// read as a whole configuration, so names that cannot be read fail the export.
std::vector<std::wstring> NamesIn(HKEY key, bool values, const std::wstring& path) {
    std::vector<std::wstring> names;
    if (key && ReadKeyNames(key, values ? KeyNames::Values : KeyNames::Subkeys, &names) !=
                   ERROR_SUCCESS)
        throw CException(L"Key " + path + L" could not be read completely.");
    return names;
}

void ExportTree(SettingsKey& key, const std::wstring& path, const std::wstring& normalizedRoot,
                std::wstring& out, bool recursive) {
    if (path.empty()) return;
    out += L"[" + path + L"]" + kLineEnd;
    HKEY handle = key.OpenForReading();
    if (!handle) {  // nothing stored yet: an empty section, and no key made for it
        out += kLineEnd;
        return;
    }
    const std::wstring section = NormalizeKeyPath(path);
    for (const std::wstring& name : NamesIn(handle, true, path)) {
        if (IsFilteredValue(section, normalizedRoot, name)) continue;
        std::wstring why;
        if (!ExportValueLine(key, out, name.c_str(), &why))
            throw CException(L"Value " + name + L" of key " + path + L" " + why + L".");
    }
    out += kLineEnd;
    if (!recursive) return;
    for (const std::wstring& name : NamesIn(handle, false, path)) {
        std::unique_ptr<SettingsKey> sub = SettingsKey::FromSubKey(handle, name.c_str());
        // A subkey deleted since it was listed is no part of the settings any more.
        raii::UniqueHKey probe;
        if (!sub->OpenForReading() &&
            RegOpenKeyExW(handle, name.c_str(), 0, KEY_QUERY_VALUE, probe.put()) ==
                ERROR_FILE_NOT_FOUND)
            continue;
        ExportTree(*sub, path + L"\\" + name, normalizedRoot, out, recursive);
    }
}

// The file is written under a temporary name in its folder and then moved over the target, so
// a failure never leaves a half-written settings file behind.
void WriteWholeFile(const std::wstring& fileName, const std::wstring& text) {
    // The name is the device's; errors tell it as given.
    const std::wstring path = device::FilePath(fileName);
    // A read-only file stays as it is, as when it is opened for writing in place.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        throw CFileException(ERROR_ACCESS_DENIED, fileName);
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? L"." : path.substr(0, slash + 1);
    wchar_t temporary[MAX_PATH + 1] = {};
    if (!GetTempFileNameW(folder.c_str(), L"mvs", 0, temporary)) fw::ThrowLastFileError(fileName);
    {
        raii::UniqueHandle file(CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            const DWORD error = GetLastError();
            DeleteFileW(temporary);
            throw CFileException(error, fileName);
        }
        const BYTE mark[2] = {0xFF, 0xFE};
        DWORD written = 0;
        const DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        if (!seams::WriteFileData(file.get(), mark, 2, &written) || written != 2 ||
            !seams::WriteFileData(file.get(), text.data(), bytes, &written) || written != bytes) {
            const DWORD error = GetLastError();
            file.reset();
            DeleteFileW(temporary);
            throw CFileException(error, fileName);
        }
    }
    if (!MoveFileExW(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        const DWORD error = GetLastError();
        DeleteFileW(temporary);
        throw CFileException(error, fileName);
    }
}

// The whole file, with two zero bytes after it.
std::vector<BYTE> ReadWholeFile(HANDLE file, DWORD size, const std::wstring& fileName) {
    std::vector<BYTE> bytes(size + 2, 0);
    DWORD total = 0;
    while (total < size) {
        DWORD got = 0;
        if (!ReadFile(file, bytes.data() + total, size - total, &got, nullptr))
            fw::ThrowLastFileError(fileName);
        if (got == 0) break;
        total += got;
    }
    bytes.resize(total + 2);
    return bytes;
}

// A key that an import created, to be deleted again when the import is refused.
struct CreatedKey {
    HKEY root;
    std::wstring path;  // below the root
};

// The system's words for a registry error, with its code: "Access denied. (error 80070005)".
std::wstring ErrorWords(LONG status) {
    const std::wstring words = SystemMessage(static_cast<DWORD>(status));
    wchar_t code[16] = {};
    swprintf(code, 16, L"%08x", static_cast<unsigned>(HRESULT_FROM_WIN32(status)));
    return (words.empty() ? std::wstring() : words + L" ") + L"(error " + code + L")";
}

// A key object on the key a path names, created with every element on the way; each key it
// created is added to `created` (when given), a parent before its children. Null with
// `status` set when the path is of another root or an element cannot be made.
std::unique_ptr<SettingsKey> MakeKeyPath(const std::wstring& path,
                                         std::vector<CreatedKey>* created, LONG* status) {
    struct Root {
        const wchar_t* word;
        HKEY key;
    };
    static const Root kRoots[] = {{L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
                                  {L"HKEY_CURRENT_USER", HKEY_CURRENT_USER}};
    HKEY root = nullptr;
    size_t rest = 0;
    for (const Root& r : kRoots) {
        const size_t length = wcslen(r.word);
        // The root word must be the whole first element.
        if (_wcsnicmp(path.c_str(), r.word, length) == 0 &&
            (path.size() == length || path[length] == L'\\')) {
            root = r.key;
            rest = length;
        }
    }
    if (!root) {
        *status = ERROR_BAD_PATHNAME;
        return nullptr;
    }

    raii::UniqueHKey current;
    const std::wstring elements = NormalizeKeyPath(path.substr(rest));
    size_t start = 0;
    while (start < elements.size()) {
        size_t end = elements.find(L'\\', start);
        if (end == std::wstring::npos) end = elements.size();
        const std::wstring element = elements.substr(start, end - start);
        HKEY next = nullptr;
        DWORD disposition = 0;
        *status = RegCreateKeyExW(current ? current.get() : root, element.c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &next, &disposition);
        if (*status != ERROR_SUCCESS) return nullptr;
        current.reset(next);  // the parent is closed once its child is open
        if (created && disposition == REG_CREATED_NEW_KEY)
            created->push_back({root, elements.substr(0, end)});
        start = end + 1;
    }
    if (!current) {
        // The root alone: a handle of its own, so that closing it leaves the root alone.
        HKEY self = nullptr;
        *status = RegOpenKeyExW(root, nullptr, 0, KEY_ALL_ACCESS, &self);
        if (*status != ERROR_SUCCESS) return nullptr;
        current.reset(self);
    }
    return SettingsKey::FromHandle(current.release());
}

// The longest value name the registry takes, in characters.
constexpr size_t kLongestValueName = 16383;

// A line the import does not take, and why: the whole file is refused then.
std::wstring RefusedLine(const std::wstring& fileName, const std::wstring& line,
                         const std::wstring& reason) {
    return L"File " + fileName + L" is refused at the line " + line + L": " + reason + L".";
}

// A value as stored before the import wrote it, to be put back when a later write fails.
class StoredValue {
public:
    static StoredValue Of(SettingsKey& key, const std::wstring& name) {
        StoredValue stored;
        stored.key_ = key.OpenForReading();
        stored.name_ = name;
        DWORD size = 0;
        if (RegQueryValueExW(stored.key_, name.c_str(), nullptr, &stored.type_, nullptr, &size) !=
            ERROR_SUCCESS)
            return stored;
        stored.data_.resize(size);
        stored.existed_ = RegQueryValueExW(stored.key_, name.c_str(), nullptr, &stored.type_,
                                           stored.data_.data(), &size) == ERROR_SUCCESS;
        stored.data_.resize(size);
        return stored;
    }
    void Restore() const {
        if (!key_) return;
        if (existed_)
            RegSetValueExW(key_, name_.c_str(), 0, type_, data_.data(),
                           static_cast<DWORD>(data_.size()));
        else
            RegDeleteValueW(key_, name_.c_str());
    }

private:
    HKEY key_ = nullptr;  // held open by the import's key objects
    std::wstring name_;
    bool existed_ = false;
    DWORD type_ = 0;
    std::vector<BYTE> data_;
};

// The type and the whole data of a value, read again when it grew between the two reads;
// ERROR_SUCCESS or the registry's error.
LONG ReadRawValue(HKEY key, const wchar_t* name, DWORD* type, std::vector<BYTE>* data) {
    if (!key) return ERROR_INVALID_HANDLE;
    DWORD size = 0;
    LONG status = RegQueryValueExW(key, name, nullptr, type, nullptr, &size);
    while (status == ERROR_SUCCESS) {
        data->assign(size, 0);
        DWORD got = size;
        status = RegQueryValueExW(key, name, nullptr, type, size ? data->data() : nullptr, &got);
        if (status == ERROR_SUCCESS) data->resize(got);
        if (status != ERROR_MORE_DATA) break;
        size = got;
        status = ERROR_SUCCESS;
    }
    return status;
}

template <typename Action>
BOOL RunGuarded(std::wstring* errorText, Action action) {
    try {
        return action();
    } catch (const CException& e) {
        wchar_t message[kErrorChars] = {};
        e.GetErrorMessage(message, kErrorChars);
        // Never empty: an empty text tells the caller that the person cancelled.
        if (errorText) *errorText = message[0] ? message : L"Unknown error";
    } catch (...) {
        if (errorText) *errorText = L"Unknown error";
    }
    return FALSE;
}

}  // namespace

BOOL ExportSettings(SettingsKey& key, HWND owner, const wchar_t* rootPath,
                    const wchar_t* extension, const wchar_t* description, std::wstring* errorText) {
    return RunGuarded(errorText, [&]() -> BOOL {
        const std::wstring name = PromptSettingsFileName(owner, extension, description, true);
        if (name.empty()) return FALSE;
        return ExportSettingsFile(key, rootPath, name.c_str());
    });
}

BOOL ImportSettings(SettingsKey&, HWND owner, const wchar_t* rootPath, const wchar_t* extension,
                    const wchar_t* description, std::wstring* errorText) {
    return RunGuarded(errorText, [&]() -> BOOL {
        const std::wstring name = PromptSettingsFileName(owner, extension, description, false);
        if (name.empty()) return FALSE;
        return ImportSettingsFile(rootPath, name.c_str(), errorText) ? TRUE : FALSE;
    });
}

BOOL ExportSettingsFile(SettingsKey& key, const wchar_t* rootPath, const wchar_t* fileName) {
    const std::wstring root = rootPath ? rootPath : L"";
    const std::wstring name = fileName ? fileName : L"";
    std::wstring text = std::wstring(settings_file::kHeader) + kLineEnd;
    ExportKeyTree(key, root, text, true);
    // A file that its import would refuse is not written.
    const LONGLONG bytes = 2 + static_cast<LONGLONG>(text.size()) * sizeof(wchar_t);
    if (bytes > kSettingsFileMaxBytes)
        throw CException(LengthText(name, L"would have", bytes));
    WriteWholeFile(name, text);
    return TRUE;
}

void ExportKeyTree(SettingsKey& key, const std::wstring& path, std::wstring& out, bool recursive) {
    ExportTree(key, path, NormalizeKeyPath(path), out, recursive);
}

int ExportValueLine(SettingsKey& key, std::wstring& out, const wchar_t* name, std::wstring* why) {
    const auto fail = [why](const std::wstring& reason) {
        if (why) *why = reason;
        return 0;
    };
    if (!name) return fail(L"has no name");
    DWORD type = 0;
    std::vector<BYTE> data;
    const LONG read = ReadRawValue(key.OpenForReading(), name, &type, &data);
    // A value deleted since its key's names were read is no part of the settings any more.
    if (read == ERROR_FILE_NOT_FOUND) return 1;
    if (read != ERROR_SUCCESS) return fail(L"could not be read");
    settings_file::ValueLine stored;
    stored.name = name;
    std::wstring line;
    if (type == REG_DWORD) {
        // Another size is no DWORD the file can hold: its line would import as another value.
        if (data.size() != sizeof(DWORD))
            return fail(L"is a DWORD of " + std::to_wstring(data.size()) +
                        L" bytes, which the file cannot hold");
        stored.kind = settings_file::ValueLine::Dword;
        memcpy(&stored.dword, data.data(), sizeof(stored.dword));
        line = settings_file::DwordLine(stored.name, stored.dword);
        if (line.empty())
            return fail(L"is a DWORD whose name holds a line break, which the file cannot hold");
    } else if (type == REG_SZ) {
        std::wstring text(data.size() / sizeof(wchar_t), L'\0');
        if (!text.empty()) memcpy(&text[0], data.data(), text.size() * sizeof(wchar_t));
        // The terminating NULs end the text; one before other characters would cut it.
        text.resize(text.find_last_not_of(L'\0') + 1);
        if (text.find(L'\0') != std::wstring::npos)
            return fail(L"is a text that holds a NUL character, which the file cannot hold");
        stored.kind = settings_file::ValueLine::String;
        stored.text = std::move(text);
        line = settings_file::StringLine(stored.name, stored.text);
    } else {
        return 1;  // the file carries DWORDs and texts only
    }
    // What the import reads of the line is the value as stored, or the export names it.
    const settings_file::ValueLine back = settings_file::ParseValueLine(line);
    if (back.kind != stored.kind || back.name != stored.name || back.dword != stored.dword ||
        back.text != stored.text)
        return fail(L"would be read back as another value");
    out += line + kLineEnd;
    return 1;
}

bool ImportSettingsFile(const wchar_t* rootPath, const wchar_t* fileName,
                        std::wstring* errorText) {
    const std::wstring name = fileName ? fileName : L"";
    raii::UniqueHandle file(CreateFileW(device::FilePath(name).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) fw::ThrowLastFileError(name);
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file.get(), &size)) fw::ThrowLastFileError(name);
    if (size.QuadPart < kMinFileBytes || size.QuadPart > kSettingsFileMaxBytes) {
        if (errorText)
            *errorText = LengthText(name, L"has", size.QuadPart);
        return false;
    }
    const std::vector<BYTE> bytes =
        ReadWholeFile(file.get(), static_cast<DWORD>(size.QuadPart), name);
    file.reset();
    if (bytes[0] != 0xFF || bytes[1] != 0xFE) {
        if (errorText)
            *errorText = L"File " + name + L" is wrong: First byte should be 0xff instead of " +
                         Hex2(bytes[0]) + L", second byte should be 0xfe instead of " +
                         Hex2(bytes[1]) + L".";
        return false;
    }
    // A stray odd last byte makes no character: it is left out.
    const size_t chars = (bytes.size() - 2 - 2) / 2;
    std::wstring text(chars, L'\0');
    memcpy(&text[0], bytes.data() + 2, std::min(chars * sizeof(wchar_t), bytes.size() - 2));

    // The header is judged on the text before any NUL, so a file that is nothing but zeros
    // still says what it should begin with.
    const size_t nul = text.find(L'\0');
    const std::vector<std::wstring> lines = settings_file::SplitLines(text.substr(0, nul));
    if (lines.empty() || lines[0] != settings_file::kHeader) {
        if (errorText)
            *errorText = L"File " + name + L" should begin with " + settings_file::kHeader +
                         L" instead of " + (lines.empty() ? std::wstring() : lines[0]) + L".";
        return false;
    }

    // A NUL ends no line and starts none: a file that holds one (a copy zero-filled past where
    // it broke off) is refused rather than read up to it.
    if (nul != std::wstring::npos) {
        const size_t lineStart = text.find_last_of(L"\r\n", nul);
        const size_t from = lineStart == std::wstring::npos ? 0 : lineStart + 1;
        if (errorText)
            *errorText = RefusedLine(name, text.substr(from, nul - from),
                                     L"a NUL character follows it in the same line");
        return false;
    }

    // A file cut short ends inside its last line: nothing of it is taken.
    const bool lastLineEnded = text.back() == L'\r' || text.back() == L'\n';
    if (!lastLineEnded && !settings_file::IsWholeLine(lines.back())) {
        if (errorText)
            *errorText = L"File " + name + L" is cut short: its last line " + lines.back() +
                         L" is not whole.";
        return false;
    }

    // Every line is read before anything is written: each is a section, a value to write or
    // the change counter, which is never taken; any other line refuses the file. Registry
    // names ignore case, so the keys are matched and gathered without it.
    const std::wstring root = NormalizeKeyPath(rootPath ? rootPath : L"");
    std::vector<std::wstring> keyPaths;
    std::map<std::wstring, size_t> keyIndex;
    std::vector<std::pair<size_t, settings_file::ValueLine>> values;
    std::wstring section;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::wstring& line = lines[i];
        const auto refuse = [&](const wchar_t* reason) {
            if (errorText) *errorText = RefusedLine(name, line, reason);
            return false;
        };
        if (line[0] == L'[') {
            if (line.back() != L']') return refuse(L"a section without its closing bracket");
            section = NormalizeKeyPath(line.substr(1, line.size() - 2));
            if (root.empty() || !(SameName(section, root) ||
                                  (section.size() > root.size() && section[root.size()] == L'\\' &&
                                   SameName(section.substr(0, root.size()), root))))
                return refuse((L"a key outside " + root).c_str());
            continue;
        }
        if (section.empty()) return refuse(L"a line before the first section");
        settings_file::ValueLine value = settings_file::ParseValueLine(line);
        if (value.kind == settings_file::ValueLine::None)
            return refuse(L"no value of a known form");
        if (value.name.size() > kLongestValueName)
            return refuse(L"a value name longer than the registry allows");
        if (IsFilteredValue(section, root, value.name)) continue;
        const auto known = keyIndex.emplace(LowerCase(section), keyPaths.size());
        if (known.second) keyPaths.push_back(section);
        values.emplace_back(known.first->second, std::move(value));
    }

    // Every key is made before the first value is written; when one cannot be, the keys made
    // so far go again and the settings stay as they were.
    std::vector<CreatedKey> created;
    std::vector<std::unique_ptr<SettingsKey>> keys;
    const auto undoKeys = [&] {
        keys.clear();
        for (auto made = created.rbegin(); made != created.rend(); ++made)
            RegDeleteKeyW(made->root, made->path.c_str());
    };
    for (const std::wstring& path : keyPaths) {
        LONG status = ERROR_SUCCESS;
        std::unique_ptr<SettingsKey> key = MakeKeyPath(path, &created, &status);
        if (!key) {
            undoKeys();
            if (errorText)
                *errorText = L"File " + name + L" names the key " + path +
                             L", which cannot be made: " + ErrorWords(status);
            return false;
        }
        keys.push_back(std::move(key));
    }
    // A write the registry refuses all the same puts back every value written before it.
    std::vector<StoredValue> previous;
    for (const auto& entry : values) {
        SettingsKey& key = *keys[entry.first];
        const settings_file::ValueLine& value = entry.second;
        previous.push_back(StoredValue::Of(key, value.name));
        const LONG status = value.kind == settings_file::ValueLine::Dword
                                ? key.SetDWORD(value.name.c_str(), value.dword)
                                : key.SetString(value.name.c_str(), value.text.c_str());
        if (status != ERROR_SUCCESS) {
            for (auto back = previous.rbegin(); back != previous.rend(); ++back) back->Restore();
            previous.clear();
            undoKeys();
            if (errorText)
                *errorText = L"File " + name + L" holds the value " + value.name + L" of key " +
                             keyPaths[entry.first] + L", which cannot be written: " +
                             ErrorWords(status);
            return false;
        }
    }
    return true;
}

std::unique_ptr<SettingsKey> OpenKeyPath(const std::wstring& path) {
    LONG status = ERROR_SUCCESS;
    std::unique_ptr<SettingsKey> key = MakeKeyPath(path, nullptr, &status);
    return key ? std::move(key) : SettingsKey::FromHandle(nullptr);
}

std::wstring PromptSettingsFileName(HWND owner, const wchar_t* extension,
                                    const wchar_t* description, bool save) {
    const std::wstring ext = extension ? extension : L"";
    const std::wstring desc = description ? description : L"";
    // "<description> (*.<ext>)" NUL "*.<ext>" NUL NUL
    std::wstring filter = desc + L" (*." + ext + L")";
    filter.push_back(L'\0');
    filter += L"*." + ext;
    filter.push_back(L'\0');
    filter.push_back(L'\0');

    wchar_t file[kFileNameChars + 1] = {};
    OPENFILENAMEW record = {};
    record.lStructSize = sizeof(record);
    record.hwndOwner = owner;
    record.lpstrFilter = filter.c_str();
    record.lpstrFile = file;
    record.nMaxFile = kFileNameChars;
    record.lpstrDefExt = ext.c_str();
    record.Flags = OFN_EXPLORER;
    record.lpstrTitle = save ? L"Save as" : L"Open";
    if (!seams::ShowFileDialog(&record, save)) return std::wstring();
    file[kFileNameChars] = L'\0';
    return file;
}
