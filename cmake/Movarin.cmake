# Build helpers shared by the deliverables.

# movarin_test(NAME source... LIBS lib...): a GoogleTest program run by ctest under Wine.
function(movarin_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} test_support)
  add_dependencies(${name} desktop_keeper)
  add_test(NAME ${name} COMMAND ${name})
endfunction()

# movarin_typelib(<target> <idl> [NO_RESOURCE]): compiles the IDL with widl into a header, the
# interface identifiers and a type library beside the target's build files, adds them to the
# target, and (unless NO_RESOURCE) embeds the type library as the target's TYPELIB resource 1,
# where LoadTypeLib on the library's own path finds it. A client program of the same folder
# takes the header with NO_RESOURCE.
set(MOVARIN_WIDL /usr/bin/i686-w64-mingw32-widl CACHE FILEPATH "widl of the mingw-w64 tools")
set(MOVARIN_WIDL_INCLUDE /usr/include/wine/wine/windows CACHE PATH "IDL files of oaidl, ocidl")
set(MOVARIN_STDOLE_DIR /usr/lib/x86_64-linux-gnu/wine/x86_64-windows
    CACHE PATH "folder of stdole2.tlb for importlib")
function(movarin_typelib target idl)
  cmake_parse_arguments(L "NO_RESOURCE" "" "" ${ARGN})
  get_filename_component(name ${idl} NAME_WE)
  get_filename_component(idl_path ${idl} ABSOLUTE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set(widl ${MOVARIN_WIDL} --win64 -I${MOVARIN_WIDL_INCLUDE} -L${MOVARIN_STDOLE_DIR})
  get_property(done DIRECTORY PROPERTY movarin_typelib_${name})
  if(NOT done)
    add_custom_command(
      OUTPUT ${out}.h ${out}_i.c ${out}.tlb
      COMMAND ${widl} -h -o ${out}.h ${idl_path}
      COMMAND ${widl} -u -o ${out}_i.c ${idl_path}
      COMMAND ${widl} -t -o ${out}.tlb ${idl_path}
      DEPENDS ${idl_path}
      COMMENT "widl ${name}.idl")
    # Written only when its text changes: a new time stamp at every configure would rebuild
    # the resource and relink the target each time.
    file(CONFIGURE OUTPUT ${out}_tlb.rc CONTENT "1 TYPELIB \"${out}.tlb\"\n" @ONLY)
    set_source_files_properties(${out}_tlb.rc PROPERTIES OBJECT_DEPENDS ${out}.tlb)
    set_property(DIRECTORY PROPERTY movarin_typelib_${name} TRUE)
  endif()
  target_sources(${target} PRIVATE ${out}.h ${out}_i.c)
  if(NOT L_NO_RESOURCE)
    target_sources(${target} PRIVATE ${out}_tlb.rc)
  endif()
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# movarin_folder_targets(<var> folder...): every target defined in the folders, with their
# subfolders, into <var>.
function(movarin_folder_targets var)
  set(found)
  foreach(folder ${ARGN})
    set(dirs ${CMAKE_SOURCE_DIR}/${folder})
    while(dirs)
      list(POP_FRONT dirs dir)
      if(NOT EXISTS ${dir}/CMakeLists.txt)
        continue()
      endif()
      get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
      get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
      list(APPEND found ${targets})
      list(APPEND dirs ${subdirs})
    endwhile()
  endforeach()
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# movarin_launcher_home(<target>): what a program that makes the launcher panel object on the
# launcher's own view needs beside its own sources: the view factory, the translation table
# and the items' texts, the panel's interface header, its libraries and the stand-in CoreDll.
function(movarin_launcher_home target)
  target_sources(${target} PRIVATE
    ${CMAKE_SOURCE_DIR}/launcher/tilegrid/launcher_view_factory.cpp
    ${CMAKE_SOURCE_DIR}/launcher/tilegrid/launcher_translation.cpp
    ${LAUNCHER_ITEM_STRINGS})
  movarin_typelib(${target} ${CMAKE_SOURCE_DIR}/launcher/panel/tilegrid_idl.idl NO_RESOURCE)
  target_link_libraries(${target} PRIVATE launcher_panel launcher_view launcher_details)
  add_dependencies(${target} coredll_standin)
endfunction()
