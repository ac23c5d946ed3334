// QorMassSections.cpp - solids and sections of the entities that groups and
// slices refer to.
#include "QorMassSections.h"

#include "KyDbEntity.h"
#include "QorDbEntity.h"
#include "QorDbMassGroup.h"
#include "QorImpBody.h"
#include "QorStreamCollectBodies.h"

void qorEntityBody(const KyDbEntity& entity, Formix::Body& world)
{
  world.init(true);
  if (const QorDbEntity* own = QorDbEntity::cast(&entity))
    own->getBody(world);
  else
    qorDrawnBody(entity, entity.database(), world);
}

std::unique_ptr<QorGeProfile> qorEntitySection(const KyDbEntity& entity, const KyGePlane& plane)
{
  // A group combines its members' sections by their operations.
  if (const QorDbMassGroup* group = QorDbMassGroup::cast(&entity))
    return group->groupImp()->createSectionProfile(plane);
  const QorDbEntity* own = QorDbEntity::cast(&entity);
  // Solids are cut directly; other entities of ours cut what they draw.
  if (own && !QorImpBody::cast(own->imp()))
    return own->createSectionProfile(plane);
  Formix::Body world;
  qorEntityBody(entity, world);
  if (world.isNull())
    return nullptr;
  KyGePoint3d origin;
  KyGeVector3d x, y;
  plane.getCoordSystem(origin, x, y);
  const QorStreamSlice slicing(entity.database(), origin, x, y);
  std::unique_ptr<QorGeProfile> section = slicing.sliceBody(world);
  if (!section || section->numRings() == 0)
    return nullptr;
  return section;
}
