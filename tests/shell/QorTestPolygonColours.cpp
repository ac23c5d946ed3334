// QorTestPolygonColours.cpp - a family module for the host program's tests:
// COLOURPLAN makes the drawing's plan set show polygons through their
// true-colour representation in place of the model one, as a user's set
// would, with the band filled in red and the area in blue.
#include "QorDbDispRepPolygon.h"
#include "QorDbDispRepSet.h"
#include "QorDispRepDicts.h"
#include "QorTestFamilyModule.h"

namespace {
KyModuleHandle gModule = nullptr;
/// The plan set's usage value.
constexpr std::uint8_t kPlanUsage = 5;

KyCmColor rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
  KyCmColor color;
  color.setRGB(red, green, blue);
  return color;
}

/// Fills both regions: the band red, the area blue.
bool colourDefaults(KyDbObjectId repId)
{
  KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
  if (!rep)
    return false;
  KyDbOpenGuard<QorDbDispPropsPolygonTrueColour> props(rep->dispPropsId(), KyDbOpenMode::eForWrite);
  if (!props)
    return false;
  props->setEdgeColor(rgb(220, 30, 30));
  props->setAreaColor(rgb(30, 60, 220));
  props->setEdgeFillMode(1);
  props->setAreaFillMode(1);
  return true;
}

void colourPlan()
{
  KyDbDatabase* db = qorTestWorking();
  // The display manager records the registered representations and the standard sets first.
  QorDictDispRepSet sets(db, true);
  QorDictDispRep reps(db);
  KyDbObjectId model, colours;
  if (!db || !sets.isValid() || !reps.isValid() ||
      reps.getAt("QorDbDispRepPolygonModel", model) != Kymo::eOk ||
      reps.getAt("QorDbDispRepPolygonTrueColour", colours) != Kymo::eOk) {
    kyutPrintf("\nThe drawing has no polygon representations.");
    return;
  }
  KyDbOpenGuard<QorDbDispRepSet> plan(qorGetDispRepSetIdByUsage(db, kPlanUsage),
                                      KyDbOpenMode::eForWrite);
  if (!plan || plan->removeDispRep(model) != Kymo::eOk || plan->addDispRep(colours) != Kymo::eOk ||
      !colourDefaults(colours)) {
    kyutPrintf("\nThe plan set could not be changed.");
    return;
  }
  kyutPrintf("\nPolygons show in true colour in plan.");
}
} // namespace

QOR_TEST_FAMILY_MODULE("QorTestPolygonColours", "QORTESTPOLYGONCOLOURS",
                       (std::vector<QorTestCommand>{{"COLOURPLAN", colourPlan}}),
                       (std::vector<QorTestRep>{}), nullptr)
