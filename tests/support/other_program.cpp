/*
 * Builds reg.exe command lines against HKEY_CURRENT_USER and runs each as a child process through
 * RunCommandLine, so the change comes from a process other than the test's; a command whose exit
 * code is not 0 records a test failure that names the command.
 */
#include "other_program.h"

#include <gtest/gtest.h>

#include "child_process.h"
#include "registry_sandbox.h"

namespace other_program {

namespace {

void Run(const std::wstring& command) {
    EXPECT_EQ(0u, RunCommandLine(command)) << testing::PrintToString(command);
}

// Quotes the whole HKCU path so that a path with spaces stays one argument of reg.exe.
std::wstring Key(const std::wstring& path) { return L"\"HKCU\\" + path + L"\""; }

}  // namespace

void Stores(const std::wstring& path, const wchar_t* name, const std::wstring& data, DWORD type) {
    // Any type other than REG_DWORD is written as REG_SZ.
    const wchar_t* typeName = type == REG_DWORD ? L"REG_DWORD" : L"REG_SZ";
    Run(L"reg.exe add " + Key(path) + L" /v " + name + L" /t " + typeName + L" /d \"" + data +
        L"\" /f");
}

void Stores(const std::wstring& path, const wchar_t* name, DWORD value) {
    Stores(path, name, std::to_wstring(value), REG_DWORD);
}

void Deletes(const std::wstring& path, const wchar_t* name) {
    Run(L"reg.exe delete " + Key(path) + L" /v " + name + L" /f");
}

void DeletesKey(const std::wstring& path) { Run(L"reg.exe delete " + Key(path) + L" /f"); }

void RaisesCounter(const std::wstring& path) {
    Stores(path, L"cfgid", testreg::ReadDword(HKEY_CURRENT_USER, path.c_str(), L"cfgid", 0) + 1);
}

}  // namespace other_program
