// QorDbAnchorOpeningBaseToWall.cpp - the opening anchor's wall, its endcap
// styles and its filing.
#include "QorDbAnchorOpeningBaseToWall.h"

#include "QorDbWall.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexFields.h"
#include "QorEdifexStyles.h"

// Restricts an opening's anchor to walls and lets it name endcap styles of its own. Every change
// is checked before it is stored: the kind of object behind the id first, then write access in the
// style setters, so a refused id leaves the anchor as it was. copyImpFrom carries a placement over
// from another curve anchor through the base class and adds the endcap styles when the source has
// them.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbAnchorOpeningBaseToWall, QorDbAnchorEntToCurve, 129,
                                   "QOR_ANCHOR_OPENING_BASE_TO_WALL")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbAnchorOpeningBaseToWall, QorDbAnchorEntToCurve)

Kymo::ErrorStatus QorDbAnchorOpeningBaseToWall::setOpeningEndcapStyleId(KyDbObjectId id)
{
  if (auto es = qorCheckNullOr<QorDbOpeningEndcapStyle>(id); es != Kymo::eOk)
    return es;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.openingEndcapStyleId = id;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbAnchorOpeningBaseToWall::setEndcapStyleId(int jamb, KyDbObjectId id)
{
  if (auto es = qorCheckNullOr<QorDbEndcapStyle>(id); es != Kymo::eOk)
    return es;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // jamb indexes the pair directly, so it must be 0 or 1, as the two public setters pass it.
  mData.endcapStyleIds[std::size_t(jamb)] = id;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbAnchorOpeningBaseToWall::setCurve(KyDbObjectId id)
{
  // The check lets a null id through, so null is refused separately here.
  if (id.isNull() || qorCheckNullOr<QorDbWall>(id) != Kymo::eOk)
    return Kymo::eNotThatKindOfClass;
  return setReference(id, 5);
}

Kymo::ErrorStatus QorDbAnchorOpeningBaseToWall::copyImpFrom(const QorDbObject* other)
{
  const auto* anchor = QorDbAnchorEntToCurve::cast(other);
  if (!anchor)
    return Kymo::eInvalidInput;
  // The source's wall is tested before the base class copies anything, since that copy would
  // bypass setCurve's refusal.
  if (anchor->curveId().isNull() || qorCheckNullOr<QorDbWall>(anchor->curveId()) != Kymo::eOk)
    return Kymo::eNotThatKindOfClass;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = QorDbAnchorEntToCurve::copyImpFrom(other); es != Kymo::eOk)
    return es;
  // A source that is only a curve anchor has no endcap styles to give; this anchor then keeps its
  // own.
  if (const auto* wallAnchor = QorDbAnchorOpeningBaseToWall::cast(other))
    mData = wallAnchor->mData;
  return Kymo::eOk;
}

Kymo::ErrorStatus qorOpenAnchorOpeningBaseToWall(QorDbAnchorOpeningBaseToWall*& anchor,
                                                 KyDbObjectId id, KyDbOpenMode mode,
                                                 bool openErased)
{
  return QorDbAnchorOpeningBaseToWall::open(anchor, id, mode, openErased);
}
