// QorWallInterference.cpp - "QorWallInterference" and "QorWallInterferenceAdd":
// objects added to walls' interference records (additive, subtractive or
// ignored) or taken off them; objects that don't touch a wall are asked about.
#include "QorWallInterference.h"

#include <array>
#include <optional>
#include <string>

#include "EdifexApp.h"
#include "FormixBody.h"
#include "KyEdUi.h"
#include "QorDbAccessUtils.h"
#include "QorDbEntity.h"
#include "QorDbWall.h"
#include "QorEdUtils.h"
#include "QorResourceManager.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWallBody.h"
#include "QorWallPicks.h"

namespace {

// Text ids, not texts: qorEdifexText turns the prompts into strings, while the count messages go
// by id to QorResourceManager::formatString.
constexpr unsigned kInterferencePrompt = 6221;
constexpr unsigned kInterferenceWallsPrompt = 6196;
constexpr unsigned kInterferenceAddObjectsPrompt = 4549;
constexpr unsigned kInterferenceRemoveObjectsPrompt = 4551;
constexpr unsigned kInterferenceKindPrompt = 6225;
constexpr unsigned kInterferenceUntouchedQuestion = 6222;
constexpr unsigned kInterferenceAddedText = 6224;
constexpr unsigned kInterferenceSkippedText = 6223;
constexpr unsigned kInterferenceRemovedText = 6188;

// Rows stand in the same order as kHandlers in qorWallInterferenceCommand; a row added or moved
// here needs the same change there.
constexpr QorWallKeywordRow kInterferenceActions[] = {
    {5302, "Add", 4715, 1},
    {5317, "Remove", 4730, 1},
};
// The position of a row is what counts: askInterferenceKind uses it as the index into
// kInterferenceKindValues. "Subtractive" is row 1 and so gives kSubtractive; keep both tables in
// the same order and of the same length.
constexpr QorWallKeywordRow kInterferenceKinds[] = {
    {5301, "Additive", 4714, 1},
    {5327, "Subtractive", 4740, 1},
    {5312, "Ignore", 4725, 1},
};
constexpr std::array kInterferenceKindValues = {QorWallInterference::kAdditive,
                                                QorWallInterference::kSubtractive,
                                                QorWallInterference::kIgnore};

/// Walls, on layers that are not locked; empty when not given.
KyDbObjectIdArray selectInterferenceWalls()
{
  QorUiPrEntitySet select(qorEdifexText(kInterferenceWallsPrompt).c_str());
  select.addClass(QorDbWall::desc(), 0);
  select.setRejectLockedLayers(1);
  if (select.acquire() != kQorPromptValue)
    return {};
  return select.objectIds();
}

/// Objects of any kind; empty when not given.
KyDbObjectIdArray selectInterferenceObjects(unsigned text)
{
  // No class filter, so walls can be picked here too; adding passes over them later in
  // addInterferencesTo.
  QorUiPrEntitySet select(qorEdifexText(text).c_str());
  if (select.acquire() != kQorPromptValue)
    return {};
  return select.objectIds();
}

/// The kind of the keyword answered; none when not given.
std::optional<int> askInterferenceKind()
{
  const QorWallKeywords keywords(kInterferenceKinds);
  const std::string message = qorEdifexText(kInterferenceKindPrompt) + " " + keywords.options();
  QorUiPrKeyWord ask(message.c_str(), keywords.accepted().c_str());
  if (ask.acquire() != kQorPromptValue)
    return std::nullopt;
  // The index is empty when the keyword matches no row, so it is tested before it is used to read
  // the values table.
  const std::optional<int> index = keywords.indexOf(ask.keyword());
  if (!index)
    return std::nullopt;
  return kInterferenceKindValues[std::size_t(*index)];
}

void printWallCount(unsigned text, int count, const QorDbWall& wall)
{
  std::string handle, message;
  qorGetHandleText(&wall, handle);
  // The count goes before the handle, so the message text has to take its arguments in that order.
  QorResourceManager::formatString(message, qorEdifexAppName(), text, count, handle.c_str());
  kyutPrintf("%s", message.c_str());
}

/// Whether objects that don't touch a wall are added: asked at the first
/// such object of a run, then kept for the rest of it.
struct UntouchedAnswer {
  bool asked = false;
  bool skip = false;
  // Counts pairs of wall and object: one object left out at two walls adds 2.
  int skipped = 0;
};

enum class AddStep { kAdd, kSkip, kEnd };

// Called only for an object found not to touch the wall. The first call asks; later calls reuse
// the answer, and a cancelled question gives kEnd, which stops the whole run.
AddStep decideUntouched(UntouchedAnswer& answer)
{
  if (!answer.asked) {
    answer.asked = true;
    // Preset to yes before the question; only a 0 coming back means such objects are left out.
    int yes = 1;
    if (qorAskYesNo(qorEdifexText(kInterferenceUntouchedQuestion).c_str(), yes, 1) !=
        kQorPromptValue)
      return AddStep::kEnd;
    answer.skip = yes == 0;
  }
  if (!answer.skip)
    return AddStep::kAdd;
  ++answer.skipped;
  return AddStep::kSkip;
}

/// The objects added to one wall; false when the question was cancelled.
bool addInterferencesTo(QorDbWall& wall, const KyDbObjectIdArray& objects, int kind,
                        UntouchedAnswer& answer, int& added)
{
  for (KyDbObjectId object : objects) {
    // A wall's solid never takes in another wall's.
    if (qorIsObjectOfClass(object, QorDbWall::desc()))
      continue;
    // After a yes, untouched objects are added anyway, so the costly solid test can't change the
    // outcome and is left out. Before the question, and after a no, each object is still tested.
    const bool untested = answer.asked && !answer.skip;
    if (!untested && !qorObjectTouchesWall(wall, object)) {
      const AddStep step = decideUntouched(answer);
      if (step == AddStep::kEnd)
        return false;
      if (step == AddStep::kSkip)
        continue;
    }
    // Only a record the wall accepts is counted; any other status passes without a message and the
    // loop goes on.
    if (wall.addInterference({object, kind}) == Kymo::eOk)
      ++added;
  }
  return true;
}

} // namespace

bool qorObjectTouchesWall(const QorDbWall& wall, KyDbObjectId objectId)
{
  Formix::Body wallBody, objectBody;
  try {
    qorDrawnBody(wall, wall.database(), wallBody);
  } catch (...) {
    return true; // no body to test: the object is taken as touching
  }
  objectBody = qorInterferenceBody(objectId);
  // An object without a solid can't be shown to be apart from the wall, so it counts as touching
  // and raises no question.
  if (wallBody.isNull() || objectBody.isNull())
    return true;
  try {
    // Every result other than kNoInterference counts as touching, not just a real overlap of
    // volumes.
    return wallBody.interfere(objectBody) != Formix::Body::kNoInterference;
  } catch (...) {
    return true;
  }
}

void qorWallInterferenceAddCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  const KyDbObjectIdArray walls = selectInterferenceWalls();
  if (walls.empty())
    return;
  const KyDbObjectIdArray objects = selectInterferenceObjects(kInterferenceAddObjectsPrompt);
  if (objects.empty())
    return;
  const std::optional<int> kind = askInterferenceKind();
  if (!kind)
    return;
  // Declared outside the loop so that one answer serves all the walls: a no given at the first
  // wall also holds at the third.
  UntouchedAnswer answer;
  for (KyDbObjectId id : walls) {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    // A wall that can't be opened is traced and passed over; the others still get their objects.
    if (!wall) {
      qorTraceErrorStatus(wall.status());
      continue;
    }
    int added = 0;
    // A cancelled question ends the command here, before this wall's count and the skipped total
    // are printed; walls handled earlier have already had theirs.
    if (!addInterferencesTo(*wall, objects, *kind, answer, added))
      return;
    printWallCount(kInterferenceAddedText, added, *wall);
  }
  if (answer.skipped > 0) {
    std::string message;
    QorResourceManager::formatString(message, qorEdifexAppName(), kInterferenceSkippedText,
                                     answer.skipped);
    kyutPrintf("%s", message.c_str());
  }
}

void qorWallInterferenceRemoveCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  const KyDbObjectIdArray walls = selectInterferenceWalls();
  if (walls.empty())
    return;
  const KyDbObjectIdArray objects = selectInterferenceObjects(kInterferenceRemoveObjectsPrompt);
  if (objects.empty())
    return;
  for (KyDbObjectId id : walls) {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForWrite);
    if (!wall)
      continue;
    int removed = 0;
    // No touch test or question here: an object is taken off wherever it stands, and only
    // successful removals count. With 3 objects picked and 1 of them recorded on the wall, a
    // status other than eOk for the other two leaves the count at 1.
    for (KyDbObjectId object : objects)
      if (wall->removeInterferenceWith(object) == Kymo::eOk)
        ++removed;
    printWallCount(kInterferenceRemovedText, removed, *wall);
  }
}

void qorWallInterferenceCommand()
{
  // Both handlers make this check themselves; made here as well, it refuses before the Add or
  // Remove prompt appears.
  if (qorRefuseNewerDrawing())
    return;
  static constexpr void (*kHandlers[])() = {&qorWallInterferenceAddCommand,
                                            &qorWallInterferenceRemoveCommand};
  qorRunWallKeywords(kInterferencePrompt, kInterferenceActions, kHandlers);
}
