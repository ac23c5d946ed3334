# Run by CTest as it reads the tests: lists the suites of QOR_SUITES_PROGRAM
# (again only when the program was built anew) and adds a test for each, or
# for each QOR_SUITES_PER_PROCESS of them ("all": one test, the program whole).
# A tree configured before the share was set runs each suite alone.
if(NOT QOR_SUITES_PER_PROCESS GREATER 0 AND NOT QOR_SUITES_PER_PROCESS STREQUAL "all")
  set(QOR_SUITES_PER_PROCESS 1)
endif()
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
  string(REGEX MATCHALL "(^|\n)[^ \n][^ \n]*\\." lines "${listing}")
  set(suites "")
  foreach(suite IN LISTS lines)
    string(REGEX REPLACE "^\n?(.*)\\.$" "\\1" suite "${suite}")
    if(NOT suite MATCHES "^DISABLED_")
      list(APPEND suites "${suite}")
    endif()
  endforeach()
  list(LENGTH suites count)
  set(per_process ${QOR_SUITES_PER_PROCESS})
  if(per_process STREQUAL "all")
    set(per_process ${count})
  endif()
  set(first 0)
  while(first LESS count)
    # A test runs the suites from the first of its share to the last, in the
    # program's order. It is named with the program (two programs of one
    # folder may hold suites of one name), its first suite and how many more;
    # a whole program's test by the program alone.
    math(EXPR last "${first} + ${per_process} - 1")
    if(last GREATER_EQUAL count)
      math(EXPR last "${count} - 1")
    endif()
    list(SUBLIST suites ${first} ${per_process} share)
    list(GET suites ${first} test)
    set(test "${program}/${test}")
    math(EXPR more "${last} - ${first}")
    if(QOR_SUITES_PER_PROCESS STREQUAL "all")
      set(test "${program}")
    elseif(more GREATER 0)
      string(APPEND test "+${more}")
    endif()
    list(TRANSFORM share APPEND ".*")
    string(JOIN ":" filter ${share})
    # Each test starts from settings and a home folder of its own, set before
    # the program loads the modules that read them.
    set(settings "${QOR_SUITES_SETTINGS}/${test}")
    set(environment "${QOR_SUITES_ENVIRONMENT};QOR_TEST_SETTINGS=${settings}")
    string(APPEND environment ";HOME=${settings}/home")
    # With no timings of an earlier run, CTest starts the larger shares first.
    string(APPEND tests "add_test([=[${test}]=] \"${QOR_SUITES_PROGRAM}\" [=[--gtest_filter=${filter}]=])\n"
      "set_tests_properties([=[${test}]=] PROPERTIES ENVIRONMENT \"${environment}\" COST ${more})\n")
    math(EXPR first "${last} + 1")
  endwhile()
  file(WRITE "${QOR_SUITES_LIST}" "${tests}")
endif()
include("${QOR_SUITES_LIST}")
