# The launcher's items and their store.
if(NOT TARGET launcher_common)
  movarin_common(launcher_common PIECES UI)
endif()
add_library(launcher_model STATIC
  ${CMAKE_CURRENT_LIST_DIR}/item_kinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/launcher_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/folder_scan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_store.cpp)
target_include_directories(launcher_model PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(launcher_model PUBLIC launcher_drawing launcher_workers launcher_common shell32)
# English texts of the item strings; a program or library that shows items compiles them in.
set(LAUNCHER_ITEM_STRINGS ${CMAKE_CURRENT_LIST_DIR}/item_strings.rc CACHE INTERNAL "")
