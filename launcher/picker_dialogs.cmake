# The item picker with its catalogue and icon thread, and the edit item dialog. Their
# templates, soft keys and strings are resources/launcher/picker_dialogs.rc, #included into the
# one resource script of the program or library that shows them (beside launcher_dialogs.rc
# and the item strings).
add_library(launcher_picker_dialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/applet_scan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_icon_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_catalog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picker_icon_thread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_picker_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_item_dialog.cpp)
target_include_directories(launcher_picker_dialogs PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(launcher_picker_dialogs PUBLIC launcher_dialogs launcher_activation comctl32)
# The applets of the picker's control-panel group come from "cplmain.cpl", found beside the
# program that shows the picker.
add_dependencies(launcher_picker_dialogs cplmain_standin)
set(LAUNCHER_PICKER_DIALOG_RESOURCES ${LAUNCHER_RESOURCE_DIR}/picker_dialogs.rc CACHE INTERNAL "")
