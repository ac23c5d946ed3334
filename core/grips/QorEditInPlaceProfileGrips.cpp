// QorEditInPlaceProfileGrips.cpp - vertex and segment-middle grips of edit
// profiles.
#include "QorEditInPlaceProfileGrips.h"

#include "QorEditInPlaceProfile.h"
#include "QorEditState.h"
#include "QorGeProfileGrips.h"

// Puts a grip at each point that qorGetProfileGripPoints lists for an edit profile and turns the
// grip's move into a move of that point. The factory carries the points out of the profile's plane
// with the entity's system, and applyGripMove carries the offset back with the inverse. The list
// index, handed over as the grip's number, is what ties the two together, so the order of the
// points must agree with the numbering the grip mover uses.
QorGripInPlaceEditProfilePoint::QorGripInPlaceEditProfilePoint(QorGripFactory* factory,
                                                               const KyDbEntity* entity, int number,
                                                               const KyGePoint3d& at)
    : QorGrip(factory, entity), mNumber(number)
{
  setGripPoint(at);
}

const QorGripData* QorGripInPlaceEditProfilePoint::gripData() const
{
  // Reorient kind 0 leaves the axes alone when the view turns, while hide kind 2 drops the grip
  // once the view runs nearly within the plane of its axes.
  static QorGripData data(0, 2, 1,
                          QorGripData::kEnabledByDefault | QorGripData::kStretchGrip |
                              QorGripData::kDisableModeKeywords | QorGripData::kGetterOnly);
  return &data;
}

Kymo::ErrorStatus QorGripInPlaceEditProfilePoint::applyGripMove(KyDbEntity* entity,
                                                                const KyGeVector3d& offset)
{
  auto* profile = QorDbEditInPlaceProfile::cast(entity);
  if (!profile)
    return Kymo::eNotThatKindOfClass;
  KyGeMatrix3d inverse;
  profile->getInverseEcs(inverse);
  // An offset is a vector, so the origin of the entity's system plays no part, and whatever is
  // left along local z is dropped.
  const KyGeVector3d local = KyGeVector3d(offset).transformBy(inverse);
  return qorMoveEditInPlaceProfileGrips(profile, {mNumber}, KyGeVector2d(local.x, local.y));
}

QorGripFactoryInPlaceEditProfile::QorGripFactoryInPlaceEditProfile(std::string moduleName)
    : QorGripFactory(std::move(moduleName), QorDbEditInPlaceProfile::desc(), false)
{
  // The inherited isSameState refuses null, so a profile with no active edit state doesn't match
  // this factory.
  setEditState(std::make_unique<QorEditStateInPlaceEditProfile>());
}

Kymo::ErrorStatus QorGripFactoryInPlaceEditProfile::createGrips(KyDbEntity* entity, double,
                                                                const KyGeVector3d&,
                                                                QorGripPointArray2& grips)
{
  const auto* profile = QorDbEditInPlaceProfile::cast(entity);
  if (!profile)
    return Kymo::eNotThatKindOfClass;
  if (!profile->data()->option(QorImpEditInPlaceProfile::kGripEditable) || !profile->profile())
    return Kymo::eOk;
  std::vector<KyGePoint2d> points;
  qorGetProfileGripPoints(*profile->profile(), points);
  KyGeMatrix3d ecs;
  profile->getEcs(ecs);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const KyGePoint3d at = KyGePoint3d(points[i].x, points[i].y, 0).transformBy(ecs);
    grips.push_back(std::make_shared<QorGripInPlaceEditProfilePoint>(this, entity, int(i), at));
  }
  return Kymo::eOk;
}
