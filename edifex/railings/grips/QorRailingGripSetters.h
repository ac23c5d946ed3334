// QorRailingGripSetters.h - the setters of values typed into the live
// dimensions of railing grips: a fixed post's lengths to the ends of its
// segment, a rail extension, and an end segment's length, change or turn.
#pragma once
#include "QorGripDimSetValueFor.h"
#include "QorRailingGrips.h"

/// 3 whether applied or not: the post lands at the typed length from the
/// start of its segment, no further than the segment's end.
class QorGripDimSetValueRailingFixedPostPreviousLengthNew
    : public QorGripDimSetValueFor<QorGripRailingFixedPostPosition> {
public:
  using QorGripDimSetValueFor::QorGripDimSetValueFor;
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
};

/// 3 whether applied or not: the post lands at the typed length before the
/// end of its segment, no further back than the segment's start.
class QorGripDimSetValueRailingFixedPostNextLengthNew
    : public QorGripDimSetValueFor<QorGripRailingFixedPostPosition> {
public:
  using QorGripDimSetValueFor::QorGripDimSetValueFor;
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
};

/// 3 whether applied or not: the extension's new length, 0 for less; the
/// posts move by the change made.
class QorGripDimSetValueRailingExtensionNew
    : public QorGripDimSetValueFor<QorGripRailingExtension> {
public:
  using QorGripDimSetValueFor::QorGripDimSetValueFor;
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
};

/// 3 whether applied or not: a change of the extension's length (0 at the
/// least); the posts move by the change typed.
class QorGripDimSetValueRailingExtensionDelta
    : public QorGripDimSetValueFor<QorGripRailingExtension> {
public:
  using QorGripDimSetValueFor::QorGripDimSetValueFor;
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
};

/// How an end-segment setter rebuilds the segment from the typed value.
enum class QorRailingEndSegmentChange { kLength, kLengthChange, kTurn };

/// The end segment rebuilt straight from its fixed end; a length of 0
/// removes it. 0 when the railing takes the path, else 3.
Kymo::ErrorStatus qorRailingRebuildEndSegment(KyDbEntity* entity, bool atStart,
                                              QorRailingEndSegmentChange change, double value);

template <class Grip, QorRailingEndSegmentChange Change>
class QorGripDimSetValueRailingEndSegment : public QorGripDimSetValueFor<Grip> {
public:
  using QorGripDimSetValueFor<Grip>::QorGripDimSetValueFor;
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override
  {
    const Grip* grip = this->ownGrip();
    if (!entity || !grip)
      return Kymo::eInvalidInput;
    return qorRailingRebuildEndSegment(entity, atStartOf(*grip), Change, value);
  }

private:
  static bool atStartOf(const QorGripRailingLengthen& grip) { return grip.atStart(); }
  static bool atStartOf(const QorGripRailingVertex& grip) { return grip.vertex() == 0; }
};

using QorGripDimSetValueRailingLengthenNew =
    QorGripDimSetValueRailingEndSegment<QorGripRailingLengthen,
                                        QorRailingEndSegmentChange::kLength>;
using QorGripDimSetValueRailingLengthenDelta =
    QorGripDimSetValueRailingEndSegment<QorGripRailingLengthen,
                                        QorRailingEndSegmentChange::kLengthChange>;
using QorGripDimSetValueRailingVertexNew =
    QorGripDimSetValueRailingEndSegment<QorGripRailingVertex, QorRailingEndSegmentChange::kLength>;
using QorGripDimSetValueRailingVertexDelta =
    QorGripDimSetValueRailingEndSegment<QorGripRailingVertex,
                                        QorRailingEndSegmentChange::kLengthChange>;
using QorGripDimSetValueRailingVertexAngle =
    QorGripDimSetValueRailingEndSegment<QorGripRailingVertex, QorRailingEndSegmentChange::kTurn>;
