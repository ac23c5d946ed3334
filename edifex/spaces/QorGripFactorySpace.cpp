// QorGripFactorySpace.cpp - the vertex and edge grips of a free space.
#include "QorGripFactorySpace.h"

#include "EdifexApp.h"
#include "QorClassInfoRecord.h"
#include "QorDbSpace.h"
#include "QorEditState.h"
#include "QorGeProfile.h"
#include "QorSpaceDisplay.h"

// Gives a free space grips for the vertices and edges of its outline, on top of the general
// profile grips. The factory hands out a copy of the space's profile, takes a changed profile back
// through setProfile and makes the two grip classes defined here. A space with a shape owner gets
// no grips. Both grip classes describe themselves through spaceGripData, which ties them to the
// plan representation.
KYRX_DEFINE_MEMBERS(QorGripProfileSpaceVertex, QorGripProfileVertex, 40,
                    []() -> KyRxObject* { return new QorGripProfileSpaceVertex; })
QOR_CLASS_INFO(QorGripProfileSpaceVertex, QorGripProfileVertex, gEdifexModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripProfileSpaceEdge, QorGripProfileEdge, 40,
                    []() -> KyRxObject* { return new QorGripProfileSpaceEdge; })
QOR_CLASS_INFO(QorGripProfileSpaceEdge, QorGripProfileEdge, gEdifexModule, -1, -1);

namespace {

/// The space's plan shows its grips.
const QorGripData* spaceGripData(QorGripData& data)
{
  const KyRxClass* shown = QorDbDispRepSpacePlan::desc();
  // The data outlives the call, so the class list is written on first use and left alone after
  // that unless it no longer holds exactly this one class.
  if (data.classList().size() != 1 || data.classList().front() != shown)
    data.setClassList({shown});
  return &data;
}

} // namespace

QorGripProfileSpaceVertex::QorGripProfileSpaceVertex(QorGripFactoryProfile* factory,
                                                     const KyDbEntity* entity, int index)
    : QorGripProfileVertex(factory, entity, index)
{
}

const QorGripData* QorGripProfileSpaceVertex::gripData() const
{
  // Static because the caller receives a pointer to it; vertex and edge grips each have their own.
  static QorGripData data(0, 2, 1, 0x51);
  return spaceGripData(data);
}

QorGripProfileSpaceEdge::QorGripProfileSpaceEdge(QorGripFactoryProfile* factory,
                                                 const KyDbEntity* entity, int index)
    : QorGripProfileEdge(factory, entity, index)
{
}

const QorGripData* QorGripProfileSpaceEdge::gripData() const
{
  static QorGripData data(0, 2, 1, 0x51);
  return spaceGripData(data);
}

QorGripFactorySpace::QorGripFactorySpace()
    : QorGripFactoryProfile("QorEdifex40", QorDbSpace::desc(), false)
{
  setEditState(std::make_unique<QorEditStateGripPick>());
}

Kymo::ErrorStatus QorGripFactorySpace::createGrips(KyDbEntity* entity, double gripSize,
                                                   const KyGeVector3d& viewDirection,
                                                   QorGripPointArray2& grips)
{
  // Leaves `grips` as it came in and reports success, since having no grips is a normal result
  // here. An entity that isn't a space falls through to the base class.
  if (const auto* space = QorDbSpace::cast(entity); space && !space->shapeOwnerId().isNull())
    return Kymo::eOk;
  return QorGripFactoryProfile::createGrips(entity, gripSize, viewDirection, grips);
}

void QorGripFactorySpace::getGripClasses(std::vector<const KyRxClass*>& classes) const
{
  // Appends without clearing; the list must match what createVertexGrip and createEdgeGrip make.
  classes.push_back(QorGripProfileSpaceVertex::desc());
  classes.push_back(QorGripProfileSpaceEdge::desc());
}

const QorGeProfile* QorGripFactorySpace::profile(KyDbEntity* entity)
{
  const QorDbSpace* space = QorDbSpace::cast(entity);
  if (!space || !space->profile())
    return nullptr;
  auto copy = std::make_unique<QorGeProfile>();
  copy->copyFrom(space->profile());
  // Replaces the copy of the previous call, so a pointer returned earlier dangles from here on.
  // The space's own profile isn't exposed to changes.
  mProfileCopy = std::move(copy);
  return mProfileCopy.get();
}

Kymo::ErrorStatus QorGripFactorySpace::setProfile(KyDbEntity* entity,
                                                  std::unique_ptr<QorGeProfile> profile)
{
  auto* space = QorDbSpace::cast(entity);
  if (!space)
    return Kymo::eWrongObjectType;
  // Checked before the space is touched, so a bad outline leaves it unchanged.
  if (!profile || !profile->isValid(false))
    return Kymo::eInvalidInput;
  return space->setProfile(*profile);
}

QorRefPtr<QorGrip> QorGripFactorySpace::createVertexGrip(QorGripFactoryProfile* owner,
                                                         KyDbEntity* entity, int index)
{
  return std::make_shared<QorGripProfileSpaceVertex>(owner, entity, index);
}

QorRefPtr<QorGrip> QorGripFactorySpace::createEdgeGrip(QorGripFactoryProfile* owner,
                                                       KyDbEntity* entity, int index)
{
  return std::make_shared<QorGripProfileSpaceEdge>(owner, entity, index);
}
