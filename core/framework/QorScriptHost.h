// QorScriptHost.h - evaluates expressions and runs procedures of scripts for
// every module, in one embedded interpreter per process. Scripts get the
// language's own values and string, table and maths functions only: no
// files, processes or network, a memory cap, and a step budget that stops
// endless scripts.
#pragma once
#include <string>

#include "KyComObject.h"

/// The code does not compile.
inline constexpr HRESULT QOR_E_SCRIPT_SYNTAX = kyHresult(0x800A03EA);
/// The script failed while it ran (an error it raised, or memory ran out).
inline constexpr HRESULT QOR_E_SCRIPT_RUNTIME = kyHresult(0x80020009);
/// The script ran past its step budget and was stopped.
inline constexpr HRESULT QOR_E_SCRIPT_STOPPED = E_ABORT;

/// The scripting face of the library; its members keep no state of their own.
class QorScriptHost {
public:
  /// Runs `code` (definitions, usually); its result is not reported.
  void addCode(const std::string& code);
  /// The value of the expression; VT_EMPTY when it failed.
  CComVariant evaluate(const std::string& expression);
  /// Discards every loaded definition.
  HRESULT reset();
  /// What the procedure returns when called without arguments; VT_EMPTY when it failed.
  CComVariant run(const std::string& procedure);
};

/// The value of an expression ("1+2" gives VT_I4 3): integers that fit 32
/// bits as VT_I4, other numbers VT_R8, texts VT_BSTR, Booleans VT_BOOL, nil
/// VT_EMPTY. `result` is cleared first; E_FAIL for an empty expression.
HRESULT qorScriptEvaluate(const std::string& expression, VARIANT& result);
/// Resets the interpreter, runs `code`, then calls `procedure`;
/// DISP_E_UNKNOWNNAME when the code defines no such procedure.
HRESULT qorScriptRunCode(const std::string& code, const std::string& procedure, VARIANT& result);
/// Closes the interpreter; the next request opens a new one.
void qorScriptShutdown();
