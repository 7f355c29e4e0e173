movarin_test(launcher_workers_test
  ${CMAKE_CURRENT_LIST_DIR}/radio_switch_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/radio_poll_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/storage_worker_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rotation_worker_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/worker_stop_test.cpp
  LIBS launcher_workers)
add_dependencies(launcher_workers_test device_standin_runtime)
