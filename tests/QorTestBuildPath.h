// QorTestBuildPath.h - a path in the build tree of the running test program.
#pragma once

/// `relative` under the tree the program runs from (the folder above its
/// bin folder). A test program may be linked in a tree other than the one
/// that compiled it, so paths of programs and modules are found when it runs.
/// The text lives as long as the program.
const char* qorTestBuildPath(const char* relative);
