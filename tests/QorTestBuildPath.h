// QorTestBuildPath.h - paths in the build and source trees of the running test program.
#pragma once

/// `relative` under the tree the program runs from (the folder above its
/// bin folder). A test program may be linked in a tree other than the one
/// that compiled it, so paths of programs and modules are found when it runs.
/// The text lives as long as the program.
const char* qorTestBuildPath(const char* relative);

/// `relative` under the source tree the test programs were built from (the
/// tree itself for ""). Test code names its data this way rather than by a
/// path compiled into each unit, so two checkouts of one commit compile their
/// tests alike and share the cached objects.
const char* qorTestSourcePath(const char* relative);
