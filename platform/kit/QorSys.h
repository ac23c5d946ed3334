// QorSys.h - the platform kit's public services: the user's language
// abbreviation and the file name of a module's resource library.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

/// Static services of the platform kit; not instantiated.
class QorSys {
public:
  QorSys() = delete;

  /// Three-letter abbreviation of the user's language ("enu", "deu", ...),
  /// taken from LC_ALL, LC_MESSAGES or LANG (the first that is set); "enu"
  /// when none is set or its language has no abbreviation here.
  static std::string getLangAbbrev();
  /// The same into a caller's buffer, cut to fit and always terminated
  /// (a buffer of 4 holds every abbreviation); nothing happens for size 0.
  static void getLangAbbrev(char* buffer, std::size_t bufferSize);

  /// File name of the resource library of a module in a language; see the
  /// .cpp for the scheme. Refuses (false, empty buffer) a name that is empty
  /// or holds a path separator, a language that is not 1 to 8 ASCII letters,
  /// or a result that does not fit the buffer with its terminator.
  static bool generateResourceDllName(const char* name, const char* langAbbrev, char* buffer,
                                      std::size_t bufferSize);
  /// The same as a text; empty when refused.
  static std::string generateResourceDllName(std::string_view name, std::string_view langAbbrev);
};
