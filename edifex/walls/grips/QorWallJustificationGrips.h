// QorWallJustificationGrips.h - the grips that choose a wall's justification
// and its graph-line position by a click, and the outline a justification
// offered would give the wall.
#pragma once
#include "QorGrip.h"
#include "QorGripGraphicsTraits.h"

/// A click puts the wall into the justification mode.
class QorGripWallTriggerJustification : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripWallTriggerJustification)
  QorGripWallTriggerJustification(QorGripFactory* factory, const KyDbEntity* entity);
  Kymo::ErrorStatus hotGrip(int flags) override;
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;
};

/// The wall's justification; a click returns the wall to plain grips.
class QorGripWallJustification : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripWallJustification)
  QorGripWallJustification(QorGripFactory* factory, const KyDbEntity* entity, int value);
  int value() const { return mValue; }
  Kymo::ErrorStatus hotGrip(int flags) override;
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;

private:
  int mValue;
};

/// Another justification: hovered, it outlines the wall as that one would
/// place it; clicked, the wall takes it (with Ctrl, moving across by the
/// shift first, so that it keeps its place relative to the new line).
class QorGripWallPotentialJustification : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripWallPotentialJustification)
  /// The two offsets of the outline across the wall, and the offset of the
  /// justification's position from the baseline.
  QorGripWallPotentialJustification(QorGripFactory* factory, const KyDbEntity* entity, int value,
                                    double width1, double width2, double shift);
  int value() const { return mValue; }
  double width1() const { return mWidth1; }
  double width2() const { return mWidth2; }
  double shift() const { return mShift; }
  Kymo::ErrorStatus hover(int flags) override;
  Kymo::ErrorStatus hotGrip(int flags) override;
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;

private:
  int mValue;
  double mWidth1, mWidth2, mShift;
};

/// The wall's graph-line position; a click returns the wall to plain grips.
class QorGripWallGraphLinePosition : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripWallGraphLinePosition)
  QorGripWallGraphLinePosition(QorGripFactory* factory, const KyDbEntity* entity, int value);
  int value() const { return mValue; }
  Kymo::ErrorStatus hotGrip(int flags) override;
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;

private:
  int mValue;
};

/// The other graph-line position; a click moves the graph line there.
class QorGripWallPotentialGraphLinePosition : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripWallPotentialGraphLinePosition)
  QorGripWallPotentialGraphLinePosition(QorGripFactory* factory, const KyDbEntity* entity,
                                        int value);
  int value() const { return mValue; }
  Kymo::ErrorStatus hotGrip(int flags) override;
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;

private:
  int mValue;
};

/// The wall's body as a justification offered would place it, drawn while
/// its grip is hovered.
class QorGripAdditionalGraphicsWallJustification : public QorGripAdditionalGraphics {
public:
  KYRX_DECLARE_MEMBERS(QorGripAdditionalGraphicsWallJustification)
  /// 34 for no wall, 3 for a wall neither straight nor arc.
  Kymo::ErrorStatus setUp(const KyDbEntity* entity) override;
  void drawFor(KyDbObjectId entity, QorStreamKymo* stream) override;
  bool wantsDrawing(int drawType) const override { return drawType == 1; }
  void markDrawnFor(int) override {}
  /// The outline's offsets across the wall from its baseline.
  void setOffsets(double first, double second);
  double firstOffset() const { return mOffset1; }
  double secondOffset() const { return mOffset2; }

private:
  KyGePoint3d mStart, mMid, mEnd;
  KyGeVector3d mYAxis;
  double mOffset1 = 0.0, mOffset2 = 0.0;
  bool mStraight = true;
  int mTurn = 1; ///< an arc's: 1 turning left, -1 right
  QorGripGraphicsTraits mTraits;
};
