# The launcher's panel object and Today item, and the Tilegrid library that serves them.
if(NOT TARGET launcher_panel_common)
  movarin_common(launcher_panel_common PIECES UI INSTALLER PANEL)
  target_include_directories(launcher_panel_common PUBLIC ${CMAKE_SOURCE_DIR}/platform)
endif()
add_library(launcher_panel STATIC
  ${CMAKE_CURRENT_LIST_DIR}/launcher_home.cpp
  ${CMAKE_CURRENT_LIST_DIR}/launcher_today_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/default_item_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tilegrid_registration.cpp)
movarin_typelib(launcher_panel ${CMAKE_CURRENT_LIST_DIR}/tilegrid_idl.idl NO_RESOURCE)
target_include_directories(launcher_panel PUBLIC ${CMAKE_CURRENT_LIST_DIR}
  ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(launcher_panel PUBLIC launcher_panel_common launcher_dialogs
  launcher_activation launcher_model)

# The library as installed on the device.
add_library(tilegrid SHARED
  ${CMAKE_CURRENT_LIST_DIR}/tilegrid_module.cpp
  ${CMAKE_CURRENT_LIST_DIR}/launcher_view_factory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/launcher_translation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tilegrid.rc
  ${CMAKE_CURRENT_LIST_DIR}/tilegrid.def)
set_target_properties(tilegrid PROPERTIES OUTPUT_NAME Tilegrid)
target_include_directories(tilegrid PRIVATE ${LAUNCHER_RESOURCE_DIR})
movarin_typelib(tilegrid ${CMAKE_CURRENT_LIST_DIR}/tilegrid_idl.idl)
target_link_libraries(tilegrid PRIVATE launcher_panel launcher_view launcher_settings_dialogs launcher_details)
