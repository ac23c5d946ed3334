// QorCurtainWallHeightGrips.h - the grips that raise and lower a curtain
// wall's top and the ends of its roof and floor lines, the setters of the
// heights typed into their live dimensions, and the reference lines drawn
// while they are dragged.
#pragma once
#include <memory>

#include "KyDbPolyline.h"
#include "QorGrip.h"
#include "QorGripDimSetValueFor.h"
#include "QorGripGraphicsTraits.h"
#include "QorWallRecords.h"

class QorDbCurtainWallLayout;

/// How far the vertex lies above the baseline of a wall of the base height:
/// its height from the bottom, or from the top; 0 for another reference.
double qorCurtainWallVertexRise(const QorWallCutLineVertex& vertex, double baseHeight);
/// The class-wide data of a grip of the wall's heights or its grid: shown
/// where the model representation draws the wall.
const QorGripData* qorCurtainWallHeightGripData(QorGripData& data);
/// The offset as a signed distance along the normal: negative unless it
/// points the normal's way.
double qorCurtainWallRise(const KyGeVector3d& offset, const KyGeVector3d& normal);

/// Raises or lowers the top of a curtain wall along its normal, from where
/// it was when the grip was made.
class QorGripCurtainWallLayoutBaseHeight : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripCurtainWallLayoutBaseHeight)
  QorGripCurtainWallLayoutBaseHeight() = default;
  QorGripCurtainWallLayoutBaseHeight(QorGripFactory* factory, const KyDbEntity* entity);

  /// 0 for no move; 34 without a curtain wall; 3, nothing changed, for a
  /// top at or below the baseline or a height the wall refuses.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;

private:
  double mHeight = 0.0;
};

/// Moves one end of a curtain wall's roof or floor line (its first vertex
/// at the start, its last at the end) along the normal; a wall without that
/// line is given the default one first.
class QorCurtainWallLineEndGrip : public QorGrip {
public:
  QorCurtainWallLineEndGrip() = default;
  /// End 0 the start, 1 the end; the line's kind, roof or floor.
  QorCurtainWallLineEndGrip(QorGripFactory* factory, const KyDbEntity* entity, int end, int kind);

  int endIndex() const { return mEnd; }
  int lineKind() const { return mKind; }
  /// 0 for no move; 34 without a curtain wall; 3 for another end, or,
  /// nothing changed, for a line the wall refuses.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;

private:
  int mEnd = 0;
  int mKind = QorWallCutLine::kRoof;
  /// The end vertex's own height when the grip was made.
  double mHeight = 0.0;
};

class QorGripCurtainWallLayoutFloorLine : public QorCurtainWallLineEndGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripCurtainWallLayoutFloorLine)
  QorGripCurtainWallLayoutFloorLine() = default;
  QorGripCurtainWallLayoutFloorLine(QorGripFactory* factory, const KyDbEntity* entity, int end);
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;
};

class QorGripCurtainWallLayoutRoofLine : public QorCurtainWallLineEndGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripCurtainWallLayoutRoofLine)
  QorGripCurtainWallLayoutRoofLine() = default;
  QorGripCurtainWallLayoutRoofLine(QorGripFactory* factory, const KyDbEntity* entity, int end);
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;
};

/// A new base height: 3, nothing changed, for one of 0 or less; otherwise
/// what the wall answers.
class QorGripDimSetValueCurtainWallLayoutBaseHeightNew
    : public QorGripDimSetValueFor<QorGripCurtainWallLayoutBaseHeight> {
public:
  using QorGripDimSetValueFor::QorGripDimSetValueFor;
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
};

/// A change of base height. Typed into a dimension that takes signed
/// values, a change that would go below 0 changes nothing; otherwise the
/// typed figure is the size of a rise.
class QorGripDimSetValueCurtainWallLayoutBaseHeightDelta
    : public QorGripDimSetValueFor<QorGripCurtainWallLayoutBaseHeight> {
public:
  using QorGripDimSetValueFor::QorGripDimSetValueFor;
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
};

/// A height typed for the end of a roof or floor line, measured from the
/// vertex's own reference (the baseline or the top); the offset is how far
/// the end moved along the normal.
class QorCurtainWallLineEndSetter : public QorGripDimSetValue {
public:
  enum Kind { kNew, kDelta };
  QorCurtainWallLineEndSetter(QorGrip* grip, Kind kind, bool needsSignedValues);
  /// 3 without a curtain wall or a line-end grip, without the end vertex,
  /// or (a floor line's) typed into a dimension taking no signed values;
  /// else what the wall answers for the line.
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override;

private:
  Kind mKind;
  bool mNeedsSignedValues;
};

#define QOR_CURTAIN_WALL_LINE_SETTER(NAME, KIND, SIGNED)                                           \
  class NAME : public QorCurtainWallLineEndSetter {                                                \
  public:                                                                                          \
    explicit NAME(QorGrip* grip) : QorCurtainWallLineEndSetter(grip, KIND, SIGNED) {}              \
  };
QOR_CURTAIN_WALL_LINE_SETTER(QorGripDimSetValueCurtainWallLayoutFloorLineNew,
                             QorCurtainWallLineEndSetter::kNew, true)
QOR_CURTAIN_WALL_LINE_SETTER(QorGripDimSetValueCurtainWallLayoutFloorLineDelta,
                             QorCurtainWallLineEndSetter::kDelta, true)
QOR_CURTAIN_WALL_LINE_SETTER(QorGripDimSetValueCurtainWallLayoutRoofLineNew,
                             QorCurtainWallLineEndSetter::kNew, false)
QOR_CURTAIN_WALL_LINE_SETTER(QorGripDimSetValueCurtainWallLayoutRoofLineDelta,
                             QorCurtainWallLineEndSetter::kDelta, false)
#undef QOR_CURTAIN_WALL_LINE_SETTER

/// The top of a curtain wall while its base height is dragged: the baseline
/// raised to the dragged height, joined to where the top met the ends.
class QorGripAdditionalGraphicsCurtainWallLayoutBaseHeight : public QorGripAdditionalGraphics {
public:
  KYRX_DECLARE_MEMBERS(QorGripAdditionalGraphicsCurtainWallLayoutBaseHeight)
  /// 34 for no curtain wall; 3 for a shaped wall or a roof line of more
  /// than two vertices.
  Kymo::ErrorStatus setUp(const KyDbEntity* entity) override;
  void drawFor(KyDbObjectId entity, QorStreamKymo* stream) override;
  /// The top drawn the change above the base height, at the next draw.
  void setDelta(double change);
  double delta() const { return mDelta; }

private:
  KyGePoint3d mStart, mMid, mEnd, mTopStart, mTopEnd;
  KyGeVector3d mNormal = KyGeVector3d::kZAxis;
  double mHeight = 0.0, mDelta = 0.0;
  int mKind = 0;
  bool mValid = false;
  /// A referenced lightweight polyline, drawn raised.
  std::unique_ptr<KyDbPolyline> mPolyline;
  double mElevation = 0.0;
  QorGripGraphicsTraits mTraits;
};

/// The lines from the baseline's ends up or down to the floor line's ends.
class QorGripAdditionalGraphicsCurtainWallLayoutFloorLine : public QorGripAdditionalGraphics {
public:
  KYRX_DECLARE_MEMBERS(QorGripAdditionalGraphicsCurtainWallLayoutFloorLine)
  /// 34 for no curtain wall, 3 for a shaped one.
  Kymo::ErrorStatus setUp(const KyDbEntity* entity) override;
  /// Only while the curtain wall opens for read.
  void drawFor(KyDbObjectId entity, QorStreamKymo* stream) override;

private:
  KyGePoint3d mStart, mEnd, mFloorStart, mFloorEnd;
  bool mValid = false;
  QorGripGraphicsTraits mTraits;
};

/// The roof line as it was when the grips were made: a line, or an arc
/// over an arc baseline.
class QorGripAdditionalGraphicsCurtainWallLayoutRoofLine : public QorGripAdditionalGraphics {
public:
  KYRX_DECLARE_MEMBERS(QorGripAdditionalGraphicsCurtainWallLayoutRoofLine)
  /// 34 for no curtain wall; 3 for a shaped wall or a roof line of more
  /// than two vertices.
  Kymo::ErrorStatus setUp(const KyDbEntity* entity) override;
  void drawFor(KyDbObjectId entity, QorStreamKymo* stream) override;

private:
  KyGePoint3d mRoofStart, mRoofMid, mRoofEnd;
  KyGeVector3d mNormal = KyGeVector3d::kZAxis;
  int mKind = 0;
  bool mValid = false;
  QorGripGraphicsTraits mTraits;
};
