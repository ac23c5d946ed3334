// QorEdifexSlabCommand.cpp - QorEdifexSlabAdd: an outline of points, holes,
// thickness, vertical offset, slope and style of a slab; QorEdifexSlabTrim:
// a slab cut back to a plane through three points.
#include "QorEdifexSlabCommand.h"
#include "QorEdifexPrompts.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "KyDbUnits.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyResBuf.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbSlabBase.h"
#include "QorDbVarsQdfSetup.h"
#include "QorEdifexStyles.h"
#include "QorSpaces.h"

namespace {

constexpr const char* kSlabGroup = "QOR_EDIFEX_SLABS";

/// Points up to Enter, which closes the ring; `hole` reports the keyword
/// when it is allowed. False when cancelled.
bool askRing(const char* first, std::vector<KyGePoint2d>& points, bool allowHole, bool& hole)
{
  hole = false;
  for (;;) {
    const bool opening = points.empty();
    const bool offerHole = allowHole && opening;
    kyedInitGet(0, offerHole ? "Hole" : nullptr);
    KyGePoint3d point;
    const std::string prompt = opening             ? std::string(first)
                               : points.size() < 3 ? "\nNext point: "
                                                   : "\nNext point or Enter to close: ";
    const int result = kyedGetPoint(nullptr, prompt.c_str(), point);
    if (result == kKyEdKeyword) {
      hole = true;
      return true;
    }
    if (result == kKyEdNone) {
      if (points.size() >= 3 || opening)
        return true;
      kyutPrintf("\nAn outline needs three points.");
      continue;
    }
    if (result != kKyEdNormal)
      return false;
    points.emplace_back(point.x, point.y);
  }
}

/// The outer ring, then holes after "Hole"; false when cancelled or empty.
bool askOutline(QorSlabOutline& outline)
{
  for (;;) {
    std::vector<KyGePoint2d> points;
    bool hole = false;
    if (!askRing("\nFirst point: ", points, false, hole))
      return false;
    if (const Kymo::ErrorStatus es = outline.addRing(QorSlabOutline::ringOf(points));
        es == Kymo::eOk)
      break;
    if (kyedRefuseAnswer("The outline crosses itself or has no area."))
      return false;
  }
  for (;;) {
    std::vector<KyGePoint2d> points;
    bool hole = false;
    if (!askRing("\nHole or Enter to go on: ", points, true, hole))
      return false;
    if (!hole && points.empty())
      return true;
    if (hole) {
      if (!askRing("\nFirst point of the hole: ", points, false, hole))
        return false;
    }
    if (points.size() < 3)
      continue;
    if (outline.addHole(points) != Kymo::eOk)
      kyutPrintf("\nThe hole must lie inside the outline and cross no ring; it was left out.");
  }
}

/// A distance for the slab's setter until it takes one; Enter keeps the value.
bool askSlabValue(QorDbSlab& slab, const char* name, double (QorDbSlabBase::*get)() const,
                  Kymo::ErrorStatus (QorDbSlabBase::*set)(double), bool positive)
{
  for (;;) {
    double value = (slab.*get)();
    const std::string prompt = "\n" + std::string(name) + " <" + kydbLengthText(value) + ">: ";
    kyedInitGet(positive ? kKyEdNoZero | kKyEdNoNegative : 0, nullptr);
    const int result = kyedGetDist(nullptr, prompt.c_str(), value);
    if (result == kKyEdNone)
      return true;
    if (result != kKyEdNormal)
      return false;
    const Kymo::ErrorStatus es = (slab.*set)(value);
    if (es == Kymo::eOk)
      return true;
    kyutPrintf("\n%s refused: %s.", name, kymoErrorStatusWords(es));
  }
}

/// The slope in degrees; Enter keeps it.
bool askSlope(QorDbSlab& slab)
{
  for (;;) {
    double degrees = slab.slope() * 180.0 / std::numbers::pi;
    const std::string prompt = "\nSlope in degrees <" + kydbLengthText(degrees) + ">: ";
    const int result = kyedGetReal(prompt.c_str(), degrees);
    if (result == kKyEdNone)
      return true;
    if (result != kKyEdNormal)
      return false;
    if (slab.setSlope(degrees * std::numbers::pi / 180.0) == Kymo::eOk)
      return true;
    kyutPrintf("\nA slope lies between -90 and 90 degrees.");
  }
}

bool askSlabStyle(QorDbSlab& slab)
{
  QorDictSlabStyle styles(qorWorkingDatabase());
  return qorAskEdifexStyle(styles, "slab", [&](KyDbObjectId id) { return slab.setStyleId(id); });
}

void addSlab()
{
  auto slab = std::make_unique<QorDbSlab>();
  slab->setDatabaseDefaults(qorWorkingDatabase());
  QorSlabOutline outline;
  if (!askOutline(outline) || slab->setOutline(outline) != Kymo::eOk)
    return;
  const QorSlabRing& outer = *outline.ringAt(0);
  slab->setPivot({outer.vertices.front().point.x, outer.vertices.front().point.y, 0.0});
  if (!askSlabValue(*slab, "Thickness", &QorDbSlabBase::thickness, &QorDbSlabBase::setThickness,
                    true) ||
      !askSlabValue(*slab, "Vertical offset", &QorDbSlabBase::verticalOffset,
                    &QorDbSlabBase::setVerticalOffset, false) ||
      !askSlope(*slab) || !askSlabStyle(*slab))
    return;
  const double area = slab->outline().area();
  slab->update();
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(slab), id); es != Kymo::eOk) {
    kyutPrintf("\nThe slab could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  kyutPrintf("\nSlab %s added, area %s.", id.handle().text().c_str(),
             qorDrawingAreaText(area).c_str());
}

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
        slab->close();
        return id;
      }
    }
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
  for (int i = 0; i < 3; ++i)
    if (kyedGetPoint(i ? &p[0] : nullptr, prompts[i], p[i]) != kKyEdNormal)
      return;
  KyGePlane plane;
  if (plane.set(p[0], p[1], p[2]) != Kymo::eOk) {
    kyutPrintf("\nThe three points lie on one line: they make no plane.");
    return;
  }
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
  kyutPrintf("\nSlab trimmed, area %s.", qorDrawingAreaText(slab->outline().area()).c_str());
}

} // namespace

void qorAddEdifexSlabCommands()
{
  kyedRegCmds()->addCommand(kSlabGroup, "QorEdifexSlabAdd", "QorEdifexSlabAdd", 0, addSlab);
  kyedSetCommandHelp("QorEdifexSlabAdd",
                     "Places a slab on an outline of points, with holes; LIST shows its values.",
                     "First point:\nNext point or Enter to close:\nHole or Enter to go on:\n"
                     "Thickness <default>:\nVertical offset <default>:\nSlope in degrees "
                     "<default>:\nStyle <Standard>:");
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
