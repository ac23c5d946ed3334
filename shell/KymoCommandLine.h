// KymoCommandLine.h - the host program's command line: commands and the
// answers to their prompts come from a script or standard input, one
// answer per token, as host script files give them.
#pragma once
#include <cstddef>
#include <deque>
#include <istream>
#include <optional>
#include <string>

#include "KyEdInput.h"

/// Splits input lines into answers for the editor's prompts. A line holds
/// one answer or several separated by blanks; a double-quoted answer keeps
/// its blanks; ";" starts a comment line. Answers are echoed after their
/// prompt when `echo` is set, so a script's transcript reads like a session.
/// The end of the input answers one Enter (a script's last line end), then
/// nothing, which cancels. A script (`stopAtRefusal`) stops at its first
/// refused answer, naming its line, rather than feeding its next lines to the
/// prompt that refused it.
class KymoCommandLine : public KyEdInputSource {
public:
  /// Lines longer than this end the input with a message: a script is text
  /// of short lines, and an endless one (a device, a binary file) would
  /// otherwise take all memory.
  static constexpr std::size_t kMaxLine = 1 << 20;

  KymoCommandLine(std::istream& input, bool echo, bool stopAtRefusal = false)
      : mInput(input), mEcho(echo), mStopAtRefusal(stopAtRefusal)
  {
  }

  std::optional<std::string> answer(const std::string& prompt) override;
  /// Drops the rest of the line and remembers that the input had a bad answer;
  /// a script stops there.
  void rejectLine() override;
  bool stopped() const override { return mStopped; }
  /// The next answer without taking it; nothing at the end of input.
  std::optional<std::string> peek();
  /// True while answers of the line last read are left.
  bool hasPendingAnswer() const override { return !mPending.empty(); }
  /// True once the input ended (its last Enter was given).
  bool inputEnded() const { return mEnterGiven; }
  /// True once an answer was refused or the input was unreadable: the script failed.
  bool failed() const { return mFailed; }

private:
  bool fill();
  std::istream& mInput;
  bool mEcho;
  bool mStopAtRefusal;
  bool mStopped = false;
  std::deque<std::string> mPending;
  /// The line the pending answers come from (0: text a module queued), and
  /// the last prompt and answer, for the message that stops a script.
  std::size_t mPendingLine = 0;
  std::string mLastPrompt;
  std::string mLastAnswer;
  bool mEnded = false;
  bool mEnterGiven = false;
  bool mFailed = false;
  std::size_t mLineNumber = 0;
};
