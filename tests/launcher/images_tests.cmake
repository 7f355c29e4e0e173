# The ZIP reader and the image pack, over archives and packs made at test time.
add_library(archive_fixtures STATIC ${CMAKE_CURRENT_LIST_DIR}/archive_fixtures.cpp)
target_link_libraries(archive_fixtures PUBLIC test_support minizip)

movarin_test(zip_reader_test ${CMAKE_CURRENT_LIST_DIR}/zip_reader_test.cpp
             LIBS launcher_images archive_fixtures)
movarin_test(image_pack_test ${CMAKE_CURRENT_LIST_DIR}/image_pack_test.cpp
             LIBS launcher_images archive_fixtures)
movarin_test(pack_robustness_test ${CMAKE_CURRENT_LIST_DIR}/pack_robustness_test.cpp
             LIBS launcher_images archive_fixtures)
