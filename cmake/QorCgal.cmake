# qor_cgal(TARGET SOURCES...) gives the target CGAL for the sources of it that
# include CGAL. Its templates are the heaviest code we compile: such a file
# builds in a translation unit of its own, and the sanitizer build checks it
# for bad addresses but not for undefined behaviour, whose checks inside
# CGAL's templates would take a compile of it past 2 GiB.
set(CGAL_DO_NOT_WARN_ABOUT_CMAKE_BUILD_TYPE TRUE)
function(qor_cgal target)
  find_package(CGAL REQUIRED)
  target_link_libraries(${target} PRIVATE CGAL::CGAL)
  set_property(SOURCE ${ARGN} TARGET_DIRECTORY ${target} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
  if(QOR_SANITIZE)
    set_property(SOURCE ${ARGN} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS
      -fno-sanitize=undefined)
  endif()
endfunction()
