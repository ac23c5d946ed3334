// KyEdInput.h - the host's get functions: points, corners, distances, angles,
// numbers, keywords and texts answered at the command line, with the input
// controls of kyedInitGet and the host's result codes.
#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "KyGePoint3d.h"

/// What a get function answers.
enum KyEdResult : int {
  kKyEdNormal = 5100,
  kKyEdNone = 5000, // an empty answer (Enter)
  kKyEdError = -5001,
  kKyEdCancel = -5002, // "^C", or the input ended
  kKyEdRejected = -5003,
  kKyEdKeyword = -5005, // `kyedGetInput` has the keyword
  kKyEdModeless = 5027, // a modeless action interrupted the prompt
};

/// Bits of `kyedInitGet`, for the next get function only.
enum KyEdInitGetBits : int {
  kKyEdNoNull = 1, // an empty answer asks again
  kKyEdNoZero = 2,
  kKyEdNoNegative = 4,
  kKyEdNoLimits = 8, // no drawing limits are checked here, so this changes nothing
  kKyEdDashed = 32,  // rubber band drawn dashed
};

/// Where the answers come from: the host program's command line, a test's list.
class KyEdInputSource {
public:
  virtual ~KyEdInputSource() = default;
  /// Shows the prompt (it carries its own leading newline) and answers the
  /// next answer; nothing once the input has ended.
  virtual std::optional<std::string> answer(const std::string& prompt) = 0;
  /// As `answer`, for a prompt whose answer may hold blanks: the answer runs
  /// to the end of its line. A source of whole answers answers as `answer` does.
  virtual std::optional<std::string> answerLine(const std::string& prompt)
  {
    return answer(prompt);
  }
  /// A bad answer was refused: answers typed after it on the same line are
  /// dropped, so they are never taken for commands or for the next answer.
  virtual void rejectLine() {}
  /// True once the source gives no more answers after a refused one (a script
  /// stops there): the prompt that refused is cancelled.
  virtual bool stopped() const { return false; }
  /// True while the line of the last answer has more answers (a drag's samples).
  virtual bool hasPendingAnswer() const { return false; }
};

/// Refuses the answer a command took but can't use (a name the drawing lacks,
/// a size no shape can have) the way a prompt refuses a bad number: prints
/// `why`, and drops the rest of the answer's line so that it is never run as
/// commands. True when the input stops there (a script): the command ends;
/// false when the command may ask again.
bool kyedRefuseAnswer(const std::string& why);

/// True for the answers that cancel a prompt: "^C" and the Esc byte.
bool kyedIsCancelAnswer(const std::string& answer);

/// Sets where the answers come from (null: every prompt is cancelled); answers the previous source.
KyEdInputSource* kyedSetInputSource(KyEdInputSource* source);
KyEdInputSource* kyedInputSource();
/// Escape on the command line while a command runs: its next prompt is
/// cancelled. `now` handles it at once, so the command ends as cancelled even
/// when it asks nothing more; otherwise it waits for the next prompt, and one
/// still waiting when the command ends reaches the command prompt, where
/// Escape does nothing. Nothing while no command runs.
void kyedPressEscape(bool now);
/// A command that cancels its own prompt (an Escape it posted, to act on a
/// click and ask again) takes the cancel back, so that it ends as it ends:
/// `kyedTakePromptCancels` answers whether a prompt was cancelled since the
/// last call and forgets it; `kyedKeepPromptCancel` marks one again.
bool kyedTakePromptCancels();
void kyedKeepPromptCancel();

/// A modeless action changed what a running command works on (the property
/// palette set a value): its waiting prompt answers kKyEdModeless, and so
/// does its next prompt when none waits. Nothing while no command runs.
void kyedInterruptPrompt();
/// Drops an interruption no prompt took (the command ended).
void kyedDropInterrupt();

/// A prompt as it was asked: its text without the leading newline, and the
/// keywords it offered.
struct KyEdPrompt {
  std::string text;
  std::string keywords;
};
/// The latest prompts, oldest first; only the last `kyedPromptLogSize` are kept.
const std::deque<KyEdPrompt>& kyedPromptLog();
void kyedClearPromptLog();
constexpr std::size_t kyedPromptLogSize = 256;

/// Input controls and keywords ("Width Bulge Close", local words first, then
/// "_" and the global words in the same order) for the next get function.
int kyedInitGet(int bits, const char* keywords);

/// "x,y[,z]", "@dx,dy[,dz]" from the last point, "@d<a" or "d<a" in polar form.
/// Points given and answered (and the last point) are in the drawing's user
/// coordinate system; the input-point filters and monitors see world points.
int kyedGetPoint(const KyGePoint3d* base, const char* prompt, KyGePoint3d& point);
/// The other corner of a rectangle from `base`.
int kyedGetCorner(const KyGePoint3d& base, const char* prompt, KyGePoint3d& corner);
/// A distance in the drawing's units, or a point (its distance from `base`;
/// without a base the prompt asks for a second point).
int kyedGetDist(const KyGePoint3d* base, const char* prompt, double& value);
/// A scale factor: a number, or a point (its distance from `base`), as a distance reads.
int kyedGetScaleFactor(const KyGePoint3d* base, const char* prompt, double& factor);
/// The colour numbers of BYLAYER and BYBLOCK.
constexpr int kKyEdColorByLayer = 256;
constexpr int kKyEdColorByBlock = 0;
/// A colour: an index 1..255, BYLAYER or BYBLOCK (their first three letters at least).
int kyedGetColor(const int* defaultColor, const char* prompt, int& color);
/// An angle in the drawing's angular units, or a point (its direction from
/// `base`), in radians.
int kyedGetAngle(const KyGePoint3d* base, const char* prompt, double& value);
/// As `kyedGetAngle`, measured from the east whatever the drawing's base angle.
int kyedGetOrient(const KyGePoint3d* base, const char* prompt, double& value);
int kyedGetReal(const char* prompt, double& value);
/// A whole number from -32768 to 32767.
int kyedGetInt(const char* prompt, int& value);
/// One of the keywords of `kyedInitGet` (its global word); an empty answer gives kKyEdNone.
int kyedGetKword(const char* prompt, char* keyword, std::size_t size);
/// A text; with `allowBlanks` 0 a blank ends it, otherwise it runs to the end
/// of its line (a script's line end answers it).
/// Control characters and invalid UTF-8 are refused.
int kyedGetString(int allowBlanks, const char* prompt, char* text, std::size_t size);
/// The keyword (global word) of the get function that answered kKyEdKeyword.
int kyedGetInput(char* keyword, std::size_t size);

/// The string forms the host program's own commands use.
int kyedGetKword(const char* prompt, std::string& keyword);
int kyedGetString(int allowBlanks, const char* prompt, std::string& text);

/// The last point answered at a point, corner or distance prompt ("@" is relative to it).
KyGePoint3d kyedLastPoint();
void kyedSetLastPoint(const KyGePoint3d& point);
