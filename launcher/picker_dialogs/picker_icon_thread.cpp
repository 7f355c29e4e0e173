#include "picker_icon_thread.h"

#include <commctrl.h>

#include "item_icon.h"
#include "launcher_item.h"
#include "test_hooks/test_seams.h"

namespace {

// The list is shown first; the icons come once it has been painted.
constexpr DWORD kStartDelayMs = 100;

LauncherItem* RowCandidate(HWND list, int row) {
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return nullptr;
    return reinterpret_cast<LauncherItem*>(item.lParam);
}

}  // namespace

bool PickerIconThread::Start(HWND dialog, HWND list) {
    if (thread_) return false;
    dialog_ = dialog;
    list_ = list;
    stop_ = false;
    done_ = false;
    thread_.reset(CreateThread(nullptr, 0, &PickerIconThread::Run, this, 0, nullptr));
    return static_cast<bool>(thread_);
}

void PickerIconThread::Stop() {
    stop_ = true;
    if (!thread_) return;
    HANDLE thread = thread_.get();
    // The thread may be inside a SendMessage to our windows; answering it lets it reach its
    // stop check. Posted messages stay queued for the dialog's own loop.
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE);
        if (woken == WAIT_OBJECT_0 || woken == WAIT_FAILED) break;
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    thread_.reset();
}

DWORD WINAPI PickerIconThread::Run(void* self) {
    auto* loader = static_cast<PickerIconThread*>(self);
    try {
        loader->LoadIcons();
    } catch (...) {
        // An icon that fails to load leaves the placeholder; the rest is not worth a crash.
    }
    loader->done_ = true;
    return 0;
}

void PickerIconThread::LoadIcons() {
    seams::Wait(kStartDelayMs);
    const int count = static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count && !stop_; ++row) {
        LauncherItem* candidate = RowCandidate(list_, row);
        if (!candidate) continue;
        if (HICON icon = ItemIcon(*candidate, true, false))
            SendMessageW(dialog_, kPickerIconLoaded, reinterpret_cast<WPARAM>(candidate),
                         reinterpret_cast<LPARAM>(icon));
    }
}
