// QorEdifexWallBodyCommand.cpp - what shapes a wall's solid from the command
// line: QorEdifexWallInterference adds or removes the objects a wall adds or
// cuts, and QorEdifexWallPlanProfile lists the wall's section at a cut height.
#include <cmath>
#include <memory>
#include <string>

#include "KyDbUnits.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDbWall.h"
#include "QorEdifexWallCommand.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorMassElemOpsCommand.h"

namespace {

constexpr const char* kWallBodyGroup = kQorEdifexWallGroup;

/// One of the words (the first for Enter); false when cancelled.
bool askWallWord(const char* prompt, const char* words, std::string& answer)
{
  kyedInitGet(0, words);
  const int result = kyedGetKword(prompt, answer);
  if (result == kKyEdNone) {
    const std::string all = words;
    answer = all.substr(0, all.find(' '));
    return true;
  }
  return result == kKyEdNormal;
}

/// "1 interference" or "2 interferences".
std::string countedInterferences(int count)
{
  return std::to_string(count) + (count == 1 ? " interference" : " interferences");
}

/// The walls among the picked objects.
std::vector<KyDbObjectId> wallsOf(const std::vector<KyDbObjectId>& picked)
{
  std::vector<KyDbObjectId> walls;
  for (KyDbObjectId id : picked)
    if (KyDbOpenGuard<QorDbWall>(id, KyDbOpenMode::eForRead))
      walls.push_back(id);
  return walls;
}

/// The record kind of the answer: Additive 1, Subtractive 2, Ignore 0.
int interferenceKindOf(const std::string& word)
{
  if (word == "Additive")
    return QorWallInterference::kAdditive;
  if (word == "Ignore")
    return QorWallInterference::kIgnore;
  return QorWallInterference::kSubtractive;
}

/// Adds or removes the records of the objects on each wall and reports per wall.
void changeInterferences(const std::vector<KyDbObjectId>& walls,
                         const std::vector<KyDbObjectId>& objects, bool adding, int kind)
{
  for (KyDbObjectId wallId : walls) {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
    if (!wall) {
      kyutPrintf("\nWall %s can't be opened: %s.", wallId.handle().text().c_str(),
                 kymoErrorStatusWords(wall.status()));
      continue;
    }
    int changed = 0;
    for (KyDbObjectId object : objects) {
      // A wall never shapes itself nor another wall's solid.
      if (KyDbOpenGuard<QorDbWall>(object, KyDbOpenMode::eForRead) || object == wallId)
        continue;
      const Kymo::ErrorStatus es =
          adding ? wall->addInterference({object, kind}) : wall->removeInterferenceWith(object);
      changed += es == Kymo::eOk ? 1 : 0;
    }
    kyutPrintf("\nWall %s: %s %s.", wallId.handle().text().c_str(),
               countedInterferences(changed).c_str(), adding ? "added" : "removed");
  }
}

void wallInterference()
{
  std::string action, word = "Subtractive";
  if (!askWallWord("\nInterference [Add/Remove] <Add>: ", "Add Remove", action))
    return;
  const std::vector<KyDbObjectId> walls = wallsOf(qorPickObjects("\nSelect walls: "));
  if (walls.empty()) {
    kyutPrintf("\nNo wall was selected.");
    return;
  }
  const std::vector<KyDbObjectId> objects = qorPickObjects(
      action == "Add" ? "\nSelect objects to add: " : "\nSelect objects to remove: ");
  if (objects.empty())
    return;
  const bool adding = action == "Add";
  if (adding && !askWallWord("\nInterference kind [Subtractive/Additive/Ignore] <Subtractive>: ",
                             "Subtractive Additive Ignore", word))
    return;
  changeInterferences(walls, objects, adding, interferenceKindOf(word));
}

/// A wall picked by the user, or null.
KyDbObjectId pickWall()
{
  for (;;) {
    ads_name name{};
    double at[3] = {};
    if (kyedEntSel("\nSelect a wall: ", name, at) != kKyEdNormal)
      return KyDbObjectId();
    KyDbObjectId id;
    if (kydbGetObjectId(id, name) == Kymo::eOk &&
        KyDbOpenGuard<QorDbWall>(id, KyDbOpenMode::eForRead))
      return id;
    if (kyedRefuseAnswer("That is not a wall."))
      return KyDbObjectId();
  }
}

void listPlanProfile(const QorGeProfile& profile)
{
  const int rings = profile.numRings();
  kyutPrintf("\n%d ring%s, area %s.", rings, rings == 1 ? "" : "s",
             qorDrawingAreaText(std::fabs(profile.area())).c_str());
  for (int r = 0; r < rings; ++r) {
    const QorGeRing* ring = profile.ringAt(r);
    const int segments = ring->numSegments();
    kyutPrintf("\nRing %d: %d segment%s, area %s.", r + 1, segments, segments == 1 ? "" : "s",
               qorDrawingAreaText(std::fabs(ring->area())).c_str());
  }
}

void wallPlanProfile()
{
  const KyDbObjectId id = pickWall();
  if (id.isNull())
    return;
  double height = 1000.0;
  const std::string prompt = "\nCut height <" + kydbLengthText(height) + ">: ";
  const int result = kyedGetReal(prompt.c_str(), height);
  if (result != kKyEdNormal && result != kKyEdNone)
    return;
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  if (!wall) {
    kyutPrintf("\nThe wall can't be opened: %s.", kymoErrorStatusWords(wall.status()));
    return;
  }
  QorGeProfile profile;
  if (const Kymo::ErrorStatus es = wall->getPlanProfile(height, profile); es != Kymo::eOk) {
    kyutPrintf("\nNo profile at that height: %s.", kymoErrorStatusWords(es));
    return;
  }
  if (profile.numRings() == 0) {
    kyutPrintf("\nThe cut at %s misses the wall.", kydbLengthText(height).c_str());
    return;
  }
  listPlanProfile(profile);
}

} // namespace

void qorAddEdifexWallBodyCommands()
{
  kyedRegCmds()->addCommand(kWallBodyGroup, "QorEdifexWallInterference",
                            "QorEdifexWallInterference", 0, wallInterference);
  kyedSetCommandHelp("QorEdifexWallInterference",
                     "Adds objects to walls as objects that add to, cut or are ignored by the "
                     "walls' solids, or removes them.",
                     "Interference [Add/Remove] <Add>:\nSelect walls:\n"
                     "  Add: Select objects to add:, Interference kind "
                     "[Subtractive/Additive/Ignore] <Subtractive>:\n"
                     "  Remove: Select objects to remove:");
  kyedRegCmds()->addCommand(kWallBodyGroup, "QorEdifexWallPlanProfile", "QorEdifexWallPlanProfile",
                            0, wallPlanProfile);
  kyedSetCommandHelp("QorEdifexWallPlanProfile",
                     "Lists the rings, segments and areas of a wall's section at a cut height.",
                     "Select a wall:\nCut height <1000>:");
}
