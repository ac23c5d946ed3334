// QorLispImp.h - the command module's functions for the host's LISP,
// defined for every drawing that is loaded and removed when it is unloaded.
#pragma once

/// The table of functions; the application object hands it the drawing
/// messages and the host's calls.
class LispImp {
public:
  LispImp() = default;
  virtual ~LispImp() = default;
  LispImp(const LispImp&) = delete;
  LispImp& operator=(const LispImp&) = delete;

  /// 1 once every function is defined for the current drawing; 0 when the host refused one.
  int defineFunctions();
  /// Runs the function the host calls; an unknown one answers nil. Always 1.
  int invoke();
  /// Removes the functions from the current drawing. Always 1.
  int undefineFunctions();
};
