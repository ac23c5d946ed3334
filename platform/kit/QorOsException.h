// QorOsException.h - processor exceptions as typed exceptions: a scope
// installs the translator around a call into code that may raise them (the
// host's graphics), and after the call the exceptions the processor
// recorded reach the translator, which throws.
#pragma once
#include <exception>

/// A processor exception raised inside a guarded call.
class QorOsException : public std::exception {
public:
  explicit QorOsException(unsigned code) : mCode(code) {}
  unsigned code() const { return mCode; }
  const char* what() const noexcept override { return "processor exception"; }

private:
  unsigned mCode;
};

/// An invalid operation, a division by zero or an overflow of floating-point
/// arithmetic.
class QorOsExceptionFloatingPoint : public QorOsException {
public:
  using QorOsException::QorOsException;
  const char* what() const noexcept override { return "floating-point exception"; }
};

/// The translator of processor exceptions into typed exceptions.
class QorOsExceptionHandler {
public:
  /// Codes handed to a translator.
  static constexpr unsigned kFloatInvalid = 0xC0000090u;
  static constexpr unsigned kFloatDivideByZero = 0xC000008Eu;
  static constexpr unsigned kFloatOverflow = 0xC0000091u;
  using Translator = void (*)(unsigned code);
  /// Throws a `QorOsExceptionFloatingPoint` for the floating-point codes, a
  /// `QorOsException` for any other.
  static void trans_func(unsigned code);
  /// Installs a translator (null: none) and answers the one it replaces.
  static Translator setTranslator(Translator translator);
  static Translator translator();
};

/// Installs `QorOsExceptionHandler::trans_func` for its life and restores the
/// translator and the floating-point status it found. `check` hands the
/// floating-point exceptions recorded since the scope began (or the last
/// check) to the installed translator.
class QorOsExceptionScope {
public:
  QorOsExceptionScope();
  ~QorOsExceptionScope();
  QorOsExceptionScope(const QorOsExceptionScope&) = delete;
  QorOsExceptionScope& operator=(const QorOsExceptionScope&) = delete;
  void check();

private:
  QorOsExceptionHandler::Translator mPrevious;
  int mSavedFlags;
};
