# The standard images' archive: the ZIP reader over minizip and the image pack.
include(Minizip)

add_library(launcher_images STATIC
  ${CMAKE_CURRENT_LIST_DIR}/zip_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zip_item_fields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zip_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zip_index_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tbl_pack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_pack.cpp)
target_include_directories(launcher_images PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(launcher_images PUBLIC platform PRIVATE minizip)
