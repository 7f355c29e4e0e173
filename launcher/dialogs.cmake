# The launcher's file browser, add-URL dialog and about page. Their resources live in
# resources/launcher; a program or library that shows these dialogs compiles
# LAUNCHER_DIALOG_RESOURCES in (resources in a static library would never be linked).
set(LAUNCHER_RESOURCE_DIR ${CMAKE_SOURCE_DIR}/resources/launcher CACHE INTERNAL "")
set(LAUNCHER_DIALOG_RESOURCES ${LAUNCHER_RESOURCE_DIR}/launcher_dialogs.rc CACHE INTERNAL "")

add_library(launcher_dialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/browse_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/browse_folders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_browser_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/web_address.cpp
  ${CMAKE_CURRENT_LIST_DIR}/url_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/about_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/about_dialog.cpp)
target_include_directories(launcher_dialogs PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${LAUNCHER_RESOURCE_DIR})
target_link_libraries(launcher_dialogs PUBLIC launcher_model htmlview comctl32 shell32)
