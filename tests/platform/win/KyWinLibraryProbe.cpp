// KyWinLibraryProbe.cpp - a library loaded by the tests: two entry points
// by name and an ordinal table, one row of which names no export.
#include "KyWinOrdinals.h"

extern "C" int kyWinProbeTwice(int value)
{
  return 2 * value;
}

extern "C" int kyWinProbeNegate(int value)
{
  return -value;
}

extern "C" const KyWinOrdinal kyWinOrdinals[] = {
    {7, "kyWinProbeTwice"}, {8, "kyWinProbeNegate"}, {9, "kyWinProbeAbsent"}, {0, nullptr}};
