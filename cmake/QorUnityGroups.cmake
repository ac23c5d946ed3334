# Unity batches by family. CMake's own batches run across a library's whole
# source list, so a file added anywhere moved every later file into another
# batch: new names met old ones from other folders, and files were taken out
# of the batches to keep them apart, each then compiling every header on its
# own (a fifth of a clean build). Here each family of a library's sources
# (the first folder below the library's) is cut into batches of the batch
# size, in the order the sources are listed: a file added to a family moves
# only that family's later batches.
#
# A file that still needs to compile alone sets QOR_UNITY_ALONE; so do files
# with flags of their own, which a batch could not give them.

function(qor_unity_targets out dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    qor_unity_targets(more ${sub})
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(qor_source_batched var target source)
  set(${var} FALSE PARENT_SCOPE)
  foreach(property QOR_UNITY_ALONE COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS
                   INCLUDE_DIRECTORIES)
    get_source_file_property(value ${source} TARGET_DIRECTORY ${target} ${property})
    if(value)
      return()
    endif()
  endforeach()
  set(${var} TRUE PARENT_SCOPE)
endfunction()

# A source's family: the first folder below its program's (walls/commands/X.cpp
# is of walls), so a batch stays within one family; the program's own folder
# is one more, and a source from elsewhere goes by its own folder.
function(qor_unity_family var base path)
  cmake_path(GET path PARENT_PATH folder)
  cmake_path(IS_PREFIX base "${folder}" NORMALIZE inside)
  if(inside)
    file(RELATIVE_PATH below ${base} ${folder})
    string(REGEX REPLACE "/.*" "" family "${below}")
    if(family STREQUAL "")
      set(family top)
    endif()
  else()
    file(RELATIVE_PATH family ${PROJECT_SOURCE_DIR} ${folder})
  endif()
  set(${var} ${family} PARENT_SCOPE)
endfunction()

# qor_unity_source(VAR TARGET SOURCE): VAR is the full path of SOURCE, a C++
# source of TARGET that may go in a batch, or empty; one that must compile
# alone is marked so.
function(qor_unity_source var target source)
  set(${var} "" PARENT_SCOPE)
  if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
    return()
  endif()
  # Relative names are the target's folder's; properties are set by full path.
  get_target_property(base ${target} SOURCE_DIR)
  cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${base} OUTPUT_VARIABLE path)
  qor_source_batched(batched ${target} ${path})
  if(NOT batched)
    set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES
                                SKIP_UNITY_BUILD_INCLUSION ON)
    return()
  endif()
  set(${var} ${path} PARENT_SCOPE)
endfunction()

# qor_family_batch(VAR KEY SIZE): VAR is the batch of family KEY that its next
# source goes in, SIZE sources a batch; the caller keeps the counts.
macro(qor_family_batch var key size)
  if(NOT DEFINED count_${key})
    set(count_${key} 0)
  endif()
  math(EXPR ${var} "${count_${key}} / ${size}")
  math(EXPR count_${key} "${count_${key}} + 1")
endmacro()

function(qor_group_target_sources target)
  get_target_property(size ${target} UNITY_BUILD_BATCH_SIZE)
  get_target_property(sources ${target} SOURCES)
  get_target_property(base ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    qor_unity_source(path ${target} ${source})
    if(NOT path)
      continue()
    endif()
    qor_unity_family(family ${base} ${path})
    string(MAKE_C_IDENTIFIER "${family}" key)
    qor_family_batch(batch ${key} ${size})
    set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES
                                UNITY_GROUP ${key}_${batch} SKIP_UNITY_BUILD_INCLUSION OFF)
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

# A test program keeps CMake's batches, whose files were written to them: the
# sources in the order listed, cut every batch size, under CMake's own names.
# The files taken out of those batches only so that the batches after them
# stayed as they were go into batches of their own, family by family, of
# QOR_TEST_ALONE_BATCH_SIZE: each had compiled every header again. A file
# that must still compile alone sets QOR_UNITY_ALONE, as in the libraries.
set(QOR_TEST_ALONE_BATCH_SIZE 6)

function(qor_group_test_sources target)
  get_target_property(size ${target} UNITY_BUILD_BATCH_SIZE)
  get_target_property(sources ${target} SOURCES)
  # A file listed twice is compiled once, in its first place.
  list(REMOVE_DUPLICATES sources)
  get_target_property(base ${target} SOURCE_DIR)
  set(count 0)
  set(groups)
  set(regrouped FALSE)
  foreach(source IN LISTS sources)
    qor_unity_source(path ${target} ${source})
    if(NOT path)
      continue()
    endif()
    get_source_file_property(skipped ${path} TARGET_DIRECTORY ${target}
                             SKIP_UNITY_BUILD_INCLUSION)
    if(NOT skipped)
      math(EXPR batch "${count} / ${size}")
      math(EXPR count "${count} + 1")
      list(APPEND groups ${path} ${batch})
      continue()
    endif()
    qor_unity_family(family ${base} ${path})
    string(MAKE_C_IDENTIFIER "alone_${family}" key)
    qor_family_batch(batch ${key} ${QOR_TEST_ALONE_BATCH_SIZE})
    list(APPEND groups ${path} ${key}_${batch})
    set(regrouped TRUE)
  endforeach()
  # A program with no file taken out keeps CMake's batching as it is.
  if(NOT regrouped)
    return()
  endif()
  while(groups)
    list(POP_FRONT groups path group)
    set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES
                                UNITY_GROUP ${group} SKIP_UNITY_BUILD_INCLUSION OFF)
  endwhile()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

# Called once every target exists.
function(qor_group_unity_sources)
  set(QOR_TESTS_DIR ${PROJECT_SOURCE_DIR}/tests)
  qor_unity_targets(targets ${PROJECT_SOURCE_DIR})
  foreach(target IN LISTS targets)
    get_target_property(unity ${target} UNITY_BUILD)
    if(NOT unity)
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    get_target_property(folder ${target} SOURCE_DIR)
    cmake_path(IS_PREFIX QOR_TESTS_DIR "${folder}" NORMALIZE test)
    if(type MATCHES "^(SHARED|STATIC|MODULE|OBJECT)_LIBRARY$")
      qor_group_target_sources(${target})
    elseif(type STREQUAL "EXECUTABLE" AND test)
      qor_group_test_sources(${target})
    endif()
  endforeach()
endfunction()
