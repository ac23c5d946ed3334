// QorCurtainWallPlaceGrips.h - the grips that lengthen a straight curtain
// wall at one end, move the whole wall, turn it end for end, and switch the
// in-place editing of its grid; the setters of the lengths typed into the
// lengthen grips' live dimensions.
#pragma once
#include "QorCurtainWallEndGrips.h"
#include "QorGrip.h"
#include "QorGripDimSetValueFor.h"

class KyDbDatabase;

/// Moves one end of a straight curtain wall in the plan, the other end
/// staying; the factory's constraint keeps it on the baseline's line.
class QorGripCurtainWallLayoutLengthen : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripCurtainWallLayoutLengthen)
  QorGripCurtainWallLayoutLengthen() = default;
  /// End 0 the start, 1 the end.
  QorGripCurtainWallLayoutLengthen(QorGripFactory* factory, const KyDbEntity* entity, int end);

  int endKind() const { return mEnd; }
  /// 0 for no move; 34 without a curtain wall; 3, nothing changed, for
  /// another end kind, ends that would meet, or a baseline the wall refuses.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;

private:
  QorCurtainWallEnds mBase;
  int mEnd = 0;
};

/// A new length, the other end staying: 3 for one of 0 or less, or one the
/// wall refuses.
class QorGripDimSetValueCurtainWallLayoutLengthenNew
    : public QorGripDimSetValueFor<QorGripCurtainWallLayoutLengthen> {
public:
  using QorGripDimSetValueFor::QorGripDimSetValueFor;
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
};

/// A change of length at the grip's end; one that would leave no length
/// changes nothing. 3 for a baseline the wall refuses.
class QorGripDimSetValueCurtainWallLayoutLengthenDelta
    : public QorGripDimSetValueFor<QorGripCurtainWallLayoutLengthen> {
public:
  using QorGripDimSetValueFor::QorGripDimSetValueFor;
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
};

/// Moves the whole curtain wall, the elements in its cells with it.
class QorGripCurtainWallLayoutLocation : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripCurtainWallLayoutLocation)
  QorGripCurtainWallLayoutLocation() = default;
  QorGripCurtainWallLayoutLocation(QorGripFactory* factory, const KyDbEntity* entity);

  /// 157 for no move, 34 without a curtain wall; else what the wall answers.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;
};

/// A click turns the curtain wall end for end: its baseline, its roof and
/// floor lines and its miters.
class QorGripCurtainWallLayoutReverse : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripCurtainWallLayoutReverse)
  QorGripCurtainWallLayoutReverse() = default;
  QorGripCurtainWallLayoutReverse(QorGripFactory* factory, const KyDbEntity* entity);

  /// 4, the host asking for the new grips; 3 when the wall can't be opened.
  Kymo::ErrorStatus hotGrip(int flags) override;
  const QorGripData* gripData() const override;
};

/// Where a drawing keeps the one object whose grid is being edited in
/// place. Grid editing registers it; without one no grip offers it.
class QorCurtainWallEditGridMode {
public:
  virtual ~QorCurtainWallEditGridMode() = default;
  /// Whether the entity's grid can be edited in place.
  virtual bool canEditInPlace(const KyDbEntity* entity) const = 0;
  /// Refused when the drawing already edits another object's grid.
  virtual Kymo::ErrorStatus enter(KyDbObjectId entity) = 0;
  virtual Kymo::ErrorStatus leave(KyDbDatabase* drawing) = 0;
};

/// The registered mode; null when there is none.
QorCurtainWallEditGridMode* qorCurtainWallEditGridMode();
/// Null takes the mode away again; the caller keeps the mode alive meanwhile.
void qorSetCurtainWallEditGridMode(QorCurtainWallEditGridMode* mode);

/// A click enters the in-place editing of the wall's grid (state 0) or
/// leaves it (any other state), through the registered mode.
class QorGripCurtainWallLayoutEditGrid : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripCurtainWallLayoutEditGrid)
  QorGripCurtainWallLayoutEditGrid() = default;
  /// The flag picks the glyph's colour and a leaving grip's tooltip.
  QorGripCurtainWallLayoutEditGrid(QorGripFactory* factory, const KyDbEntity* entity, bool flag,
                                   int state);

  bool flag() const { return mFlag; }
  int state() const { return mState; }
  /// 3 after entering, 4 after leaving (the host asks for the new grips),
  /// whatever the mode answered.
  Kymo::ErrorStatus hotGrip(int flags) override;
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;
  /// A grip pointing along its Y axis keeps pointing along it, turned round,
  /// when the view turns the grip.
  bool reorientToView(const KyGeVector3d& viewDirection) override;

private:
  bool mFlag = false;
  int mState = 0;
};

/// The same grip for a curtain-wall unit, shown where the unit's model is drawn.
class QorGripCurtainWallUnitEditGrid : public QorGripCurtainWallLayoutEditGrid {
public:
  KYRX_DECLARE_MEMBERS(QorGripCurtainWallUnitEditGrid)
  using QorGripCurtainWallLayoutEditGrid::QorGripCurtainWallLayoutEditGrid;
  QorGripCurtainWallUnitEditGrid() = default;
  const QorGripData* gripData() const override;
};

/// The same grip for a window assembly, shown where the assembly's model is drawn.
class QorGripWindowAssemblyEditGrid : public QorGripCurtainWallLayoutEditGrid {
public:
  KYRX_DECLARE_MEMBERS(QorGripWindowAssemblyEditGrid)
  using QorGripCurtainWallLayoutEditGrid::QorGripCurtainWallLayoutEditGrid;
  QorGripWindowAssemblyEditGrid() = default;
  const QorGripData* gripData() const override;
};
