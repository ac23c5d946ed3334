// QorMassSections.cpp - solids and sections of the entities that groups and
// slices refer to.
#include "QorMassSections.h"

#include "KyDbEntity.h"
#include "KyDbQdfFiler.h"
#include "QorDbAccessUtils.h"
#include "QorDbEntity.h"
#include "QorDbMassGroup.h"
#include "QorImpBody.h"
#include "QorTextUtils.h"

// Gathers solids and plane sections of entities, and helps their owners check stored references
// and read older drawings. QorMassSectioner::section hands a mass group and drawing entities of
// ours to their own section code; solids go through sliceBy in their own coordinates, and foreign
// entities go there as the world body that qorEntityBody fills. The remaining two functions work
// on their own and share no state with the sectioner.
void qorEntityBody(const KyDbEntity& entity, Formix::Body& world)
{
  world.init(true);
  if (const QorDbEntity* own = QorDbEntity::cast(&entity))
    own->getBody(world);
  else
    qorDrawnBody(entity, entity.database(), world);
}

QorMassSectioner::QorMassSectioner(KyDbDatabase* database, const KyGePlane& plane)
    : mPlane(plane), mSlicing(database, plane)
{
}

std::unique_ptr<QorGeProfile> QorMassSectioner::sliceBy(const Formix::Body& body,
                                                        const KyGeMatrix3d& toBody)
{
  // A null body and a cut without rings both give null, so callers have one test for a miss.
  if (body.isNull())
    return nullptr;
  KyGePoint3d origin;
  KyGeVector3d x, y;
  mPlane.getCoordSystem(origin, x, y);
  // A rigid placement keeps the plane's own 2d coordinates.
  mSlicing.setPlane(origin.transformBy(toBody), x.transformBy(toBody), y.transformBy(toBody));
  // mSlicing keeps the plane it was last given, so the plane has to be set before each cut.
  std::unique_ptr<QorGeProfile> section = mSlicing.sliceBody(body);
  if (!section || section->numRings() == 0)
    return nullptr;
  return section;
}

std::unique_ptr<QorGeProfile> QorMassSectioner::section(const KyDbEntity& entity)
{
  // A group combines its members' sections by their operations.
  if (const QorDbMassGroup* group = QorDbMassGroup::cast(&entity))
    return group->groupImp()->createSectionProfile(mPlane);
  const QorDbEntity* own = QorDbEntity::cast(&entity);
  if (!own) {
    Formix::Body world;
    qorEntityBody(entity, world);
    // The drawn body is already in world coordinates, so the plane needs no conversion.
    return sliceBy(world, KyGeMatrix3d::kIdentity);
  }
  // Solids are cut directly; other entities of ours cut what they draw.
  const auto* solid = QorImpBody::cast(own->imp());
  if (!solid)
    return own->createSectionProfile(mPlane);
  const Formix::Body* body = solid->body();
  return body ? sliceBy(*body, solid->inverseEcs()) : nullptr;
}

bool qorAuditDropsReference(KyDbAuditInfo& info, const KyDbEntity& owner, KyDbObjectId id,
                            const KyRxClass* cls, const std::string& label)
{
  const Kymo::ErrorStatus es = qorValidateEntityReference(&owner, id, cls, false, false);
  if (es == Kymo::eOk)
    return false;
  qorPrintAuditError(&info, &owner, label.c_str(), qorErrorStatusText(es).c_str(), "", "");
  info.errorsFound(1);
  // The error is printed and counted in either case; true comes back only when the audit is
  // fixing.
  return info.fixErrors();
}

void qorSkipOldVersionFlag(KyDbQdfFiler* filer, std::int16_t version)
{
  if (version < 20 || version > 29)
    return;
  bool dropped = false;
  // Reading moves the filer past the flag, so that the next field is read from its own place;
  // versions 19 and 30 read nothing here.
  filer->readBool(&dropped);
}
