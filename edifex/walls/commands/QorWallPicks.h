// QorWallPicks.h - what the wall commands that work on two walls share:
// picking them, highlighting the first, messages by id, and moving one
// wall's end onto another wall's baseline.
#pragma once
#include <optional>
#include <span>
#include <string>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "QorKeywordArray.h"

/// A keyword of a wall command's prompt: local text and option text by id.
struct QorWallKeywordRow {
  unsigned localId;
  const char* global;
  unsigned optionId;
  int shown;
};

/// The keywords of a prompt under the module's name, with what the prompt shows and takes.
class QorWallKeywords {
public:
  explicit QorWallKeywords(std::span<const QorWallKeywordRow> rows);
  /// "[A/B/C]" of the shown keywords.
  const std::string& options() const { return mOptions; }
  /// What the prompt accepts: the local keywords, then the global ones.
  const std::string& accepted() const { return mAccepted; }
  /// The row of the keyword answered; none for null or one not listed.
  std::optional<int> indexOf(const char* keyword) const;

private:
  QorKeywordArray mArray;
  std::string mOptions, mAccepted;
};

/// A wall picked at the prompt of text `text`; none when not given.
std::optional<KyDbObjectId> qorPickWall(unsigned text);
/// The prompt of text `promptText` and the keywords' options, asked until
/// Enter or cancel: each keyword runs the handler of its row.
void qorRunWallKeywords(unsigned promptText, std::span<const QorWallKeywordRow> rows,
                        std::span<void (*const)()> handlers);
/// Prints the module's text of that id on the command line.
void qorEdifexPrint(unsigned id);
/// Shows the entity highlighted, or no longer (nothing when it can't be opened).
void qorHighlightWall(KyDbObjectId id);
void qorUnhighlightWall(KyDbObjectId id);

/// Two walls from the pick-first set (two objects, or one and a second
/// picked) or picked: true when two ids were had (the same wall twice
/// prints 4193 and answers false). The pick-first set is emptied once read.
bool qorPickTwoWalls(KyDbObjectId& first, KyDbObjectId& second);

/// Moves one end of wall `wall` to where its baseline meets the baseline of
/// wall `other`, in the wall's own plane: the end nearer to the far point
/// stays, of two crossings the one nearer to the reference point is taken.
/// Prints 5885, nothing changed, when they do not meet.
void qorExtendWallToWall(KyDbObjectId wall, const KyGePoint3d& farEnd, KyDbObjectId other,
                         const KyGePoint3d& reference);
/// The same operation under the name the end-connection set calls it by:
/// the wall's end at the joint goes to the other wall, its far end stays.
inline void qorJoinWallEnd(KyDbObjectId wall, const KyGePoint3d& farEnd, KyDbObjectId other,
                           const KyGePoint3d& joint)
{
  qorExtendWallToWall(wall, farEnd, other, joint);
}
