# Launcher pieces that the dialer, the task manager and the desktop show too. Like the plug-in
# common library, each piece is built once as a static library of its own, which links neither
# the launcher's items nor its view; a deliverable names the pieces it uses:
#   launcher_shared(<library> PIECES piece...)
# Pieces (drawing/ and shared_ui/):
#   DRAWING             alpha blender, translucent text, GDI primitives, colour-key blit, DIB
#                       and gradient caches
#   BMP                 BMP reader
#   DETAILS_SKELETON    the details dialogs' row painting, button faces and layout (takes DRAWING)
#   ROW_SETTINGS        the row settings dialog (needs COMMON with UI, which holds the spinner
#                       lists' keys)
#   HELD_BUTTON_REPEAT  the item-list dialogs' held-button repeat
#   BROWSE              the file browsers' listing of folders and files, and the filters
#                       (needs COMMON with UI)
#   ABOUT_PAGE          the launcher's about page text (needs COMMON with UI)
# A piece that another piece takes comes with it.
# Resources are not compiled in: a deliverable that shows the row settings dialog #includes
# row_settings_dialog.rc and ok_cancel_soft_keys.rc (resources/launcher, with the dialog's ids
# in settings_dialogs_res.h) into its one resource script; the filters' string ids are those
# of resources/launcher/dialog_ids.h.
set(LAUNCHER_DRAWING_DIR ${CMAKE_CURRENT_LIST_DIR}/drawing CACHE INTERNAL "")
set(LAUNCHER_SHARED_UI_DIR ${CMAKE_CURRENT_LIST_DIR}/shared_ui CACHE INTERNAL "")

set(LAUNCHER_SHARED_DRAWING_SOURCES alpha_blender.cpp alpha_text.cpp colour_key_blit.cpp
  dib_cache.cpp gdi_primitives.cpp gradient_cache.cpp CACHE INTERNAL "")
set(LAUNCHER_SHARED_BMP_SOURCES bmp_reader.cpp CACHE INTERNAL "")
set(LAUNCHER_SHARED_DETAILS_SKELETON_SOURCES details_dialog_skeleton.cpp CACHE INTERNAL "")
set(LAUNCHER_SHARED_ROW_SETTINGS_SOURCES row_settings_dialog.cpp CACHE INTERNAL "")
set(LAUNCHER_SHARED_HELD_BUTTON_REPEAT_SOURCES held_button_repeat.cpp CACHE INTERNAL "")
set(LAUNCHER_SHARED_BROWSE_SOURCES browse_folders.cpp browse_filter.cpp browse_icons.cpp
    browse_listing.cpp CACHE INTERNAL "")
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
set(LAUNCHER_SHARED_DETAILS_SKELETON_LIBS framework comctl32 movarin_common_ui CACHE INTERNAL "")
set(LAUNCHER_SHARED_ROW_SETTINGS_LIBS comctl32 movarin_common_ui CACHE INTERNAL "")
set(LAUNCHER_SHARED_HELD_BUTTON_REPEAT_LIBS platform CACHE INTERNAL "")
set(LAUNCHER_SHARED_BROWSE_LIBS platform comctl32 shell32 movarin_common_ui CACHE INTERNAL "")
set(LAUNCHER_SHARED_ABOUT_PAGE_LIBS movarin_common_ui CACHE INTERNAL "")

set(LAUNCHER_SHARED_PIECES DRAWING BMP DETAILS_SKELETON ROW_SETTINGS HELD_BUTTON_REPEAT BROWSE
  ABOUT_PAGE CACHE INTERNAL "")
foreach(piece ${LAUNCHER_SHARED_PIECES})
  string(TOLOWER ${piece} lower)
  set(sources ${LAUNCHER_SHARED_${piece}_SOURCES})
  list(TRANSFORM sources PREPEND ${LAUNCHER_SHARED_${piece}_DIR}/)
  add_library(launcher_piece_${lower} STATIC ${sources})
  target_include_directories(launcher_piece_${lower} PUBLIC ${LAUNCHER_RESOURCE_DIR}
                             ${LAUNCHER_SHARED_${piece}_DIR})
  target_link_libraries(launcher_piece_${lower} PUBLIC ${LAUNCHER_SHARED_${piece}_LIBS})
  foreach(taken ${LAUNCHER_SHARED_${piece}_TAKES})
    string(TOLOWER ${taken} taken)
    target_link_libraries(launcher_piece_${lower} PUBLIC launcher_piece_${taken})
  endforeach()
endforeach()
# AlphaBlend is bound from "CoreDll.dll" at run time; it must sit beside whatever draws.
add_dependencies(launcher_piece_drawing coredll_standin)

function(launcher_shared name)
  cmake_parse_arguments(S "" "" "PIECES" ${ARGN})
  if(S_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "launcher_shared(${name}): unknown arguments ${S_UNPARSED_ARGUMENTS}")
  endif()
  set(libs)
  foreach(piece ${S_PIECES})
    if(NOT piece IN_LIST LAUNCHER_SHARED_PIECES)
      message(FATAL_ERROR "launcher_shared(${name}): no piece ${piece}")
    endif()
    string(TOLOWER ${piece} lower)
    list(APPEND libs launcher_piece_${lower})
  endforeach()
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${libs})
endfunction()
