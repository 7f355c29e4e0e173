# What the launcher panel shows: the rows of icons, the view that owns them, touch input.
add_library(launcher_view STATIC
  ${CMAKE_CURRENT_LIST_DIR}/icon_row.cpp
  ${CMAKE_CURRENT_LIST_DIR}/launcher_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/touch_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_item_drawing.cpp)
target_include_directories(launcher_view PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_SOURCE_DIR}/platform/today)
target_link_libraries(launcher_view PUBLIC launcher_item_drawing launcher_activation launcher_settings_dialogs
  launcher_drawing launcher_model winmm)
