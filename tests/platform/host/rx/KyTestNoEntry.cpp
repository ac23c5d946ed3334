// KyTestNoEntry.cpp - a shared library that is no module: it has no entry point.
extern "C" int kyTestNotAnEntryPoint()
{
  return 0;
}
