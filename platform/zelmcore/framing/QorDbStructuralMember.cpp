// QorDbStructuralMember.cpp - structural members: axis, type, filing,
// transform, listing, and the plan representation drawing the axis.
#include "QorDbStructuralMember.h"

#include <cmath>

#include "KyDbUnits.h"
#include "KyGeContext.h"
#include "KyGeMatrix3d.h"
#include "QorClassInfoRecord.h"
#include "QorDesc.h"
#include "QorEdifexDispData.h"
#include "QorEdifexFields.h"
#include "QorStreamKymo.h"
#include "QorVersionLevelFiling.h"

KYRX_DEFINE_MEMBERS_DXF(
    QorDbStructuralMember, QorDbGeo, 21, 0, 893,
    []() -> KyRxObject* { return new QorDbStructuralMember; }, "QOR_STRUCTURAL_MEMBER",
    kQorFramingAppDescription)
QOR_CLASS_INFO(QorDbStructuralMember, QorDbGeo, gQorFramingModule, -1, -1);
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbStructuralMember, QorDbGeo)

KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepStructuralMemberPlan, QorDbDispRep, 23, 3, 129,
    []() -> KyRxObject* { return new QorDbDispRepStructuralMemberPlan; },
    "QOR_DISP_REP_STRUCTURAL_MEMBER_PLAN", kQorFramingAppDescription)
QOR_CLASS_INFO(QorDbDispRepStructuralMemberPlan, QorDbDispRep, gQorFramingModule, -1, -1);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepStructuralMemberPlan, QorDbDispRep)

namespace {

bool memberFinite(const KyGePoint3d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace

bool QorStructuralMemberData::isValid() const
{
  // The axis must be longer than the point tolerance, so equal start and end are refused.
  // Finiteness needs its own test: a single end at infinity would pass the length test.
  return memberType >= kBeam && memberType <= kBrace && memberFinite(start) && memberFinite(end) &&
         start.distanceTo(end) > KyGeContext::gTol.equalPoint();
}

Kymo::ErrorStatus QorDbStructuralMember::setMemberType(int type)
{
  QorStructuralMemberData changed = mData;
  changed.memberType = type;
  return qorChangeDispData(*this, mData, changed);
}

Kymo::ErrorStatus QorDbStructuralMember::setAxis(const KyGePoint3d& start, const KyGePoint3d& end)
{
  // Both ends change in one copy before it is handed over. Going from (0,0,0)-(10,0,0) to
  // (10,0,0)-(20,0,0) start first would pass through a zero length, which isValid refuses.
  QorStructuralMemberData changed = mData;
  changed.start = start;
  changed.end = end;
  return qorChangeDispData(*this, mData, changed);
}

Kymo::ErrorStatus QorDbStructuralMember::transformBy(const KyGeMatrix3d& matrix)
{
  // Works on a copy and checks it before the base moves, since a matrix that flattens the axis,
  // such as a projection along it, brings both ends together.
  QorStructuralMemberData moved = mData;
  moved.start.transformBy(matrix);
  moved.end.transformBy(matrix);
  if (!moved.isValid())
    return Kymo::eInvalidInput;
  if (auto es = QorDbGeo::transformBy(matrix); es != Kymo::eOk)
    return es;
  // Stored only once the base has succeeded, so a failure there leaves the axis where it was.
  mData = moved;
  return Kymo::eOk;
}

void QorDbStructuralMember::describe(QorDesc& list) const
{
  QorDbGeo::describe(list);
  // Indexed directly by memberType, so the order must follow the type constants from kBeam at 0; a
  // new type needs a name here as well as a wider range in isValid.
  static const char* const kTypes[] = {"beam", "column", "brace"};
  list.addText("Member type", kTypes[mData.memberType]);
  list.addText("Axis", kydbPointText(mData.start) + " to " + kydbPointText(mData.end));
}

const KyRxClass* QorDbDispRepStructuralMemberPlan::objectClass() const
{
  return QorDbStructuralMember::desc();
}

Kymo::ErrorStatus QorDbDispRepStructuralMemberPlan::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(1, name);
}

int QorDbDispRepStructuralMemberPlan::drawGeometry(QorStreamKymo* stream, QorDispRepTData*)
{
  // A null stream and a current object of another class both end as a null member, giving 0 with
  // nothing drawn.
  const auto* member = stream ? QorDbStructuralMember::cast(stream->currentObject()) : nullptr;
  if (!member)
    return 0;
  const KyGePoint3d axis[] = {member->startPoint(), member->endPoint()};
  stream->polyline(2, axis);
  return 1;
}
