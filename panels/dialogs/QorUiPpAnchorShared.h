// QorUiPpAnchorShared.h - what the two anchor pages share: the edited
// object's anchor opened through its database's transaction, and the anchor
// kind they show.
#pragma once
#include <string>

#include "KyDbObject.h"
#include "QorDbGeo.h"
#include "QorTextUtils.h"

class KyRxClass;
class QorEditBoxDist;

/// The anchor of a geo object when it is an `Anchor`, through the transaction
/// of the object's database (which keeps it open); null for other objects
/// and, with the status traced, for an anchor that won't open as one.
template <class Anchor> Anchor* qorOpenPageAnchor(KyDbObject* object, KyDbOpenMode mode)
{
  const auto* geo = QorDbGeo::cast(object);
  if (!geo)
    return nullptr;
  Anchor* anchor = nullptr;
  if (const Kymo::ErrorStatus es =
          qorOpenFamilyObjectInTransaction(anchor, geo->anchorId(), mode, false);
      es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return nullptr;
  }
  return anchor;
}

/// The first anchor's class is held; a later one of another class marks the classes varying.
void qorNoteAnchorClass(const KyRxClass* cls, bool first, const KyRxClass*& held, int& varies);
/// "*VARIES*" for varying classes, else the held class's name.
std::string qorAnchorKindText(const KyRxClass* held, int varies);
/// A switch of the first anchor, or 2 when a later one differs.
void qorNoteSwitch(bool on, bool first, int& value);
/// The first anchor's value into the box (unmarked); a later one that differs
/// (lengths beyond the equal-point tolerance, angles beyond 1e-8) marks the box varying.
void qorNoteLength(QorEditBoxDist& box, double value, bool first);
void qorNoteAngle(QorEditBoxDist& box, double value, bool first);
