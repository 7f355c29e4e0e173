# zlib from Debian's mingw package, and minizip compiled from the contrib folder of Debian's
# zlib source package, which scripts/fetch-sources.sh unpacks into third_party/.
if(TARGET minizip)
  return()
endif()

find_library(MOVARIN_ZLIB NAMES libz.a REQUIRED)
find_path(MOVARIN_ZLIB_INCLUDE zlib.h REQUIRED)
add_library(zlib_static STATIC IMPORTED GLOBAL)
set_target_properties(zlib_static PROPERTIES
  IMPORTED_LOCATION ${MOVARIN_ZLIB}
  INTERFACE_INCLUDE_DIRECTORIES ${MOVARIN_ZLIB_INCLUDE})

file(GLOB minizip_dirs ${CMAKE_SOURCE_DIR}/third_party/zlib-*/contrib/minizip)
list(SORT minizip_dirs)
list(POP_BACK minizip_dirs minizip_dir)
if(NOT minizip_dir OR NOT EXISTS ${minizip_dir}/unzip.c)
  message(FATAL_ERROR "minizip sources missing: run scripts/fetch-sources.sh")
endif()

# unzip.c and ioapi.c are what the launcher reads with; zip.c writes the tests' archives.
add_library(minizip STATIC ${minizip_dir}/unzip.c ${minizip_dir}/ioapi.c ${minizip_dir}/zip.c)
target_include_directories(minizip SYSTEM PUBLIC ${minizip_dir})
target_link_libraries(minizip PUBLIC zlib_static)
# Third-party code: its warnings are not ours to fix.
target_compile_options(minizip PRIVATE -w)
