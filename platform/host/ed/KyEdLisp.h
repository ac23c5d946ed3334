// KyEdLisp.h - the host's small LISP: modules register functions for each
// drawing (`kyedDefun` while handling the drawing-load message) and the host
// calls them with the invoke message; expressions typed at the command line
// are read (within bounds), evaluated and printed. Besides those functions it
// knows `quote`, `setq`, `list` and `command` (which runs commands, its
// arguments answering their prompts). It reads no files, starts
// no processes and opens no connections.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "KyResBuf.h"

/// An expression is read only up to these bounds; past them it is refused.
constexpr std::size_t kyedLispMaxLength = 65536; // characters
constexpr std::size_t kyedLispMaxDepth = 64;     // lists inside lists
/// A value, and all a drawing's symbols together, hold at most these many
/// cells (an atom or a list; text counts a cell per 64 characters).
constexpr std::size_t kyedLispMaxValueCells = std::size_t(1) << 16;
constexpr std::size_t kyedLispMaxSymbolCells = std::size_t(1) << 20;

/// Registers a function of the module handling the current message for the
/// current drawing; `code` is what `kyedGetFunCode` answers when it is called.
/// Answers kKyEdNormal, or 0 when refused (no drawing, no module, a bad name, a negative code).
int kyedDefun(const char* name, short code);
/// Removes the current drawing's function of that name and code; kKyEdError when there is none.
int kyedUndef(const char* name, short code);
/// While the host calls a function: its code, else kKyEdError.
int kyedGetFunCode();
/// While the host calls a function: its arguments (the host's, valid during the call), else null.
resbuf* kyedGetArgs();
/// The value the function called returns (nil when it sets none).
int kyedRetNil();
int kyedRetList(const resbuf* list);
/// A LISP symbol's value in the current drawing: a new chain for the caller to
/// free (null for nil); kKyEdNormal, or kKyEdError for a bad name.
int kyedGetSym(const char* name, resbuf** value);
int kyedPutSym(const char* name, const resbuf* value);

/// What an expression gave: its printed value, or the error message.
struct KyEdLispResult {
  bool ok = false;
  std::string text;
  /// The value as an answer to a prompt: a list of two or three numbers as
  /// "x,y[,z]", a number or text as itself, an entity as "#HANDLE", nil as
  /// Enter (""); anything else as printed.
  std::string answer;
};
/// Reads and evaluates one expression in the current drawing, telling the
/// editor's reactors (LISP will start, then ended or cancelled).
KyEdLispResult kyedEvaluateLisp(std::string_view expression);
