// QorGaEditGridSetters.h - the setters of the values typed into the live
// dimensions of the edit-grid grips: an offset or the bay size, and a manual
// gridline's distance from the start, the middle or the end of the range, or
// from its neighbours.
//
// Typed through the grip session, a value becomes the offset the grip is then
// dragged by, and the drag writes it, once, as it ends: the setter writes
// nothing of the value itself. Set directly, a setter writes the division.
#pragma once
#include "QorGaEditGridGrips.h"
#include "QorGripDimSetValueFor.h"

class QorGeNestedGridDivisionManualEdgeDef;

/// A value for a dragged grip: the offset that drags it to the value.
template <class Grip> class QorGaEditGridDragSetter : public QorGripDimSetValueFor<Grip> {
public:
  using QorGripDimSetValueFor<Grip>::QorGripDimSetValueFor;
  /// 3 for no entity, a negative value or one the grip's drag would refuse.
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
  /// The same refusals; the offset along the grip's X axis.
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override;

private:
  /// The snapshot given the value, when the grip takes it.
  Kymo::ErrorStatus previewed(const KyDbEntity* entity, double value,
                              QorGridAssemblyEditableGridData& data, double& before) const;
};

/// The start or the end offset of the grip's mode.
class QorGripDimSetValueGridAssemblyAutoGridStartAndEndOffsetNew
    : public QorGaEditGridDragSetter<QorGripGridAssemblyAutoGridStartAndEndOffset> {
public:
  using QorGaEditGridDragSetter::QorGaEditGridDragSetter;
};

/// The cell size of a repeat division.
class QorGripDimSetValueGridAssemblyAutoGridBaySpacingNew
    : public QorGaEditGridDragSetter<QorGripGridAssemblyAutoGridBaySpacing> {
public:
  using QorGaEditGridDragSetter::QorGaEditGridDragSetter;
};

/// A manual gridline's distance. In the grip's first edit mode it is measured
/// from the start, the middle or the end of the range, which the edge is then
/// measured from; in the second from the gridline before (the start setter)
/// or to the one after (the end setter), the edge measured as it was.
class QorGaGridlineDistanceSetter
    : public QorGripDimSetValueFor<QorGripGridAssemblyManualGridGridlineDistance> {
public:
  enum From : int { kFromStart = 0, kFromMiddle = 1, kFromEnd = 2 };
  QorGaGridlineDistanceSetter(QorGrip* grip, int from) : QorGripDimSetValueFor(grip), mFrom(from) {}
  /// 3 without entity, grip, edit modes (or, in the second mode, its
  /// distances) or own division; 0 and nothing changed for a division that is
  /// not manual or has no such edge; else the edge's status.
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
  /// The same refusals, and 3 along an arc, where offsets are chords. An edge
  /// measured from elsewhere is first measured from the dimension's base,
  /// staying where it is; the offset then moves it along the division.
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override;

private:
  /// The edge's offset and base the value asks for.
  struct Wanted {
    double offset;
    int base;
  };
  Kymo::ErrorStatus wanted(const QorGeNestedGridDivisionManualEdgeDef& edge, double value,
                           Wanted& out) const;
  /// The edge of the grip's gridline in the entity's own manual division.
  /// Null when the division is not manual or lacks the edge; `data` the
  /// snapshot the edge was found by.
  Kymo::ErrorStatus ownEdge(KyDbEntity* entity, QorGridAssemblyEditableGridData& data,
                            QorGeNestedGridDivisionManualEdgeDef*& edge) const;
  int mFrom;
};

class QorGripDimSetValueGridAssemblyManualGridGridlineDistanceFromStart
    : public QorGaGridlineDistanceSetter {
public:
  explicit QorGripDimSetValueGridAssemblyManualGridGridlineDistanceFromStart(QorGrip* grip)
      : QorGaGridlineDistanceSetter(grip, kFromStart)
  {
  }
};

class QorGripDimSetValueGridAssemblyManualGridGridlineDistanceFromMiddle
    : public QorGaGridlineDistanceSetter {
public:
  explicit QorGripDimSetValueGridAssemblyManualGridGridlineDistanceFromMiddle(QorGrip* grip)
      : QorGaGridlineDistanceSetter(grip, kFromMiddle)
  {
  }
};

class QorGripDimSetValueGridAssemblyManualGridGridlineDistanceFromEnd
    : public QorGaGridlineDistanceSetter {
public:
  explicit QorGripDimSetValueGridAssemblyManualGridGridlineDistanceFromEnd(QorGrip* grip)
      : QorGaGridlineDistanceSetter(grip, kFromEnd)
  {
  }
};
