// Started by change_counter_test as another program of the suite saving.
//   counter_raiser raise <count> <gate event>   releases the semaphore "<gate event>.Ready" once,
//                                               waits for the gate, then raises the launcher's
//                                               counter <count> times; exits with 0, or with the
//                                               error of the first raise that failed
//   counter_raiser hold <ms> <ready event>      takes the raise's mutex, sets the event and
//                                               keeps the mutex <ms> long, as a hung writer
#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <string>

#include "change_counter.h"
#include "owners/raii.h"
#include "settings_key.h"

int main() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 4) return 2;
    const std::wstring mode = argv[1];
    const DWORD number = wcstoul(argv[2], nullptr, 10);
    const std::wstring eventName = argv[3];
    LocalFree(argv);
    raii::UniqueHandle event(OpenEventW(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE, eventName.c_str()));
    if (!event) return 3;

    if (mode == L"raise") {
        // Both raisers start raising together, however long each took to start.
        raii::UniqueHandle ready(
            OpenSemaphoreW(SEMAPHORE_MODIFY_STATE, FALSE, (eventName + L".Ready").c_str()));
        if (!ready || !ReleaseSemaphore(ready.get(), 1, nullptr)) return 3;
        if (WaitForSingleObject(event.get(), 30000) != WAIT_OBJECT_0) return 4;
        SettingsKey launcher(L"Launcher", L"Movarin");
        for (DWORD i = 0; i < number; ++i)
            if (const LONG status = RaiseChangeCounter(launcher)) return static_cast<int>(status);
        return 0;
    }
    if (mode == L"hold") {
        raii::UniqueHandle mutex(CreateMutexW(nullptr, FALSE, kChangeCounterMutex));
        if (!mutex || WaitForSingleObject(mutex.get(), 5000) != WAIT_OBJECT_0) return 5;
        SetEvent(event.get());
        Sleep(number);
        ReleaseMutex(mutex.get());
        return 0;
    }
    return 2;
}
