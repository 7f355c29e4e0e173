# The launcher's details dialog with the view's editing commands, and the entry that opens the
# launcher's dialogs by mode. The row painting, button faces and layout of the details dialog
# are shared with the dialer's item-list dialog (details_dialog_skeleton). The dialog's
# template, soft keys, icons and strings are resources/launcher/details_dialog.rc, #included
# into the one resource script of the program or library that shows the dialog (beside
# launcher_dialogs.rc, picker_dialogs.rc, the settings dialogs and the item strings).
if(NOT TARGET launcher_settings_file_common)
  movarin_common(launcher_settings_file_common PIECES UI SETTINGSFILE)
endif()
add_library(launcher_details STATIC
  ${CMAKE_CURRENT_LIST_DIR}/view_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/details_dialog_skeleton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/details_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_entry.cpp)
target_include_directories(launcher_details PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${LAUNCHER_RESOURCE_DIR})
target_link_libraries(launcher_details PUBLIC launcher_view launcher_picker_dialogs
  launcher_settings_dialogs launcher_dialogs launcher_panel launcher_settings_file_common comctl32)
set(LAUNCHER_DETAILS_DIALOG_RESOURCES ${LAUNCHER_RESOURCE_DIR}/details_dialog.rc CACHE INTERNAL "")
