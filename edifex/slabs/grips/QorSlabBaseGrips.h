// QorSlabBaseGrips.h - the grips of slabs and roof slabs: vertices, edges,
// edge overhangs, pivot point, slope, offsets and thickness; the setters of
// the values typed into their live dimensions; the lines drawn while the
// offsets are dragged. Every move reads the slab's present values again.
#pragma once
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorGrip.h"
#include "QorGripDimensions.h"
#include "QorGripGraphicsTraits.h"

class QorDbSlabBase;

/// Moves one vertex of the outline (counted through every ring) in plan.
class QorGripSlabBaseVertex : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripSlabBaseVertex)
  QorGripSlabBaseVertex() = default;
  QorGripSlabBaseVertex(QorGripFactory* factory, const KyDbEntity* entity, int vertex);
  int vertexIndex() const { return mVertex; }
  /// 3, the outline kept, when the moved outline is no valid one.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;

private:
  int mVertex = -1;
};

/// Moves one edge: mode 0 along its normal, 1 anywhere in plan, 2 turns
/// the slope about the pivot first.
class QorGripSlabBaseEdge : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripSlabBaseEdge)
  QorGripSlabBaseEdge() = default;
  QorGripSlabBaseEdge(QorGripFactory* factory, const KyDbEntity* entity, int edge);
  int edgeIndex() const { return mEdge; }
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;

private:
  Kymo::ErrorStatus rotateThenMove(QorDbSlabBase& slab, int ring, int edge,
                                   const KyGeVector3d& offset);
  int mEdge = -1;
};

/// How far one edge reaches out beyond the outline.
class QorGripSlabBaseEdgeOverhang : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripSlabBaseEdgeOverhang)
  QorGripSlabBaseEdgeOverhang() = default;
  QorGripSlabBaseEdgeOverhang(QorGripFactory* factory, const KyDbEntity* entity, int edge,
                              const KyGeVector3d& outward);
  int edgeIndex() const { return mEdge; }
  const KyGeVector3d& outwardDirection() const { return mOutward; }
  /// The library's answer for the new overhang (a negative one is refused).
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;

private:
  KyGeVector3d mOutward;
  int mEdge = -1;
};

/// Moves the point the slope turns about.
class QorGripSlabBasePivotPoint : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripSlabBasePivotPoint)
  QorGripSlabBasePivotPoint() = default;
  QorGripSlabBasePivotPoint(QorGripFactory* factory, const KyDbEntity* entity);
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
};

/// Turns the slope about the pivot: the angle from the reference direction
/// to the dragged point, about the axis.
class QorGripSlabBaseAngle : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripSlabBaseAngle)
  QorGripSlabBaseAngle() = default;
  QorGripSlabBaseAngle(QorGripFactory* factory, const KyDbEntity* entity,
                       const KyGeVector3d& reference, const KyGeVector3d& second,
                       const KyGeVector3d& axis, double radius);
  const KyGeVector3d& referenceDirection() const { return mReference; }
  const KyGeVector3d& angleAxis() const { return mAxis; }
  /// The slope the grip gives when moved by the offset, from 0 to 2π.
  double angleFor(const QorDbSlabBase& slab, const KyGeVector3d& offset) const;
  /// The offset that brings the grip to the slope.
  KyGeVector3d offsetForAngle(const QorDbSlabBase& slab, double angle) const;
  /// 3, the slope kept, for a slope the library refuses (plumb or steeper).
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;

private:
  KyGeVector3d mReference;
  KyGeVector3d mSecond;
  KyGeVector3d mAxis;
  double mRadius = 0.0;
};

/// A signed offset along the grip's direction, shared by the offset and
/// thickness grips.
class QorSlabBaseLengthGrip : public QorGrip {
public:
  QorSlabBaseLengthGrip() = default;
  QorSlabBaseLengthGrip(QorGripFactory* factory, const KyDbEntity* entity,
                        const KyGeVector3d& direction, const KyGeVector3d& second);
  const KyGeVector3d& offsetDirection() const { return mDirection; }
  const KyGeVector3d& secondDirection() const { return mSecond; }

protected:
  /// The value along the direction once the grip moved by the offset: the
  /// length of direction × value + offset, negative when it points back.
  double movedValue(double value, const KyGeVector3d& offset) const;

private:
  KyGeVector3d mDirection;
  KyGeVector3d mSecond;
};

class QorGripSlabBaseHorizontalOffset : public QorSlabBaseLengthGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripSlabBaseHorizontalOffset)
  QorGripSlabBaseHorizontalOffset() = default;
  QorGripSlabBaseHorizontalOffset(QorGripFactory* factory, const KyDbEntity* entity,
                                  const KyGeVector3d& direction, const KyGeVector3d& vertical);
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
};

class QorGripSlabBaseVerticalOffset : public QorSlabBaseLengthGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripSlabBaseVerticalOffset)
  QorGripSlabBaseVerticalOffset() = default;
  QorGripSlabBaseVerticalOffset(QorGripFactory* factory, const KyDbEntity* entity,
                                const KyGeVector3d& direction, const KyGeVector3d& horizontal);
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;
};

/// Dragged from one face of the slab: at the other face the thickness is
/// 0.01, past it positive again.
class QorGripSlabBaseThickness : public QorSlabBaseLengthGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripSlabBaseThickness)
  QorGripSlabBaseThickness() = default;
  QorGripSlabBaseThickness(QorGripFactory* factory, const KyDbEntity* entity,
                           const KyGeVector3d& direction);
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
};

/// Registered for the host; changes nothing.
class QorGripSlabBaseMoveSectionPlane : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripSlabBaseMoveSectionPlane)
  QorGripSlabBaseMoveSectionPlane() = default;
  QorGripSlabBaseMoveSectionPlane(QorGripFactory* factory, const KyDbEntity* entity);
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
};

// ---- the setters of typed values ----
// `setValue` writes the value to the slab; `applyValue` answers the grip
// offset that gives the value, so that the move that follows writes it.

#define QOR_SLAB_GRIP_SETTER(NAME)                                                                 \
  class NAME : public QorGripDimSetValue {                                                         \
  public:                                                                                          \
    using QorGripDimSetValue::QorGripDimSetValue;                                                  \
    Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;                         \
    Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override; \
  };
QOR_SLAB_GRIP_SETTER(QorGripDimSetValueSlabBaseAngleAngle)
QOR_SLAB_GRIP_SETTER(QorGripDimSetValueSlabBaseAngleRun)
QOR_SLAB_GRIP_SETTER(QorGripDimSetValueSlabBaseAngleRise)
QOR_SLAB_GRIP_SETTER(QorGripDimSetValueSlabBaseEdgeOverhangNew)
QOR_SLAB_GRIP_SETTER(QorGripDimSetValueSlabBaseEdgeOverhangDelta)
QOR_SLAB_GRIP_SETTER(QorGripDimSetValueSlabBaseHorizontalOffsetHorizontal)
QOR_SLAB_GRIP_SETTER(QorGripDimSetValueSlabBaseHorizontalOffsetVertical)
QOR_SLAB_GRIP_SETTER(QorGripDimSetValueSlabBaseThicknessNew)
QOR_SLAB_GRIP_SETTER(QorGripDimSetValueSlabBaseThicknessDelta)
QOR_SLAB_GRIP_SETTER(QorGripDimSetValueSlabBaseVerticalOffsetVertical)
QOR_SLAB_GRIP_SETTER(QorGripDimSetValueSlabBaseVerticalOffsetHorizontal)
#undef QOR_SLAB_GRIP_SETTER

// ---- drag graphics ----

/// Where the first edge lies with the offsets applied: moved by the
/// horizontal offset, and by both when there is a vertical one.
class QorGripAdditionalGraphicsSlabBaseOffset : public QorGripAdditionalGraphics {
public:
  KYRX_DECLARE_MEMBERS(QorGripAdditionalGraphicsSlabBaseOffset)
  /// 34 for no slab, 3 for an outline without a first ring.
  Kymo::ErrorStatus setUp(const KyDbEntity* entity) override;
  void drawFor(KyDbObjectId entity, QorStreamKymo* stream) override;
  /// Clears the drawn mark, so that the next pass draws again.
  void setGeometry(const KyGePoint3d& start, const KyGePoint3d& end, double horizontal,
                   double vertical);
  /// The lines `drawFor` draws, in order.
  int lines(KyGePoint3d (&from)[2], KyGePoint3d (&to)[2]) const;

private:
  QorGripGraphicsTraits mTraits;
  KyGePoint3d mStart, mEnd;
  double mVertical = 0.0;
  double mHorizontal = 0.0;
  KyGeVector3d mVerticalDirection;
  KyGeVector3d mHorizontalDirection;
};

/// A short line up the slope from the pivot; no slab grip names it.
class QorGripAdditionalGraphicsSlabBaseAngle : public QorGripAdditionalGraphics {
public:
  KYRX_DECLARE_MEMBERS(QorGripAdditionalGraphicsSlabBaseAngle)
  Kymo::ErrorStatus setUp(const KyDbEntity* entity) override;
  void drawFor(KyDbObjectId entity, QorStreamKymo* stream) override;
  const KyGePoint3d& startPoint() const { return mStart; }
  const KyGePoint3d& endPoint() const { return mEnd; }

private:
  KyGePoint3d mStart, mEnd;
};
