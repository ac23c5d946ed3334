// QorGripFactoryInPlaceEditWallCutLine.cpp - the edit profile's grips during
// a cut-line edit: the profile grips, with shapes that cross themselves refused.
#include "QorGripFactoryInPlaceEditWallCutLine.h"

#include "EdifexApp.h"
#include "KyDbObject.h"
#include "QorClassInfoRecord.h"

KYRX_DEFINE_MEMBERS(QorEditStateInPlaceEditWallCutLine, QorEditStateInPlaceEdit, 0,
                    []() -> KyRxObject* { return new QorEditStateInPlaceEditWallCutLine; })
QOR_CLASS_INFO(QorEditStateInPlaceEditWallCutLine, QorEditStateInPlaceEdit, gEdifexModule, -1, -1);

QorGripFactoryInPlaceEditWallCutLine::QorGripFactoryInPlaceEditWallCutLine()
    : QorGripFactoryProfile("QorEdifex40", QorDbEditInPlaceProfile::desc(), false)
{
  setEditState(std::make_unique<QorEditStateInPlaceEditWallCutLine>());
}

const QorGeProfile* QorGripFactoryInPlaceEditWallCutLine::profile(KyDbEntity* entity)
{
  return mProfileWork.profile(entity);
}

Kymo::ErrorStatus
QorGripFactoryInPlaceEditWallCutLine::setProfile(KyDbEntity* entity,
                                                 std::unique_ptr<QorGeProfile> profile)
{
  // An outline that is not closed and simple is refused there: the old
  // shape stays, the refused one shows while the drag lasts.
  return mProfileWork.setProfile(entity, std::move(profile));
}

QorRefPtr<QorGrip> QorGripFactoryInPlaceEditWallCutLine::createVertexGrip(
    QorGripFactoryProfile* owner, KyDbEntity* entity, int index)
{
  return mProfileWork.createVertexGrip(owner, entity, index);
}

QorRefPtr<QorGrip> QorGripFactoryInPlaceEditWallCutLine::createEdgeGrip(
    QorGripFactoryProfile* owner, KyDbEntity* entity, int index)
{
  return mProfileWork.createEdgeGrip(owner, entity, index);
}

void QorGripFactoryInPlaceEditWallCutLine::getGripClasses(
    std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorGripInPlaceEditProfileEdge::desc());
  classes.push_back(QorGripInPlaceEditProfileVertex::desc());
}
