// KyRxHost.cpp - fatal stop, command-line output and module handles.
#include "KyRxHost.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <iostream>
#include <string>
#include <vector>

namespace {
// Command-line text is formatted into a buffer and handed to one replaceable sink, while module
// handles and file names come from the dynamic loader through dladdr. The sink is a function-local
// static, so it is built on first use, even when a static initialiser elsewhere prints first. It
// is returned by reference so that kyutSetOutputSink can swap it in place.
KyutSink& outputSink()
{
  static KyutSink sink = [](std::string_view text) { std::cout << text << std::flush; };
  return sink;
}
} // namespace

void kyrx_abort(const char* text)
{
  std::fprintf(stderr, "\nFATAL ERROR: %s\n", text);
  std::fflush(stderr);
  std::abort();
}

std::string kyutCounted(long long count, std::string_view noun)
{
  return std::to_string(count) + ' ' + std::string(noun) + (count == 1 ? "" : "s");
}

void kyutPrintf(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  // The measuring vsnprintf uses up the list it is given, so it gets a copy and args stays fresh
  // for the second call.
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length > 0) {
    // One byte more than the text for vsnprintf's terminator, which the view passed to the sink
    // leaves out.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    if (outputSink())
      outputSink()(std::string_view(buffer.data(), static_cast<std::size_t>(length)));
  }
  va_end(args);
}

KyutSink kyutSetOutputSink(KyutSink sink)
{
  KyutSink previous = std::move(outputSink());
  outputSink() = std::move(sink);
  return previous;
}

bool kyutOutputShown()
{
  return bool(outputSink());
}

KyModuleHandle kyModuleHandleOf(const void* address)
{
  Dl_info info{};
  return dladdr(address, &info) ? info.dli_fbase : nullptr;
}

std::string kyModuleFileName(KyModuleHandle module)
{
  // The handle is itself an address inside the module, so dladdr can look it up again.
  Dl_info info{};
  if (!module || !dladdr(module, &info) || !info.dli_fname)
    return {};
  return info.dli_fname;
}
