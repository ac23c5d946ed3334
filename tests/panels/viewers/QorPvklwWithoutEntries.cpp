// QorPvklwWithoutEntries.cpp - a library named like the toolkit's light
// build that exports none of its entry points.
extern "C" int qorPvklwSomethingElse(int value)
{
  return value + 1;
}
