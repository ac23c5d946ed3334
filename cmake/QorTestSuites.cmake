# qor_add_test_suites(TARGET ENVIRONMENT vars...) registers a GoogleTest
# program with CTest as one test per test suite of it, found when CTest runs.
# A suite's cases run in one process, as GoogleTest runs them: a process of a
# sanitizer build costs a third of a second to start, more than most cases,
# and one process a case spent most of the suite's time starting programs.
function(qor_add_test_suites target)
  cmake_parse_arguments(S "" "" "ENVIRONMENT" ${ARGN})
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(QOR_SUITES_PROGRAM \"$<TARGET_FILE:${target}>\")
set(QOR_SUITES_ENVIRONMENT \"${S_ENVIRONMENT}\")
set(QOR_SUITES_LIST \"${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake\")
set(QOR_SUITES_SETTINGS \"${QOR_TEST_TMPDIR}settings\")
include(\"${PROJECT_SOURCE_DIR}/cmake/QorTestSuitesAdd.cmake\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
