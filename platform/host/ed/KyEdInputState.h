// KyEdInputState.h - what the editor's command runner learns from the get
// functions (private to the editor).
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "KyGePoint3d.h"

/// True when a prompt was cancelled since the last call; clears the mark.
bool kyedTakeCancelMark();
/// Marks a cancel again (kept across a transparent command).
void kyedSetCancelMark();
/// Drops an Escape no prompt took (the last command ended).
void kyedDropEscape();
/// How one kind of prompt reads an answer: null when it took the answer,
/// else the message that refuses it.
using KyEdAnswerReader = std::function<const char*(const std::string& answer)>;
/// What a reader answers for a word whose value is the next answer (an object
/// snap typed before its point): the loop asks for that with "of".
extern const char* const kKyEdValueFollows;
/// The loop every get function shares (cancel, interruption, transparent
/// commands, Enter, keywords, refusal and asking again) with the controls and
/// keywords of the last `kyedInitGet`.
int kyedAcquire(const char* prompt, const KyEdAnswerReader& read);
/// The controls and keywords of the last `kyedInitGet`, taken: they hold for one prompt.
struct KyEdControls {
  int bits = 0;
  std::string keywords;
};
KyEdControls kyedTakeControls();
/// The keywords with one more word, local and global ("A B _ A B" and "C": "A B C _ A B C").
std::string kyedWithKeyword(const std::string& keywords, const std::string& word);
/// Two keyword lists as one, local words first, then "_" and the global words.
std::string kyedJoinKeywords(const std::string& first, const std::string& second);
/// The global word of the keyword the last get function answered.
const std::string& kyedLastKeyword();
/// The last point in world coordinates (`kyedLastPoint` gives it in the user's).
KyGePoint3d kyedLastWorldPoint();
// How the get functions read one answer: null when it gives a value, else the
// message that refuses it. `bits` are those of `kyedInitGet`.
// Points typed are in the user coordinate system; `base` points are world points.
/// A distance, or a point's distance from `base` (without one, a second point is asked).
const char* kyedReadDistance(const std::string& answer, const KyGePoint3d* base, int bits,
                             double& value);
/// An angle, or a point's direction from `base`, in radians.
const char* kyedReadAngle(const std::string& answer, const KyGePoint3d* base, int bits,
                          double& value);
/// A world point, through the current document's input-point filters and
/// monitors (`history` bits of KyEdInputHistory); unless dragged it becomes the last point.
/// Unless dragged, it snaps to an object: by the snap word answered just before it
/// (kKyEdValueFollows answers the word; nothing in range refuses the point), else by
/// the running snaps of OSMODE (nothing in range leaves it as typed).
const char* kyedReadPoint(const std::string& answer, int history, KyGePoint3d& point);
/// A user point clicked at a prompt that selects objects, after the filters
/// and monitors of the current document have seen it (in world coordinates).
KyGePoint3d kyedPickedPoint(const std::string& answer, const KyGePoint3d& point);
/// The user point an answer gives ("x,y[,z]", "@dx,dy", "@d<a", "d<a"); nothing for any other
/// answer.
std::optional<KyGePoint3d> kyedPointOf(const std::string& answer);
