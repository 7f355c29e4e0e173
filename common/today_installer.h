#pragma once
// Puts a panel on the home screen of the platform: the Smartphone home scheme, or the Pocket PC
// Today screen as a custom Today item. On the Today screen, when at most two items are enabled
// the installer switches the others by a fixed rule and remembers what it changed, so that
// uninstall can put it back.
#include <windows.h>

#include "home_installer.h"
#include "home_scheme_edit.h"
#include "settings_key.h"

// S_OK, or why the Smartphone scheme could not take the panel (see ApplyHomeScheme), or why the
// panel's Today item could not be written (TodayAddItem), which `failure` (when given) then
// describes.
HRESULT InstallOnHome(HomeInstaller& record, const wchar_t* productName,
                      SchemeFailure* failure = nullptr);
// Puts back what the install changed on the Today screen (the other items' switches and, when
// it made room for the panel, their order) and removes the panel's Today item when there is
// one, whatever home is active; then takes the panel off the home scheme when it is there.
// A removal that finds nothing changes nothing. S_OK, or why the Smartphone scheme still names
// the panel (its file cannot be read or rewritten), which `failure` (when given) describes.
HRESULT UninstallFromHome(HomeInstaller& record, SchemeFailure* failure = nullptr);

// Adds the panel's own Today item at "PluginIndex" (an item left by an earlier install keeps
// its order) and broadcasts the change. S_OK, or the error of the first value of the item that
// could not be written (the Today screen then shows no usable item of the panel), which
// `failure` (when given) describes; nothing is broadcast then.
HRESULT TodayAddItem(HomeInstaller& record, SchemeFailure* failure = nullptr);
// Makes room at `index` and switches the other items (only with the bookkeeping flag set).
int TodayInstall(HomeInstaller& record, DWORD index);
// Puts back what TodayInstall changed (only with the bookkeeping flag set).
void TodayRestore(HomeInstaller& record);
// Deletes the Today item key of `key` (a key object with the TodayItem selector); does
// nothing for any other key object.
void TodayRemoveItem(SettingsKey& key);
