// A client of the task services in a process of its own, as the task manager is one:
//     procwatch_client <ProgID> <pid>
// creates the task list service by ProgID, walks the running programs and ends with the
// number of tasks of process <pid> named "pword.exe"; 200 + a step number when a step fails.
#include <windows.h>

#include <cwchar>
#include <cstdlib>

#include "procwatch_idl.h"
#include "owners/raii.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 200;
    raii::ComInit com(COINIT_MULTITHREADED);
    if (FAILED(com.result())) return 201;
    CLSID clsid = {};
    if (FAILED(CLSIDFromProgID(argv[1], &clsid))) return 202;
    raii::ComPtr<IMTaskServices3> services;
    if (FAILED(CoCreateInstance(clsid, nullptr, 23, IID_IMTaskServices3, services.put_void())))
        return 203;
    if (services->BeginTasks() != S_OK) return 204;
    const long pid = static_cast<long>(wcstoul(argv[2], nullptr, 10));
    int found = 0;
    for (;;) {
        raii::ComPtr<IDispatch> next;
        if (services->get_NextTask(next.put()) != S_OK) break;
        raii::ComPtr<IMTask3> task;
        if (FAILED(next.As(task))) return 205;
        long taskPid = 0;
        raii::Bstr name;
        task->get_PID(&taskPid);
        task->get_Name(name.put());
        if (taskPid == pid && wcscmp(name.c_str(), L"pword.exe") == 0) ++found;
    }
    return found;
}
