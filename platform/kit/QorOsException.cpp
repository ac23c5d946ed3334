// QorOsException.cpp - the translator of the one user-interface thread and
// the floating-point status read after a guarded call.
#include "QorOsException.h"

#include <cfenv>

namespace {
// One translator per thread, matching the floating-point status, which is per thread too: a scope
// affects only the thread it runs on.
thread_local QorOsExceptionHandler::Translator gTranslator = nullptr;
/// Inexact results and underflows are ordinary arithmetic, not faults.
constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
} // namespace

void QorOsExceptionHandler::trans_func(unsigned code)
{
  // The floating-point type derives from QorOsException, so a handler for the base catches both.
  if (code == kFloatInvalid || code == kFloatDivideByZero || code == kFloatOverflow)
    throw QorOsExceptionFloatingPoint(code);
  throw QorOsException(code);
}

QorOsExceptionHandler::Translator QorOsExceptionHandler::setTranslator(Translator translator)
{
  const Translator previous = gTranslator;
  gTranslator = translator;
  return previous;
}

QorOsExceptionHandler::Translator QorOsExceptionHandler::translator()
{
  return gTranslator;
}

// Flags found on entry are saved before they are cleared, so check reports only what was raised
// afterwards.
QorOsExceptionScope::QorOsExceptionScope()
    : mPrevious(QorOsExceptionHandler::setTranslator(&QorOsExceptionHandler::trans_func)),
      mSavedFlags(std::fetestexcept(kFaultFlags))
{
  std::feclearexcept(kFaultFlags);
}

// Flags raised inside the scope and not checked are dropped; those found on entry are raised
// again.
QorOsExceptionScope::~QorOsExceptionScope()
{
  QorOsExceptionHandler::setTranslator(mPrevious);
  std::feclearexcept(kFaultFlags);
  if (mSavedFlags)
    std::feraiseexcept(mSavedFlags);
}

void QorOsExceptionScope::check()
{
  const int raised = std::fetestexcept(kFaultFlags);
  // Cleared before translating, because the translator may throw and the same fault must not be
  // reported twice.
  std::feclearexcept(kFaultFlags);
  const QorOsExceptionHandler::Translator translate = QorOsExceptionHandler::translator();
  if (!raised || !translate)
    return;
  // One code per check, by precedence: invalid and overflow together report only kFloatInvalid.
  translate(raised & FE_INVALID     ? QorOsExceptionHandler::kFloatInvalid
            : raised & FE_DIVBYZERO ? QorOsExceptionHandler::kFloatDivideByZero
                                    : QorOsExceptionHandler::kFloatOverflow);
}
