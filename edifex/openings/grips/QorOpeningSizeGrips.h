// QorOpeningSizeGrips.h - the grips that size a door, window or opening:
// two on its jambs for the width, two on its head and sill for the height,
// one for the rise of a shaped top, and the records through which a value
// typed into their live dimensions reaches the opening. An opening in a wall
// keeps the edge opposite the dragged grip where it was.
#pragma once
#include "QorGrip.h"
#include "QorGripDimensions.h"

class QorDbAnchorEntToCurve;
class QorDbOpeningBase;

/// What the grips of openings share: a value typed into one of their live
/// dimensions changes the opening through its record, so the move the host
/// makes after it only carries the grip to its new place.
class QorOpeningGrip : public QorGrip {
public:
  using QorGrip::QorGrip;
  /// The next move places the grip without changing the opening again.
  void expectTypedMove() { mTypedMovePending = true; }
  Kymo::ErrorStatus moveGripPoint(KyDbEntity* entity, const KyGeVector3d& offset) override;

private:
  bool mTypedMovePending = false;
};

/// A width or height grip: dragging it out grows the size by the distance.
class QorGripOpeningBaseSize : public QorOpeningGrip {
public:
  /// Changes the size by the signed delta and keeps the far edge: in a wall
  /// through the anchor's offset on the axis, free by moving the opening
  /// when the near edge is its origin's. The anchor is opened for write
  /// before the size changes: a refusal of either changes neither and
  /// answers its status.
  Kymo::ErrorStatus applySizeDelta(KyDbEntity* entity, double delta);
  /// The drag: by the offset's length along the grip's direction (against
  /// it shrinks). 0 for no offset, 34 without an entity; a refusal is dropped.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  int side() const { return mSide; }
  int anchorKind() const { return mAnchorKind; }
  bool hasStandardSizes() const { return mHasStandardSizes; }
  bool isStandardSize() const { return mIsStandardSize; }
  double factor() const { return mFactor; }
  /// The size the grip changes.
  virtual double sizeOf(const QorDbOpeningBase& opening) const = 0;

protected:
  QorGripOpeningBaseSize() = default;
  /// `lowSide`: the grip on the side of the opening's origin (start, bottom);
  /// `alongHeight`: a height grip's anchor kind; `reversed`: the anchor is
  /// flipped on the axis (qorSizeGripAnchorFactor).
  QorGripOpeningBaseSize(QorGripFactory* factory, const KyDbEntity* entity,
                         const KyGeVector3d& direction, int side, int anchorKind,
                         bool hasStandardSizes, bool isStandardSize, bool lowSide, bool alongHeight,
                         bool reversed, int glyphEntry);
  virtual Kymo::ErrorStatus setSizeOf(QorDbOpeningBase& opening, double size) const = 0;
  /// The anchor's offset on the grip's axis.
  virtual double anchorOffsetOf(const QorDbAnchorEntToCurve& anchor) const = 0;
  virtual Kymo::ErrorStatus setAnchorOffset(QorDbAnchorEntToCurve& anchor, double offset) const = 0;

private:
  int mSide = 0;
  int mAnchorKind = 0;
  bool mHasStandardSizes = false;
  bool mIsStandardSize = false;
  bool mLowSide = false;
  double mFactor = 0.0;
};

/// Side 0 the start jamb (moving along -X), 1 the end jamb. The anchor kind
/// says what the along offset measures: 1 the start edge, 2 the middle, 3
/// the end edge.
class QorGripOpeningBaseWidth : public QorGripOpeningBaseSize {
public:
  KYRX_DECLARE_MEMBERS(QorGripOpeningBaseWidth)
  QorGripOpeningBaseWidth() = default;
  QorGripOpeningBaseWidth(QorGripFactory* factory, const KyDbEntity* entity,
                          const KyGeVector3d& direction, int side, int anchorKind,
                          bool hasStandardSizes, bool isStandardSize, bool reversed);
  Kymo::ErrorStatus applyWidthDelta(KyDbEntity* entity, double delta)
  {
    return applySizeDelta(entity, delta);
  }
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;
  double sizeOf(const QorDbOpeningBase& opening) const override;

protected:
  Kymo::ErrorStatus setSizeOf(QorDbOpeningBase& opening, double size) const override;
  Kymo::ErrorStatus setAnchorOffset(QorDbAnchorEntToCurve& anchor, double offset) const override;
  double anchorOffsetOf(const QorDbAnchorEntToCurve& anchor) const override;
};

/// Side 0 the head (moving up), 1 the sill. The anchor kind says what the up
/// offset measures: 1 the top, 2 the middle, 3 the bottom.
class QorGripOpeningBaseHeight : public QorGripOpeningBaseSize {
public:
  KYRX_DECLARE_MEMBERS(QorGripOpeningBaseHeight)
  QorGripOpeningBaseHeight() = default;
  QorGripOpeningBaseHeight(QorGripFactory* factory, const KyDbEntity* entity,
                           const KyGeVector3d& direction, int side, int anchorKind,
                           bool hasStandardSizes, bool isStandardSize, bool reversed);
  Kymo::ErrorStatus applyHeightDelta(KyDbEntity* entity, double delta)
  {
    return applySizeDelta(entity, delta);
  }
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;
  double sizeOf(const QorDbOpeningBase& opening) const override;

protected:
  Kymo::ErrorStatus setSizeOf(QorDbOpeningBase& opening, double size) const override;
  Kymo::ErrorStatus setAnchorOffset(QorDbAnchorEntToCurve& anchor, double offset) const override;
  double anchorOffsetOf(const QorDbAnchorEntToCurve& anchor) const override;
};

/// The rise of a shaped top: dragging down raises the springing line's
/// distance below the top. It never touches the anchor.
class QorGripOpeningBaseRise : public QorOpeningGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripOpeningBaseRise)
  QorGripOpeningBaseRise() = default;
  QorGripOpeningBaseRise(QorGripFactory* factory, const KyDbEntity* entity,
                         const KyGeVector3d& direction, bool hasStandardSizes, bool isStandardSize);
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;
  bool hasStandardSizes() const { return mHasStandardSizes; }
  bool isStandardSize() const { return mIsStandardSize; }

private:
  bool mHasStandardSizes = false;
  bool mIsStandardSize = false;
};

/// A record of a size grip: the host's typed value changes the opening here,
/// and the grip then moves by the change of the size along its direction.
class QorGripDimSetValueOpeningSize : public QorGripDimSetValue {
public:
  using QorGripDimSetValue::QorGripDimSetValue;
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& moved) override;

protected:
  /// The size the record's grip changes; 0 for another entity.
  virtual double sizeOf(const KyDbEntity* entity) const = 0;
};

/// The typed width, height or rise (New) or its change (Delta). Each answers
/// 3 for an entity that is no opening, else the status of the change; the
/// width and height records keep the far edge as a drag does.
#define QOR_OPENING_SIZE_RECORD(NAME)                                                              \
  class NAME : public QorGripDimSetValueOpeningSize {                                              \
  public:                                                                                          \
    KYRX_DECLARE_MEMBERS(NAME)                                                                     \
    explicit NAME(QorGrip* grip = nullptr) : QorGripDimSetValueOpeningSize(grip) {}                \
    Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;                         \
                                                                                                   \
  protected:                                                                                       \
    double sizeOf(const KyDbEntity* entity) const override;                                        \
  };
QOR_OPENING_SIZE_RECORD(QorGripDimSetValueOpeningBaseWidthNew)
QOR_OPENING_SIZE_RECORD(QorGripDimSetValueOpeningBaseWidthDelta)
QOR_OPENING_SIZE_RECORD(QorGripDimSetValueOpeningBaseHeightNew)
QOR_OPENING_SIZE_RECORD(QorGripDimSetValueOpeningBaseHeightDelta)
QOR_OPENING_SIZE_RECORD(QorGripDimSetValueOpeningBaseRiseNew)
QOR_OPENING_SIZE_RECORD(QorGripDimSetValueOpeningBaseRiseDelta)
#undef QOR_OPENING_SIZE_RECORD
