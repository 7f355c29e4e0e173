// The Alt+Tab hot key: "HotKey" names an application button, registered with the Win
// modifier on the window the Today item hands over.
#include "task_manager_core.h"

void TaskManagerCore::RegisterSwitchHotKey() {
    if (!altTabWindow_) return;
    const DWORD key = settings_.GetDWORD(L"HotKey", 0);
    if (key == hotKey_) return;
    if (hotKeyId_ != 0) UnregisterHotKey(altTabWindow_, hotKeyId_);
    hotKey_ = key;
    hotKeyId_ = key != 0 ? static_cast<int>(0xC000 + key) : 0;
    // A key that cannot be registered (another program holds it) is left alone.
    if (key != 0) RegisterHotKey(altTabWindow_, hotKeyId_, MOD_WIN, key);
}
