#pragma once
// The item picker's icon loader: a thread that walks the picker's rows once and loads each
// candidate's small icon, so that the list shows at once and the icons follow.
//
// The thread reads rows through messages to the list and hands each icon to the dialog with
// kPickerIconLoaded; the dialog's thread alone touches the image list and the row images.
// Stop must come before the list, the dialog or the candidates go: it joins the thread,
// answering the messages the thread sends meanwhile.
#include <windows.h>

#include <atomic>

#include "owners/raii.h"

// Sent to the dialog: wParam the candidate (LauncherItem*), lParam its small icon (HICON,
// owned by the candidate). The dialog adds the icon to its list and shows it on the row.
constexpr UINT kPickerIconLoaded = WM_APP + 0x145;

class PickerIconThread {
public:
    PickerIconThread() = default;
    ~PickerIconThread() { Stop(); }
    PickerIconThread(const PickerIconThread&) = delete;
    PickerIconThread& operator=(const PickerIconThread&) = delete;

    // Starts the thread for the rows of `list` (default stack and priority). False when it
    // could not be started or one has already run.
    bool Start(HWND dialog, HWND list);
    // Sets the stop flag and waits until the thread has ended, handling the messages sent to
    // the calling thread meanwhile. Does nothing when no thread runs; safe to call again.
    void Stop();
    // Set by the thread when it ends, also when an exception ends its loop.
    bool Done() const { return done_; }

private:
    static DWORD WINAPI Run(void* self);
    void LoadIcons();

    HWND dialog_ = nullptr;
    HWND list_ = nullptr;
    raii::UniqueHandle thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
};
