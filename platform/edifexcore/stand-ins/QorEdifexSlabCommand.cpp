// QorEdifexSlabCommand.cpp - QorEdifexSlabTrim: a slab cut back to a plane
// through three points.
#include "QorEdifexSlabCommand.h"
#include "QorEdifexPrompts.h"

#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbSlabBase.h"
#include "QorDbVarsQdfSetup.h"

namespace {

// Lets the user cut a slab back to a plane: trimSlab takes the slab's id from pickSlab, builds the
// plane from three points, turns it by a fourth and then opens the slab for writing. The slab is
// not changed until all prompts are answered, so a cancel leaves it as it was. Adding and removing
// the command both go by this group name.
constexpr const char* kSlabGroup = "QOR_EDIFEX_SLABS";

/// A slab picked by the user, or null.
KyDbObjectId pickSlab()
{
  for (;;) {
    ads_name name{};
    double at[3] = {};
    if (kyedEntSel("\nSelect a slab: ", name, at) != kKyEdNormal)
      return KyDbObjectId();
    KyDbObjectId id;
    if (kydbGetObjectId(id, name) == Kymo::eOk) {
      QorDbSlabBase* slab = nullptr;
      if (QorDbSlabBase::open(slab, id, KyDbOpenMode::eForRead) == Kymo::eOk) {
        // Just the id is handed back; the slab is closed here because trimSlab opens it again for
        // writing.
        slab->close();
        return id;
      }
    }
    // True ends the picking with the null id, which trimSlab takes as a cancel; false asks again.
    if (kyedRefuseAnswer("That is not a slab."))
      return KyDbObjectId();
  }
}

/// Trims a slab to the plane through three points; the side asked for is kept.
void trimSlab()
{
  const KyDbObjectId id = pickSlab();
  if (id.isNull())
    return;
  KyGePoint3d p[3];
  const char* prompts[] = {"\nFirst point of the plane: ", "\nSecond point: ", "\nThird point: "};
  // The second and third prompts get the first point as their base point; the first has none.
  for (int i = 0; i < 3; ++i)
    if (kyedGetPoint(i ? &p[0] : nullptr, prompts[i], p[i]) != kKyEdNormal)
      return;
  KyGePlane plane;
  if (plane.set(p[0], p[1], p[2]) != Kymo::eOk) {
    kyutPrintf("\nThe three points lie on one line: they make no plane.");
    return;
  }
  // With the plane z = 0, normal up, a point at z = 5 lies at distance 5, so the normal is turned
  // down and the point then lies at -5, on the side that stays.
  KyGePoint3d side;
  if (kyedGetPoint(nullptr, "\nPoint on the side to keep: ", side) != kKyEdNormal)
    return;
  // The slab keeps the side away from the normal: turn it from the point.
  if (plane.signedDistanceTo(side) > 0.0)
    plane = KyGePlane(p[0], -plane.normal());
  KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForWrite);
  if (slab.status() != Kymo::eOk) {
    kyutPrintf("\nThe slab can't be opened: %s.", kymoErrorStatusWords(slab.status()));
    return;
  }
  if (const Kymo::ErrorStatus es = slab->trimByPlane(plane); es != Kymo::eOk) {
    kyutPrintf("\nThe slab was not trimmed: %s.", es == Kymo::eNotApplicable
                                                      ? "the plane does not cross it"
                                                      : "nothing would be left");
    return;
  }
  slab->update();
  // The outline is read after the trim, so this is the area of what is left.
  kyutPrintf("\nSlab trimmed, area %s.", qorDrawingAreaText(slab->outline().area()).c_str());
}

} // namespace

void qorAddEdifexSlabCommands()
{
  kyedRegCmds()->addCommand(kSlabGroup, "QorEdifexSlabTrim", "QorEdifexSlabTrim", 0, trimSlab);
  kyedSetCommandHelp("QorEdifexSlabTrim",
                     "Cuts a slab back to a plane through three points, keeping one side.",
                     "Select a slab:\nFirst point of the plane:\nSecond point:\nThird "
                     "point:\nPoint on the side to keep:");
}

void qorRemoveEdifexSlabCommands()
{
  kyedRegCmds()->removeGroup(kSlabGroup);
}
