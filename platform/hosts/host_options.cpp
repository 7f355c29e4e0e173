/*
 * Walks the arguments as name-value pairs, filling HostOptions and stopping at the first unknown
 * name or bad value; options not given keep the values HostOptions starts with.
 */
#include "host_options.h"

#include <cstdio>
#include <cwchar>

namespace {

// Accepts "WxH" with x or X and no trailing text, each side 16 to 4096: "240x320" passes, while
// "240x320px" and "8x320" fail.
bool ParseSize(const wchar_t* text, SIZE* size) {
    wchar_t* end = nullptr;
    long w = std::wcstol(text, &end, 10);
    if (end == text || (*end != L'x' && *end != L'X')) return false;
    const wchar_t* second = end + 1;
    long h = std::wcstol(second, &end, 10);
    if (end == second || *end != 0) return false;
    if (w < 16 || h < 16 || w > 4096 || h > 4096) return false;
    *size = SIZE{w, h};
    return true;
}

}  // namespace

bool ParseHostOptions(int argc, wchar_t** argv, HostOptions* options, std::wstring* error) {
    for (int i = 1; i < argc; ++i) {
        const std::wstring name = argv[i];
        // Every option takes a value, so a name in last place is an error.
        if (i + 1 >= argc) {
            *error = L"missing value after " + name;
            return false;
        }
        const wchar_t* value = argv[++i];
        if (name == L"--png") {
            options->pngPath = value;
        } else if (name == L"--script") {
            std::wstring bad;
            if (!ParseScript(value, &options->script, &bad)) {
                *error = L"unknown script step: " + bad;
                return false;
            }
            options->hasScript = true;
        } else if (name == L"--run-ms") {
            wchar_t* end = nullptr;
            long ms = std::wcstol(value, &end, 10);
            // Rejects empty text, trailing characters and negative numbers; 0 is allowed.
            if (end == value || *end != 0 || ms < 0) {
                *error = L"bad --run-ms: " + std::wstring(value);
                return false;
            }
            options->runMs = static_cast<DWORD>(ms);
            // hasRunMs tells an explicit 0 apart from no --run-ms at all.
            options->hasRunMs = true;
        } else if (name == L"--size") {
            if (!ParseSize(value, &options->size)) {
                *error = L"bad --size: " + std::wstring(value);
                return false;
            }
        } else {
            *error = L"unknown option: " + name;
            return false;
        }
    }
    return true;
}

bool ParseHostCommandLine(int argc, wchar_t** argv, const wchar_t* program, HostOptions* options) {
    std::wstring error;
    // On failure the message comes first, then the usage line.
    if (ParseHostOptions(argc, argv, options, &error)) return true;
    fwprintf(stderr, L"%ls: %ls\n", program, error.c_str());
    fwprintf(stderr, L"usage: %ls [--png FILE] [--script STEPS] [--run-ms N] [--size WxH]\n", program);
    return false;
}
