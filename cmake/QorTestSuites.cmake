# qor_add_test_suites(TARGET ENVIRONMENT vars...) registers a GoogleTest
# program with CTest as one test per test suite of it (or per few suites),
# found when CTest runs.
# A suite's cases run in one process, as GoogleTest runs them: a process of a
# sanitizer build costs a third of a second to start, more than most cases,
# and one process a case spent most of the suite's time starting programs.
# The sanitizer build runs several suites in a process; "all" runs each
# program whole, as CI's release suite does, so a suite that passes only alone
# shows (scripts/test-whole runs a tree's programs whole too).
if(QOR_SANITIZE)
  set(qor_suites_per_process 8)
else()
  set(qor_suites_per_process 1)
endif()
set(QOR_TEST_SUITES_PER_PROCESS ${qor_suites_per_process} CACHE STRING
  "How many test suites of a program one CTest test runs (1 to run each alone, all for the program whole)")
if(NOT QOR_TEST_SUITES_PER_PROCESS MATCHES "^([1-9][0-9]*|all)$")
  message(FATAL_ERROR "QOR_TEST_SUITES_PER_PROCESS must be a whole number from 1, or all: ${QOR_TEST_SUITES_PER_PROCESS}")
endif()

function(qor_add_test_suites target)
  cmake_parse_arguments(S "" "" "ENVIRONMENT" ${ARGN})
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  # The list is named with the share, so changing it lists the tests anew.
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_${QOR_TEST_SUITES_PER_PROCESS}.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(QOR_SUITES_PROGRAM \"$<TARGET_FILE:${target}>\")
set(QOR_SUITES_ENVIRONMENT \"${S_ENVIRONMENT}\")
set(QOR_SUITES_LIST \"${list_file}\")
set(QOR_SUITES_PER_PROCESS ${QOR_TEST_SUITES_PER_PROCESS})
set(QOR_SUITES_SETTINGS \"${QOR_TEST_TMPDIR}settings\")
include(\"${PROJECT_SOURCE_DIR}/cmake/QorTestSuitesAdd.cmake\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
