# Run by CTest as it reads the tests: lists the suites of QOR_SUITES_PROGRAM
# (again only when the program was built anew) and adds a test for each.
if(NOT EXISTS "${QOR_SUITES_LIST}" OR "${QOR_SUITES_PROGRAM}" IS_NEWER_THAN "${QOR_SUITES_LIST}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${QOR_SUITES_LIST}")
  execute_process(COMMAND "${QOR_SUITES_PROGRAM}" --gtest_list_tests
    OUTPUT_VARIABLE listing RESULT_VARIABLE listed TIMEOUT 120)
  get_filename_component(program "${QOR_SUITES_PROGRAM}" NAME)
  set(tests "")
  if(NOT listed EQUAL 0)
    # A program that cannot list its cases is a failing test, not no test.
    string(APPEND tests "add_test([=[${program}]=] \"${QOR_SUITES_PROGRAM}\")\n")
  endif()
  # A suite's line is its name and a dot, at the start of the line.
  string(REGEX MATCHALL "(^|\n)[^ \n][^ \n]*\\." suites "${listing}")
  foreach(suite IN LISTS suites)
    string(REGEX REPLACE "^\n?(.*)\\.$" "\\1" suite "${suite}")
    if(suite MATCHES "^DISABLED_")
      continue()
    endif()
    # Named with the program: two programs of one folder may hold suites of one name.
    set(test "${program}/${suite}")
    # Each suite starts from settings and a home folder of its own, set before
    # the program loads the modules that read them.
    set(settings "${QOR_SUITES_SETTINGS}/${test}")
    set(environment "${QOR_SUITES_ENVIRONMENT};QOR_TEST_SETTINGS=${settings}")
    string(APPEND environment ";HOME=${settings}/home")
    string(APPEND tests "add_test([=[${test}]=] \"${QOR_SUITES_PROGRAM}\" [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${test}]=] PROPERTIES ENVIRONMENT \"${environment}\")\n")
  endforeach()
  file(WRITE "${QOR_SUITES_LIST}" "${tests}")
endif()
include("${QOR_SUITES_LIST}")
