movarin_test(launcher_indicators_test
  ${CMAKE_CURRENT_LIST_DIR}/indicators_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/launcher_test_table.cpp ${LAUNCHER_ITEM_STRINGS}
  LIBS launcher_activation)
add_dependencies(launcher_indicators_test device_standin_runtime)
movarin_test(launcher_activation_test
  ${CMAKE_CURRENT_LIST_DIR}/activation_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/system_actions_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/launcher_test_table.cpp ${LAUNCHER_ITEM_STRINGS}
  LIBS launcher_activation)
add_dependencies(launcher_activation_test device_standin_runtime)
movarin_test(launcher_item_drawing_test
  ${CMAKE_CURRENT_LIST_DIR}/item_drawing_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/launcher_test_table.cpp ${LAUNCHER_ITEM_STRINGS}
  LIBS launcher_item_drawing archive_fixtures)
add_dependencies(launcher_item_drawing_test device_standin_runtime)
