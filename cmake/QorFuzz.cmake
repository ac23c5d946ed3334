# qor_fuzz_target(NAME SOURCES files... LIBS libs... CORPUS folder [REPLAY paths...])
# SOURCES define LLVMFuzzerTestOneInput. Every build gets NAMEReplay, a test
# that feeds it each corpus file, every truncation of it and single-bit flips
# of it; with QOR_FUZZ (a clang build, see scripts/fuzz) NAME is a libFuzzer program.
# The sanitizer build, also clang's, runs every replay under both checkers.
# REPLAY (files or folders) narrows the test to the seeds that reach code the
# others do not: the replay's cost grows with the square of a seed's size. A
# fuzzing run still starts from the whole CORPUS.
option(QOR_FUZZ "Build the libFuzzer programs (needs clang)" OFF)
# A build that only replays the seeds (scripts/fuzz all) needs no optimiser:
# at -O0 it compiles in two fifths of the time, and the seeds run in seconds.
option(QOR_FUZZ_SEEDS_ONLY "Build the libFuzzer programs unoptimised, to replay their seeds" OFF)

# The libraries are instrumented too: the readers they hold are what is fuzzed,
# and a fault there must stop the run.
# A build that only replays the seeds leaves the address and undefined-behaviour
# checks out: the sanitizer suite replays every seed with them, cut and with
# bits flipped, so what this build adds is that the libFuzzer programs link.
if(QOR_FUZZ AND QOR_FUZZ_SEEDS_ONLY)
  add_compile_options(-fsanitize=fuzzer-no-link -O0 -g0)
elseif(QOR_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

function(qor_fuzz_target name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS;REPLAY" ${ARGN})
  if(NOT F_REPLAY)
    set(F_REPLAY ${F_CORPUS})
  endif()
  if(QOR_FUZZ)
    # "QorFuzzPrograms" builds them all, as CI does (scripts/fuzz all).
    if(NOT TARGET QorFuzzPrograms)
      add_custom_target(QorFuzzPrograms)
    endif()
    add_executable(${name} ${F_SOURCES})
    add_dependencies(QorFuzzPrograms ${name})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz)
    # scripts/fuzz seeds the run from here.
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz-corpus/${name} "${F_CORPUS}")
  endif()
  add_executable(${name}Replay ${F_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz/QorFuzzReplay.cpp)
  target_link_libraries(${name}Replay PRIVATE ${F_LIBS} QorTestSettings)
  target_include_directories(${name}Replay PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz)
  add_test(NAME ${name}Replay COMMAND ${name}Replay ${F_REPLAY})
  set_tests_properties(${name}Replay PROPERTIES
    ENVIRONMENT "QOR_TEST_SETTINGS=${QOR_TEST_TMPDIR}settings/${name}Replay")
endfunction()
