// QorGaEditGridSetters.cpp - the values typed into the live dimensions of the
// edit-grid grips, turned into drags or written into the division.
#include "QorGaEditGridSetters.h"

#include <algorithm>
#include <cmath>

#include "QorDbGridAssembly.h"
#include "QorGeNestedGridDivision.h"
#include "QorGripDimensionsGridLengthStringManual.h"
#include "QorGripEditMode.h"

// Turns a number typed into a live dimension into a direct write or into the vector a grip is
// dragged by. The template setter tries the value on a snapshot first, then either lets the grip
// write that snapshot or measures how far the value lies from the old one. The gridline setter
// looks up the edge in the object's own division, works out the offset and base the value asks
// for, and then stores them or turns them into a drag.
template <class Grip>
Kymo::ErrorStatus QorGaEditGridDragSetter<Grip>::previewed(const KyDbEntity* entity, double value,
                                                           QorGridAssemblyEditableGridData& data,
                                                           double& before) const
{
  Grip* grip = this->ownGrip();
  // The negated comparison also refuses NaN, for which value >= 0.0 is false; infinity passes it
  // and is stopped by isfinite.
  if (!entity || !grip || !(value >= 0.0) || !std::isfinite(value))
    return Kymo::eInvalidInput;
  if (auto es = qorGaLoadEditGridData(*entity, data); es != Kymo::eOk)
    return es;
  // Read before preview puts the new value into the same snapshot; applyValue needs the old one to
  // subtract.
  before = grip->draggedValue(data);
  return grip->preview(data, value) ? Kymo::eOk : Kymo::eInvalidInput;
}

template <class Grip>
Kymo::ErrorStatus QorGaEditGridDragSetter<Grip>::setValue(KyDbEntity* entity, double value)
{
  QorGridAssemblyEditableGridData data;
  double before = 0.0;
  if (auto es = previewed(entity, value, data, before); es != Kymo::eOk)
    return es;
  return this->ownGrip()->write(*QorDbGridAssembly::cast(entity), data);
}

template <class Grip>
Kymo::ErrorStatus QorGaEditGridDragSetter<Grip>::applyValue(KyDbEntity* entity, double value,
                                                            KyGeVector3d& offset)
{
  QorGridAssemblyEditableGridData data;
  double before = 0.0;
  if (auto es = previewed(entity, value, data, before); es != Kymo::eOk)
    return es;
  // Only the difference is dragged: 3.0 before and 5.0 typed give 2.0 along the X axis, and a
  // smaller value gives a drag backwards. The snapshot is dropped unwritten.
  offset = this->ownGrip()->xAxis() * (value - before);
  return Kymo::eOk;
}

// The members are defined in this source file, so a further grip type needs its own line here or
// it fails to link.
template class QorGaEditGridDragSetter<QorGripGridAssemblyAutoGridStartAndEndOffset>;
template class QorGaEditGridDragSetter<QorGripGridAssemblyAutoGridBaySpacing>;

// ---- manual gridlines ----

Kymo::ErrorStatus
QorGaGridlineDistanceSetter::ownEdge(KyDbEntity* entity, QorGridAssemblyEditableGridData& data,
                                     QorGeNestedGridDivisionManualEdgeDef*& edge) const
{
  // Nulled first, so that an early return cannot leave the caller with a stale edge.
  edge = nullptr;
  auto* assembly = QorDbGridAssembly::cast(entity);
  if (!assembly || !ownGrip())
    return Kymo::eInvalidInput;
  if (auto es = qorGaLoadEditGridData(*assembly, data); es != Kymo::eOk)
    return es;
  QorGeNestedGridDivision* division = qorGaEditGridOwnDivision(*assembly, data);
  if (!division)
    return Kymo::eInvalidInput;
  // Success with a null edge is a result of its own: both callers then return eOk and leave the
  // division alone.
  if (auto* manual = QorGeNestedGridDivisionManual::cast(division))
    edge = manual->edgeDefAt(ownGrip()->edgeIndex());
  return Kymo::eOk;
}

Kymo::ErrorStatus
QorGaGridlineDistanceSetter::wanted(const QorGeNestedGridDivisionManualEdgeDef& edge, double value,
                                    Wanted& out) const
{
  if (!std::isfinite(value))
    return Kymo::eInvalidInput;
  // The middle is handled before the edit mode is looked at, so it works the same in both modes. A
  // negative value passes and means the other side of the middle.
  if (mFrom == kFromMiddle) {
    out = {value, QorGeNestedGridDivisionManualEdgeDef::kMiddle};
    return Kymo::eOk;
  }
  const QorGripGridAssemblyManualGridGridlineDistance& grip = *ownGrip();
  const QorGripEditModeSwitchBase* modes = grip.editModeSwitch();
  if (!modes)
    return Kymo::eInvalidInput;
  // A switch not yet stepped to a mode works in its first one.
  const int mode = std::max(modes->currentMode(), 0);
  if (mode == 0) {
    out = {value, mFrom == kFromStart ? QorGeNestedGridDivisionManualEdgeDef::kStart
                                      : QorGeNestedGridDivisionManualEdgeDef::kEnd};
    return Kymo::eOk;
  }
  const QorGaGridlineSpan* span = grip.span();
  const int at = grip.positionIndex();
  // The position index is checked at both ends because it subscripts the positions below.
  if (mode != 1 || !QorGripDimensionsGridLengthStringManual::cast(grip.dimensionsAt(mode)) ||
      !span || at < 0 || at >= int(span->positions.size()))
    return Kymo::eInvalidInput;
  // The first and the last gridline have the boundary gridlines as neighbours.
  const std::vector<double>& p = span->positions;
  const double here = p[std::size_t(at)];
  const double before = at > 0 ? p[std::size_t(at) - 1] : span->start;
  const double after = at + 1 < int(p.size()) ? p[std::size_t(at) + 1] : span->end;
  // With gridlines at 2, 5 and 9 and this one at 5, a start value of 4 gives 2 + 4 - 5 = 1, and an
  // end value of 3 gives 9 - 5 - 3 = 1: both move it forward by 1.
  const double move = mFrom == kFromStart ? before + value - here : after - here - value;
  // The edge keeps its base. An offset counted from the end shrinks as the gridline moves forward:
  // 4 from the end, moved by 1, becomes 3.
  const int base = edge.reference();
  out = {base == QorGeNestedGridDivisionManualEdgeDef::kEnd ? edge.offset() - move
                                                            : edge.offset() + move,
         base};
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGaGridlineDistanceSetter::setValue(KyDbEntity* entity, double value)
{
  QorGridAssemblyEditableGridData data;
  QorGeNestedGridDivisionManualEdgeDef* edge = nullptr;
  if (auto es = ownEdge(entity, data, edge); es != Kymo::eOk || !edge)
    return es;
  Wanted w{};
  if (auto es = wanted(*edge, value, w); es != Kymo::eOk)
    return es;
  Kymo::ErrorStatus es = edge->setOffset(w.offset);
  if (es == Kymo::eOk)
    es = edge->setReference(w.base);
  // The layout goes out of date only when the edge took both the offset and the base.
  if (es == Kymo::eOk)
    QorDbGridAssembly::cast(entity)->setNeedsUpdate(true);
  return es;
}

Kymo::ErrorStatus QorGaGridlineDistanceSetter::applyValue(KyDbEntity* entity, double value,
                                                          KyGeVector3d& offset)
{
  QorGridAssemblyEditableGridData data;
  QorGeNestedGridDivisionManualEdgeDef* edge = nullptr;
  if (auto es = ownEdge(entity, data, edge); es != Kymo::eOk || !edge)
    return es;
  // Refused before the edge is touched, so the change of base further down cannot happen for a
  // drag that will not follow.
  if (data.baseIsArc == 1 && data.alongY == 0)
    return Kymo::eInvalidInput;
  Wanted w{};
  if (auto es = wanted(*edge, value, w); es != Kymo::eOk)
    return es;
  const QorGripGridAssemblyManualGridGridlineDistance& grip = *ownGrip();
  double now = edge->offset();
  if (w.base != edge->reference()) {
    const QorGaGridlineSpan* span = grip.span();
    const int at = grip.positionIndex();
    if (!span || at < 0 || at >= int(span->positions.size()))
      return Kymo::eInvalidInput;
    // Measured from the new base first, where it stands; the drag then moves it.
    const double here = span->positions[std::size_t(at)];
    // The same place expressed in the new base: in a range from 0 to 10, a gridline at 4 is 4 from
    // the start, -1 from the middle and 6 from the end.
    now = w.base == QorGeNestedGridDivisionManualEdgeDef::kStart ? here - span->start
          : w.base == QorGeNestedGridDivisionManualEdgeDef::kMiddle
              ? here - (span->start + span->end) / 2
              : span->end - here;
    if (auto es = edge->setOffset(now); es != Kymo::eOk)
      return es;
    if (auto es = edge->setReference(w.base); es != Kymo::eOk)
      return es;
    QorDbGridAssembly::cast(entity)->setNeedsUpdate(true);
  }
  const bool fromEnd = w.base == QorGeNestedGridDivisionManualEdgeDef::kEnd;
  // Offsets from the end grow backwards, hence the reversed direction: going from 6 to 5 from the
  // end is -forward * -1, one unit forward.
  offset = (fromEnd ? -grip.forward() : grip.forward()) * (w.offset - now);
  return Kymo::eOk;
}
