# Item drawing: standard images from the image pack, BMP reading, item icons, indicator
# overlays.
add_library(launcher_item_drawing STATIC
  ${CMAKE_CURRENT_LIST_DIR}/bmp_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_images.cpp
  ${CMAKE_CURRENT_LIST_DIR}/applet_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_icon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_drawing.cpp)
target_include_directories(launcher_item_drawing PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(launcher_item_drawing PUBLIC launcher_activation launcher_images launcher_drawing
  comctl32 shell32)
