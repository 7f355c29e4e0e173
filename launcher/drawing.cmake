# Alpha drawing and the GDI routines the rows, the item drawing and the dialogs share.
add_library(launcher_drawing STATIC
  ${CMAKE_CURRENT_LIST_DIR}/alpha_blender.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colour_key_blit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dib_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdi_primitives.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gradient_cache.cpp)
target_include_directories(launcher_drawing PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(launcher_drawing PUBLIC platform msimg32)
# AlphaBlend is bound from "CoreDll.dll" at run time; it must sit beside whatever draws.
add_dependencies(launcher_drawing coredll)
