// KyHeap.h - the heap of the host's programs: linked into a program, it makes
// the program take its memory in large pages where the system has them.
#pragma once

/// Gives the memory freed so far back to the system, so what is allocated next
/// is as fresh as in a program just started.
void kyHeapRelease();
