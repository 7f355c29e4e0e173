#include "owners/worker_thread.h"

#include <memory>

namespace worker {

namespace {

struct Launch {
    std::function<void()> body;
    HMODULE module = nullptr;  // the reference the thread holds on its own code
};

DWORD WINAPI ThreadEntry(void* param) {
    HMODULE module = nullptr;
    {
        std::unique_ptr<Launch> launch(static_cast<Launch*>(param));
        module = launch->module;
        try {
            launch->body();
        } catch (...) {
            // A worker's failure only leaves its reading unknown.
        }
    }  // everything the body owned is released before the module can go
    if (module) FreeLibraryAndExitThread(module, 0);
    return 0;
}

}  // namespace

raii::UniqueHandle CreateSuspended(DWORD stackSize, std::function<void()> body) {
    auto launch = std::make_unique<Launch>();
    launch->body = std::move(body);
    // The reference keeps a library loaded; for a program it costs nothing.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<const wchar_t*>(&ThreadEntry), &launch->module))
        launch->module = nullptr;
    HANDLE thread = CreateThread(nullptr, stackSize, ThreadEntry, launch.get(),
                                 CREATE_SUSPENDED | STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (!thread) {
        if (launch->module) FreeLibrary(launch->module);
        return raii::UniqueHandle();
    }
    launch.release();  // the thread owns it now
    return raii::UniqueHandle(thread);
}

}  // namespace worker
