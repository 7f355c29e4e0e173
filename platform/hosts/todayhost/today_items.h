#pragma once
// The Today items as the registry lists them: one record per subkey of
// HKEY_LOCAL_MACHINE\Software\Microsoft\Today\Items, in "Order" (then name) order.
#include <today/today_screen.h>

#include <memory>
#include <vector>

std::vector<std::unique_ptr<TODAYLISTITEM>> ReadTodayItems();

// An item that the screen hosts: enabled, of the custom type and naming a library.
bool IsHostedItem(const TODAYLISTITEM& item);
