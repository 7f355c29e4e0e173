# The items' live values and what activating an item does.
add_library(launcher_activation STATIC
  ${CMAKE_CURRENT_LIST_DIR}/indicators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/system_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_activation.cpp)
target_include_directories(launcher_activation PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(launcher_activation PUBLIC launcher_model launcher_workers device_standin)
