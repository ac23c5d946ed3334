// QorWallFaceGrips.h - the grips that drag a wall's top up and down and its
// faces across it, and the setters of the heights and widths typed into
// their live dimensions.
#pragma once
#include "QorGrip.h"
#include "QorGripDimensions.h"
#include "QorGripGraphicsTraits.h"
#include "QorWallEndGrips.h"

/// Raises or lowers the top of the wall along its normal.
class QorGripWallBaseHeight : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripWallBaseHeight)
  QorGripWallBaseHeight(QorGripFactory* factory, const KyDbEntity* entity);

  /// 157 for no move, 34 without a wall, 3 for a top at or below the
  /// baseline (the wall is left as it was); else the wall's status.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;
};

/// The wall's top while its height or roof-line grips are dragged: its
/// baseline raised to the top, with lines down from the roof line's ends.
class QorGripAdditionalGraphicsWallBaseHeight : public QorGripAdditionalGraphics {
public:
  KYRX_DECLARE_MEMBERS(QorGripAdditionalGraphicsWallBaseHeight)
  /// 34 for no wall, 3 for a wall neither straight nor arc or a roof line of
  /// more than two vertices.
  Kymo::ErrorStatus setUp(const KyDbEntity* entity) override;
  void drawFor(KyDbObjectId entity, QorStreamKymo* stream) override;
  /// The top drawn the change above or below the base height, at the next draw.
  void setHeightChange(double change);
  double heightChange() const { return mChange; }

private:
  KyGePoint3d mStart, mMid, mEnd;
  KyGePoint3d mStartConnector, mEndConnector;
  KyGeVector3d mNormal;
  double mBaseHeight = 0.0, mChange = 0.0;
  bool mStraight = true;
  QorGripGraphicsTraits mTraits;
};

/// Moves one end of one of the wall's cut lines (the first vertex at the
/// start, the last at the end) up or down along the wall's normal; a wall
/// without that line gets the default one first.
class QorGripWallCutLineEnd : public QorGrip {
public:
  /// End 0 the start, 1 the end; the line's kind, roof or floor.
  QorGripWallCutLineEnd(QorGripFactory* factory, const KyDbEntity* entity, int end, int kind);

  int endIndex() const { return mEnd; }
  /// 34 without a wall, 157 for no move, 3 for another end.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;

private:
  int mEnd;
  int mKind;
};

/// The roof line's end grip; the default roof line runs along the top.
class QorGripWallRoofLine : public QorGripWallCutLineEnd {
public:
  KYRX_DECLARE_MEMBERS(QorGripWallRoofLine)
  QorGripWallRoofLine(QorGripFactory* factory, const KyDbEntity* entity, int end);
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;
  /// The top, as the base-height grip shows it.
  KyRxClass* additionalGraphicsClass() const override;
};

/// The floor line's end grip; the default floor line runs along the bottom.
class QorGripWallFloorLine : public QorGripWallCutLineEnd {
public:
  KYRX_DECLARE_MEMBERS(QorGripWallFloorLine)
  QorGripWallFloorLine(QorGripFactory* factory, const KyDbEntity* entity, int end);
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;
  /// The wall's outline with the lines to the floor line's ends.
  KyRxClass* additionalGraphicsClass() const override;
};

/// Drags one face of the wall across it, changing the wall's width.
class QorGripWallWidth : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripWallWidth)
  /// Side 0 the left face, 1 the right; the edges are those of the one
  /// style component whose width follows the wall's.
  QorGripWallWidth(QorGripFactory* factory, const KyDbEntity* entity, int side, int justification,
                   const KyGeVector3d& midNormal, bool locationAtEnd, double edgeA, double edgeB,
                   bool usesEditModes);

  int side() const { return mSide; }
  bool usesEditModes() const { return mUsesEditModes; }
  /// 157 for no move (or a missing edit-mode switch the grip expects);
  /// else the way of the current mode.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  /// A drag start remembers where both faces stand (the grip knows them
  /// from when it was made, when the wall is open elsewhere).
  void gripOpStatus(int status) override;
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;

  /// The width changes as the justification moves the dragged face: 34
  /// without a wall, 3 for a width not above 0; 0 when the component lies on
  /// the wrong side of the baseline for the side (nothing changes).
  Kymo::ErrorStatus moveWidthByJustification(KyDbEntity* entity, const KyGeVector3d& offset);
  /// The same, the thickness dimension following the new faces.
  Kymo::ErrorStatus moveWidthByJustificationTracked(KyDbEntity* entity, const KyGeVector3d& offset);
  /// The width changes by the drag and the wall moves so that the opposite
  /// face keeps its place: 34 without a wall, 3 for a width not above 0 or
  /// an arc that can't take the change.
  Kymo::ErrorStatus moveWidthKeepingOppositeFace(KyDbEntity* entity, const KyGeVector3d& offset);
  /// Sets the width and moves the wall so that the face opposite the grip
  /// stays where it was with the faces given: the status of the width.
  Kymo::ErrorStatus setWidthKeepingOppositeFace(QorDbWall& wall, double width, double face1Before,
                                                double face2Before);

private:
  double signedDistance(const KyGeVector3d& offset) const;
  /// The width after a drag of d by the justification's rule; the width
  /// itself when the component lies on the wrong side for the grip.
  double widthByJustification(const QorDbWall& wall, double d) const;

  int mSide;
  KyGeVector3d mMidNormal;
  int mJustification;
  bool mLocationAtEnd;
  double mFace1AtStart = 0.0, mFace2AtStart = 0.0;
  double mEdgeA, mEdgeB;
  bool mUsesEditModes;
};

/// The wall's new base height.
class QorGripDimSetValueWallBaseHeightNew : public QorGripDimSetValueWall<QorGripWallBaseHeight> {
public:
  using QorGripDimSetValueWall::QorGripDimSetValueWall;
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
};

/// The change of the wall's base height.
class QorGripDimSetValueWallBaseHeightDelta : public QorGripDimSetValueWall<QorGripWallBaseHeight> {
public:
  using QorGripDimSetValueWall::QorGripDimSetValueWall;
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
};

/// A typed height of the vertex at the roof line's end: the new one, or
/// its change (refused where the line would come to or, for a change,
/// below the bottom or where it is measured from the top, the top's
/// negative).
class QorGripDimSetValueWallRoofLine : public QorGripDimSetValueWall<QorGripWallRoofLine> {
public:
  QorGripDimSetValueWallRoofLine(QorGrip* grip, bool isDelta)
      : QorGripDimSetValueWall(grip), mIsDelta(isDelta)
  {
  }
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override;

private:
  bool mIsDelta;
};
class QorGripDimSetValueWallRoofLineNew : public QorGripDimSetValueWallRoofLine {
public:
  explicit QorGripDimSetValueWallRoofLineNew(QorGrip* grip)
      : QorGripDimSetValueWallRoofLine(grip, false)
  {
  }
};
class QorGripDimSetValueWallRoofLineDelta : public QorGripDimSetValueWallRoofLine {
public:
  explicit QorGripDimSetValueWallRoofLineDelta(QorGrip* grip)
      : QorGripDimSetValueWallRoofLine(grip, true)
  {
  }
};

/// A typed height of the vertex at the floor line's end, never bounded:
/// the new one, or its change.
class QorGripDimSetValueWallFloorLine : public QorGripDimSetValueWall<QorGripWallFloorLine> {
public:
  QorGripDimSetValueWallFloorLine(QorGrip* grip, bool isDelta)
      : QorGripDimSetValueWall(grip), mIsDelta(isDelta)
  {
  }
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override;

private:
  bool mIsDelta;
};
class QorGripDimSetValueWallFloorLineNew : public QorGripDimSetValueWallFloorLine {
public:
  explicit QorGripDimSetValueWallFloorLineNew(QorGrip* grip)
      : QorGripDimSetValueWallFloorLine(grip, false)
  {
  }
};
class QorGripDimSetValueWallFloorLineDelta : public QorGripDimSetValueWallFloorLine {
public:
  explicit QorGripDimSetValueWallFloorLineDelta(QorGrip* grip)
      : QorGripDimSetValueWallFloorLine(grip, true)
  {
  }
};

/// The new thickness; the wall keeps its baseline.
class QorGripDimSetValueWallWidthNew : public QorGripDimSetValueWall<QorGripWallWidth> {
public:
  using QorGripDimSetValueWall::QorGripDimSetValueWall;
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
};

/// The new thickness; the face opposite the grip keeps its place.
class QorGripDimSetValueWallAlternateWidthNew : public QorGripDimSetValueWall<QorGripWallWidth> {
public:
  using QorGripDimSetValueWall::QorGripDimSetValueWall;
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
};

/// The change of the thickness; the face opposite the grip keeps its place.
class QorGripDimSetValueWallAlternateWidthDelta : public QorGripDimSetValueWall<QorGripWallWidth> {
public:
  using QorGripDimSetValueWall::QorGripDimSetValueWall;
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
};
