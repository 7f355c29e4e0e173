# The launcher's options and row settings dialogs, and the pieces the dialer reuses from them:
# the row settings dialog with its look, the spinner lists' key procedure, the held-button
# repeat of the item-list dialogs.
add_library(launcher_settings_dialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/list_box_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/held_button_repeat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icon_row_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/row_settings_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/options_dialog.cpp)
target_include_directories(launcher_settings_dialogs PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(launcher_settings_dialogs PUBLIC launcher_model launcher_common comctl32)
# Templates, soft keys and English strings of the two dialogs: settings_dialogs.rc, to be
# #included by the one resource script of the program or library that shows them (string
# blocks of separate resource files would collide).
set(LAUNCHER_SETTINGS_DIALOG_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_dialogs.rc
  CACHE INTERNAL "")
