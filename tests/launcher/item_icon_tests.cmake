# Item icons by kind and resolution, and items drawn by their icon. The fixtures are a program
# that carries icons for the shell, an applet library, and the icon groups that the test
# program carries in place of the launcher library's.
set(icon_fixtures ${CMAKE_CURRENT_LIST_DIR}/icon_fixtures)

add_executable(icon_probe WIN32 ${icon_fixtures}/icon_probe.cpp ${icon_fixtures}/icon_probe.rc)
target_include_directories(icon_probe PRIVATE ${icon_fixtures})

add_library(icon_test_applets SHARED ${icon_fixtures}/test_applets.cpp
            ${icon_fixtures}/test_applets.rc)
set_target_properties(icon_test_applets PROPERTIES SUFFIX ".cpl")
target_include_directories(icon_test_applets PRIVATE ${icon_fixtures})

movarin_test(launcher_item_icon_test
  ${CMAKE_CURRENT_LIST_DIR}/item_icon_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/launcher_test_table.cpp ${LAUNCHER_ITEM_STRINGS}
  ${icon_fixtures}/item_icon_groups.rc
  LIBS launcher_item_drawing archive_fixtures)
target_include_directories(launcher_item_icon_test PRIVATE ${icon_fixtures})
add_dependencies(launcher_item_icon_test icon_probe icon_test_applets device_standin_runtime)
