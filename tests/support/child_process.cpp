/*
 * Starts child processes, retrying CreateProcessW when it fails with ERROR_INTERNAL_ERROR.
 * RunChild collects a child's standard output and error through one anonymous pipe while polling
 * for its exit, and ends a child that overruns its time. RunCommandLine only waits for a command
 * line's exit code. RunChild drains the pipe between short waits, so a child never stalls on a
 * full pipe.
 */
#include "child_process.h"

#include <owners/raii.h>

namespace {

// Takes what the pipe holds now, without waiting for more.
void TakeAvailable(HANDLE pipe, std::string* output) {
    DWORD available = 0;
    // PeekNamedPipe reports how many bytes wait; the loop stops when none do or the pipe fails, so
    // ReadFile is never called when it would block.
    while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
        char buffer[4096];
        DWORD read = 0;
        if (!ReadFile(pipe, buffer, available < sizeof(buffer) ? available : sizeof(buffer), &read, nullptr) ||
            read == 0)
            return;
        output->append(buffer, read);
    }
}

}  // namespace

BOOL StartProcess(const wchar_t* exe, wchar_t* commandLine, BOOL inheritHandles,
                  STARTUPINFOW* startup, PROCESS_INFORMATION* info) {
    for (int attempt = 0;; ++attempt) {
        if (CreateProcessW(exe, commandLine, nullptr, nullptr, inheritHandles, 0, nullptr, nullptr,
                           startup, info))
            return TRUE;
        // Five attempts at most, sleeping 200, 400, 600 and 800 ms between them; any other error
        // ends at once.
        if (GetLastError() != ERROR_INTERNAL_ERROR || attempt == 4) return FALSE;
        Sleep(200 * (attempt + 1));
    }
}

ChildRun RunChild(const std::wstring& exe, const std::wstring& arguments, DWORD timeoutMs) {
    ChildRun run;
    std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    raii::UniqueHandle readEnd, writeEnd;
    if (!CreatePipe(readEnd.put(), writeEnd.put(), &inherit, 0)) return run;
    // Only the write end is inherited; the read end stays with this process.
    SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd.get();
    startup.hStdError = writeEnd.get();
    PROCESS_INFORMATION info{};
    if (!StartProcess(exe.c_str(), &commandLine[0], TRUE, &startup, &info)) {
        run.output = "the program could not be started (error " + std::to_string(GetLastError()) + ")";
        return run;
    }
    raii::UniqueHandle process(info.hProcess), thread(info.hThread);
    // The parent's copy of the write end is closed once the child holds its own.
    writeEnd.reset();

    // The end of the output is the end of the process, not of the pipe: a program that the
    // child starts (Wine's desktop process among them) keeps its standard handles.
    const DWORD start = GetTickCount();
    for (;;) {
        TakeAvailable(readEnd.get(), &run.output);
        if (WaitForSingleObject(process.get(), 20) == WAIT_OBJECT_0) break;
        // Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap.
        if (GetTickCount() - start > timeoutMs) {
            // GetExitCodeProcess is not called on this path, so exitCode stays ~0u.
            TerminateProcess(process.get(), 99);
            WaitForSingleObject(process.get(), 5000);
            TakeAvailable(readEnd.get(), &run.output);
            return run;
        }
    }
    TakeAvailable(readEnd.get(), &run.output);
    GetExitCodeProcess(process.get(), &run.exitCode);
    return run;
}

DWORD RunCommandLine(const std::wstring& commandLine, DWORD timeoutMs) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    // CreateProcessW may write into its command line, so it gets a copy.
    std::wstring line = commandLine;
    if (!StartProcess(nullptr, &line[0], FALSE, &startup, &info))
        return ~0u;
    raii::UniqueHandle process(info.hProcess), thread(info.hThread);
    if (WaitForSingleObject(process.get(), timeoutMs) != WAIT_OBJECT_0) return ~0u;
    DWORD code = ~0u;
    GetExitCodeProcess(process.get(), &code);
    return code;
}
