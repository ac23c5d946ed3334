// QorGripLocation.cpp - the location grip.
#include "QorGripLocation.h"

#include <string>

#include "KyGeMatrix3d.h"
#include "QorClassInfoRecord.h"
#include "QorDbGeo.h"
#include "QorPanelsApp.h"
#include "QorResourceManager.h"

// Moves an object by adding the drag offset to its stored location, and shows the grip at the
// origin and along the X and Y axes of the entity's own coordinate system.
KYRX_DEFINE_MEMBERS(QorGripLocation, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripLocation, QorGrip, gQorPanelsModule, -1, -1);

namespace {
constexpr unsigned kLocationGripTip = 23564;
} // namespace

QorGripLocation::QorGripLocation(QorGripFactory* factory, const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
}

Kymo::ErrorStatus QorGripLocation::applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset)
{
  // An entity that is no QorDbGeo has no location to write, so it is passed over with eOk, just
  // like a zero offset.
  auto* geo = QorDbGeo::cast(entity);
  if (!geo || offset.isZeroLength())
    return Kymo::eOk;
  // A refused location leaves the object where it was; the grip has nothing to add.
  geo->setLocation(geo->location() + offset);
  return Kymo::eOk;
}

const char* QorGripLocation::toolTip(KyDbGripData*)
{
  // Loaded once, on the first call; the static string keeps the returned pointer valid after the
  // call ends.
  static const std::string tip = [] {
    std::string text;
    QorResourceManager::loadString(text, "QorPanels40", kLocationGripTip);
    return text;
  }();
  return tip.c_str();
}

void QorGripLocation::placeAtEntity(const KyDbEntity* entity)
{
  if (!entity)
    return;
  KyGeMatrix3d ecs;
  entity->getEcs(ecs);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  ecs.getCoordSystem(origin, x, y, z);
  setGripPoint(origin);
  setXAxis(x);
  setYAxis(y);
}
