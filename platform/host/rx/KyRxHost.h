// KyRxHost.h - the host's process-wide calls: fatal stop, command-line
// output, and module handles.
#pragma once
#include <functional>
#include <string>
#include <string_view>

/// Stops the process with the text; never returns.
[[noreturn]] void kyrx_abort(const char* text);

/// Prints to the host's command line. The text is printf-style; pass
/// outside texts through "%s".
void kyutPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// "1 object", "2 objects": the count with the noun, which takes an "s"
/// for any count but one.
std::string kyutCounted(long long count, std::string_view noun);
/// Receives what the command line shows (the host program and tests set it;
/// the default writes to standard output). Returns the previous sink.
using KyutSink = std::function<void(std::string_view)>;
KyutSink kyutSetOutputSink(KyutSink sink);
/// True when a sink receives the command line: text nobody reads need not be made.
bool kyutOutputShown();

/// A loaded module's handle: its load address, unique while it is loaded.
using KyModuleHandle = const void*;
/// The handle of the module that holds `address` (pass the address of one of its own objects).
KyModuleHandle kyModuleHandleOf(const void* address);
/// The module's full file name; empty when the handle names no module.
std::string kyModuleFileName(KyModuleHandle module);
