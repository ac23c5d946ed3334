// QorTestUnderSanitizer.h - whether the running program has the address checks.
#pragma once

// The sanitizer build may link test code compiled without the checks (CI
// links the release build's test objects), so only the running program can
// tell: the checks' runtime defines this symbol.
extern "C" void __asan_init() __attribute__((weak));

inline bool qorTestRunsWithAddressChecks()
{
  return &__asan_init != nullptr;
}
