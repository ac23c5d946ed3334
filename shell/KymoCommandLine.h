// KymoCommandLine.h - the host program's command line: commands and the
// answers to their prompts come from a script or standard input, one
// answer per token, as host script files give them.
#pragma once
#include <deque>
#include <istream>
#include <optional>
#include <string>

/// Splits input lines into answers. A line holds one answer or several
/// separated by blanks; a double-quoted answer keeps its blanks; ";" starts
/// a comment line. Answers are echoed after their prompt when `echo` is set,
/// so a script's transcript reads like a session.
class KymoCommandLine {
public:
  KymoCommandLine(std::istream& input, bool echo) : mInput(input), mEcho(echo) {}

  /// Shows the prompt and answers the next token; nothing at the end of input.
  std::optional<std::string> prompt(const std::string& text);
  /// The next answer without taking it; nothing at the end of input.
  std::optional<std::string> peek();
  /// True once the input is exhausted and no token is pending.
  bool atEnd();
  /// True while answers of the line last read are left.
  bool hasPendingAnswer() const { return !mPending.empty(); }

private:
  bool fill();
  std::istream& mInput;
  bool mEcho;
  std::deque<std::string> mPending;
};
