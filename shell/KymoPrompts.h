// KymoPrompts.h - the host program's commands ask through the editor's get
// functions; these read a value of one kind, and add what a command makes to
// model space.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyEdInput.h"
#include "KyErrorStatus.h"
#include "KyGePoint3d.h"

class KyDbEntity;

/// A text answered at "<prompt>" (the prompt without its leading newline);
/// nothing when cancelled.
std::optional<std::string> kymoAskText(const std::string& prompt);
/// Asks "<title>: " (or "<title> <fallback>: ", Enter taking the fallback)
/// through the file dialog; an empty answer without a fallback prints why.
std::optional<std::string> kymoAskFileName(const char* title = "File name",
                                           const std::string& fallback = {});
/// True when `answer` is `word` or a leading part of it, in any case ("C" for "Close").
bool kymoIsWord(const std::string& answer, const char* word);

/// Ask "Specify <what>: " with the controls of `kyedInitGet` (an answer is
/// required unless `bits` say otherwise); nothing when cancelled or empty.
/// Points (and bases) are world points: answers typed in the user coordinate
/// system are converted.
std::optional<double> kymoAskNumber(const char* what, int bits = kKyEdNoNull);
std::optional<double> kymoAskDistance(const KyGePoint3d* base, const char* what,
                                      int bits = kKyEdNoNull);
std::optional<double> kymoAskScale(const char* what, int bits = kKyEdNoNull);
/// In radians.
std::optional<double> kymoAskAngle(const char* what, int bits = kKyEdNoNull);
/// Ask "Specify <what> <fallback>: ", the fallback in the drawing's units,
/// which Enter takes; nothing when cancelled.
std::optional<double> kymoAskDistanceOr(const KyGePoint3d* base, const char* what, double fallback,
                                        int bits = 0);
std::optional<double> kymoAskAngleOr(const char* what, double fallback, int bits = 0);
std::optional<int> kymoAskInteger(const char* what, int bits = kKyEdNoNull);
std::optional<KyGePoint3d> kymoAskPoint(const char* what, int bits = kKyEdNoNull);

/// The answer to a prompt for a point or a keyword.
struct KymoPointOrWord {
  int result = kKyEdCancel; // kKyEdNormal (point), kKyEdKeyword, kKyEdNone or kKyEdCancel
  KyGePoint3d point;
  std::string keyword; // the global keyword
};
KymoPointOrWord kymoAskPointOrWord(const std::string& prompt, const char* keywords,
                                   const KyGePoint3d* base = nullptr, int bits = 0);

/// The entities answered at "Select objects:" (windows, picks, handles...)
/// until Enter; nothing when cancelled, an empty list when none was selected.
/// A command that takes the pick-first selection gets it without a prompt
/// when there is one (and PICKFIRST is 1), and empties it.
std::optional<std::vector<KyDbObjectId>> kymoAskObjects();
/// Takes out the entities on a locked layer, which edits leave as they are;
/// answers how many it took.
std::size_t kymoDropLocked(std::vector<KyDbObjectId>& ids);

/// A pick at the command prompt with no command running ("#HANDLE", or "pick"
/// and then a point): the entity joins the drawing's pick-first selection.
bool kymoPickFirst(const std::string& answer);

/// Copies the entities into model space with what they refer to; answers
/// the copies (nothing, and why printed, when the copy failed).
std::optional<std::vector<KyDbObjectId>> kymoCopyObjects(const std::vector<KyDbObjectId>& ids);

/// Prints "Can't <what> "<subject>": <why>." once (a reason that already
/// names the file loses its own "can't ..." lead), or the status in words
/// when there is no reason; answers false.
bool kymoFailed(const char* what, const std::string& subject, Kymo::ErrorStatus es,
                const std::string& why = {});

/// Prints ""<subject>": Point lies outside the drawing's coordinate range." for
/// an edit that would put the object past the bound (the prompts' words for a
/// point there); answers false.
bool kymoOutsideRange(const std::string& subject);

/// Refuses the answer just given (a name the drawing lacks) as a prompt refuses
/// a bad number: prints why and drops the rest of its line; a script stops
/// there. Answers false: the command ends.
bool kymoRefused(const std::string& why);
/// kymoRefused with the message of kymoFailed.
bool kymoRefused(const char* what, const std::string& subject, Kymo::ErrorStatus es,
                 const std::string& why = {});

/// Appends to the current drawing's model space (the entity takes the
/// drawing's current colour and layer).
Kymo::ErrorStatus kymoAppend(std::unique_ptr<KyDbEntity> entity, KyDbObjectId& id);
/// kymoAppend, printing "Can't add the <what>: ..." when it fails.
bool kymoAdded(const char* what, std::unique_ptr<KyDbEntity> entity, KyDbObjectId& id);
