# Launcher pieces that the dialer, the task manager and the desktop show too. Like the plug-in
# common library, each deliverable compiles its own copy, which links neither the launcher's
# items nor its view:
#   launcher_shared(<library> PIECES piece... [COMMON <movarin_common library>]
#                   [USING <launcher_shared library>...])
# Pieces (drawing/ and shared_ui/):
#   DRAWING             alpha blender, translucent text, GDI primitives, colour-key blit, DIB
#                       and gradient caches
#   BMP                 BMP reader
#   DETAILS_SKELETON    the details dialogs' row painting, button faces and layout (takes DRAWING)
#   ROW_SETTINGS        the row settings dialog (needs COMMON with UI, which holds the spinner
#                       lists' keys)
#   HELD_BUTTON_REPEAT  the item-list dialogs' held-button repeat
#   BROWSE              the file browser's folders and filters
#   ABOUT_PAGE          the launcher's about page text (needs COMMON with UI)
# A piece that another piece takes is compiled in too, unless a USING library already holds
# it. COMMON is the caller's own movarin_common build, whose headers the dialog pieces use.
# Resources are not compiled in: a deliverable that shows the row settings dialog #includes
# row_settings_dialog.rc and ok_cancel_soft_keys.rc (LAUNCHER_SHARED_UI_DIR) into its one
# resource script; the filters' string ids are those of resources/launcher/dialog_ids.h.
set(LAUNCHER_DRAWING_DIR ${CMAKE_CURRENT_LIST_DIR}/drawing CACHE INTERNAL "")
set(LAUNCHER_SHARED_UI_DIR ${CMAKE_CURRENT_LIST_DIR}/shared_ui CACHE INTERNAL "")

set(LAUNCHER_SHARED_DRAWING_SOURCES alpha_blender.cpp alpha_text.cpp colour_key_blit.cpp
  dib_cache.cpp gdi_primitives.cpp gradient_cache.cpp CACHE INTERNAL "")
set(LAUNCHER_SHARED_BMP_SOURCES bmp_reader.cpp CACHE INTERNAL "")
set(LAUNCHER_SHARED_DETAILS_SKELETON_SOURCES details_dialog_skeleton.cpp CACHE INTERNAL "")
set(LAUNCHER_SHARED_ROW_SETTINGS_SOURCES row_settings_dialog.cpp CACHE INTERNAL "")
set(LAUNCHER_SHARED_HELD_BUTTON_REPEAT_SOURCES held_button_repeat.cpp CACHE INTERNAL "")
set(LAUNCHER_SHARED_BROWSE_SOURCES browse_folders.cpp browse_filter.cpp browse_icons.cpp
    CACHE INTERNAL "")
set(LAUNCHER_SHARED_ABOUT_PAGE_SOURCES about_page.cpp CACHE INTERNAL "")

# Where each piece lives, what it takes, what it links.
foreach(piece DRAWING BMP)
  set(LAUNCHER_SHARED_${piece}_DIR ${LAUNCHER_DRAWING_DIR} CACHE INTERNAL "")
endforeach()
foreach(piece DETAILS_SKELETON ROW_SETTINGS HELD_BUTTON_REPEAT BROWSE ABOUT_PAGE)
  set(LAUNCHER_SHARED_${piece}_DIR ${LAUNCHER_SHARED_UI_DIR} CACHE INTERNAL "")
endforeach()
set(LAUNCHER_SHARED_DETAILS_SKELETON_TAKES DRAWING CACHE INTERNAL "")
# The spinner lists' keys moved to the plug-in common library; a build folder made before
# still caches them as a piece.
unset(LAUNCHER_SHARED_ROW_SETTINGS_TAKES CACHE)
unset(LAUNCHER_SHARED_LIST_BOX_KEYS_SOURCES CACHE)
set(LAUNCHER_SHARED_DRAWING_LIBS platform msimg32 CACHE INTERNAL "")
set(LAUNCHER_SHARED_BMP_LIBS platform CACHE INTERNAL "")
set(LAUNCHER_SHARED_DETAILS_SKELETON_LIBS framework comctl32 CACHE INTERNAL "")
set(LAUNCHER_SHARED_ROW_SETTINGS_LIBS comctl32 CACHE INTERNAL "")
set(LAUNCHER_SHARED_HELD_BUTTON_REPEAT_LIBS platform CACHE INTERNAL "")
set(LAUNCHER_SHARED_BROWSE_LIBS platform comctl32 shell32 CACHE INTERNAL "")
set(LAUNCHER_SHARED_ABOUT_PAGE_LIBS CACHE INTERNAL "")

function(launcher_shared name)
  cmake_parse_arguments(S "" "COMMON" "PIECES;USING" ${ARGN})
  set(pieces ${S_PIECES})
  foreach(piece ${S_PIECES})
    if(NOT DEFINED LAUNCHER_SHARED_${piece}_SOURCES)
      message(FATAL_ERROR "launcher_shared(${name}): no piece ${piece}")
    endif()
    list(APPEND pieces ${LAUNCHER_SHARED_${piece}_TAKES})
  endforeach()
  list(REMOVE_DUPLICATES pieces)
  foreach(lib ${S_USING})
    get_target_property(held ${lib} LAUNCHER_SHARED_PIECES)
    if(held)
      list(REMOVE_ITEM pieces ${held})
    endif()
  endforeach()
  foreach(piece ROW_SETTINGS ABOUT_PAGE)
    if(piece IN_LIST pieces AND NOT S_COMMON)
      message(FATAL_ERROR "launcher_shared(${name}): ${piece} needs COMMON <movarin_common library>")
    endif()
  endforeach()

  set(sources)
  set(dirs ${LAUNCHER_RESOURCE_DIR})
  set(libs ${S_USING} ${S_COMMON})
  foreach(piece ${pieces})
    foreach(source ${LAUNCHER_SHARED_${piece}_SOURCES})
      list(APPEND sources ${LAUNCHER_SHARED_${piece}_DIR}/${source})
    endforeach()
    list(APPEND dirs ${LAUNCHER_SHARED_${piece}_DIR})
    list(APPEND libs ${LAUNCHER_SHARED_${piece}_LIBS})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES LAUNCHER_SHARED_PIECES "${pieces}")
  target_include_directories(${name} PUBLIC ${dirs})
  target_link_libraries(${name} PUBLIC ${libs})
  # AlphaBlend is bound from "CoreDll.dll" at run time; it must sit beside whatever draws.
  if("DRAWING" IN_LIST pieces)
    add_dependencies(${name} coredll_standin)
  endif()
endfunction()
