/*
 * Builds and starts the messaging program's command line. TextMessageRefusal vets the number,
 * TextMessageArguments escapes the name and formats the recipient, and StartTextMessage launches
 * the process without waiting.
 */
#include "text_message.h"

#include "ce_calls/ce_process.h"
#include "dialer_strings.h"
#include "number_text.h"

UINT TextMessageRefusal(const wchar_t* number) {
    if (!number) return 0;
    if (HoldsControlCharacter(number)) return kStrTextMessageRefused;
    for (const wchar_t* c = number; *c; ++c)
        if (*c == L'"' || *c == L'<' || *c == L'>') return kStrTextMessageQuoteRefused;
    return 0;
}

std::wstring TextMessageArguments(const std::wstring& name, const wchar_t* number) {
    // For example, the name Ann "B" with number 555 gives -service "SMS" -to "Ann 'B' <555>".
    if (!number || !*number || TextMessageRefusal(number)) return {};
    std::wstring cleanName = name;
    for (wchar_t& c : cleanName) {
        if (c == L'"') c = L'\'';
        else if (c == L'<' || c == L'>') c = L'-';
    }
    return L"-service \"SMS\" -to \"" + cleanName + L" <" + number + L">\"";
}

BOOL StartTextMessage(const std::wstring& name, const wchar_t* number) {
    const std::wstring arguments = TextMessageArguments(name, number);
    if (arguments.empty()) return FALSE;
    PROCESS_INFORMATION info = {};
    const BOOL started = CeCreateProcess(L"tmail.exe", arguments.c_str(), &info);
    // The process is not awaited, so both handles are closed at once whether or not the start
    // succeeded.
    if (info.hProcess) CloseHandle(info.hProcess);
    if (info.hThread) CloseHandle(info.hThread);
    return started;
}
