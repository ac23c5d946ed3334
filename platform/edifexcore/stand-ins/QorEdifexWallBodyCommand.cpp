// QorEdifexWallBodyCommand.cpp - a wall's solid from the command line:
// QorEdifexWallPlanProfile lists the wall's section at a cut height.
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

// Registers one command that cuts a picked wall at a given height and prints the rings, segments
// and areas of the section. The command asks for the wall, then the height, and only then opens
// the wall to fill a profile, which the listing helper walks. Between these steps the wall is held
// by its id alone, so it isn't kept open during the height prompt.
constexpr const char* kWallBodyGroup = kQorEdifexWallGroup;

/// A wall picked by the user, or null.
KyDbObjectId pickWall()
{
  for (;;) {
    ads_name name{};
    double at[3] = {};
    if (kyedEntSel("\nSelect a wall: ", name, at) != kKyEdNormal)
      return KyDbObjectId();
    KyDbObjectId id;
    // The guard is a temporary that tests the type and closes again with the condition.
    if (kydbGetObjectId(id, name) == Kymo::eOk &&
        KyDbOpenGuard<QorDbWall>(id, KyDbOpenMode::eForRead))
      return id;
    // A true result gives up with a null id; otherwise the loop asks again.
    if (kyedRefuseAnswer("That is not a wall."))
      return KyDbObjectId();
  }
}

void listPlanProfile(const QorGeProfile& profile)
{
  const int rings = profile.numRings();
  // Areas print without their sign, so a ring of area -250 is listed as 250.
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
  // Enter counts as an answer too and stands for the preset 1000; any other result ends the
  // command without a message.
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
  // A cut can succeed and still yield no rings, so this case gets its own message instead of an
  // empty list.
  if (profile.numRings() == 0) {
    kyutPrintf("\nThe cut at %s misses the wall.", kydbLengthText(height).c_str());
    return;
  }
  listPlanProfile(profile);
}

} // namespace

void qorAddEdifexWallBodyCommands()
{
  kyedRegCmds()->addCommand(kWallBodyGroup, "QorEdifexWallPlanProfile", "QorEdifexWallPlanProfile",
                            0, wallPlanProfile);
  kyedSetCommandHelp("QorEdifexWallPlanProfile",
                     "Lists the rings, segments and areas of a wall's section at a cut height.",
                     "Select a wall:\nCut height <1000>:");
}
