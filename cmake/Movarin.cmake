# Build helpers shared by the deliverables.

# movarin_test(NAME source... LIBS lib...): a GoogleTest program run by ctest under Wine.
function(movarin_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} test_support)
  add_test(NAME ${name} COMMAND ${name})
endfunction()
