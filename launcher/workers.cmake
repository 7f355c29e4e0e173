# The launcher's worker threads and the radio, display and storage access behind them.
add_library(launcher_workers STATIC
  ${CMAKE_CURRENT_LIST_DIR}/radio_access.cpp
  ${CMAKE_CURRENT_LIST_DIR}/telephony_access.cpp
  ${CMAKE_CURRENT_LIST_DIR}/indicator_worker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rotation_worker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/storage_space.cpp
  ${CMAKE_CURRENT_LIST_DIR}/storage_monitor.cpp)
target_include_directories(launcher_workers PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(launcher_workers PUBLIC device_standin platform)
