// QorGripFactoryInPlaceEditWallCutLine.h - the grips of the edit profile
// while a wall's roof and floor lines are edited in place: vertex and edge
// grips on each line, the line's ends held to the element's ends, and a grip
// that moves a whole line up or down, with the setters of their dimensions.
#pragma once
#include <memory>
#include <vector>

#include "KyGePoint2d.h"
#include "QorEditInPlaceProfile.h"
#include "QorGrip.h"
#include "QorGripDimensions.h"
#include "QorGripFactory.h"

/// Marks an edit profile as a wall's elevation outline under edit.
class QorEditStateInPlaceEditWallCutLine : public QorEditStateInPlaceEdit {
public:
  KYRX_DECLARE_MEMBERS(QorEditStateInPlaceEditWallCutLine)
};

/// What every cut-line grip knows: its line (0 roof, 1 floor), its grip
/// index on ring 0 (2k vertex k, 2k+1 the middle of segment k), where its
/// line ends (0 the roof's last and floor's first end, 1 the other, 2 inner)
/// and the element's base height.
class QorGripInPlaceEditWallCutLine : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripInPlaceEditWallCutLine)
  enum EndKind : int { kFirstEnd = 0, kSecondEnd = 1, kInner = 2 };
  QorGripInPlaceEditWallCutLine(QorGripFactory* factory = nullptr,
                                const KyDbEntity* entity = nullptr, int line = 0,
                                int endKind = kInner);

  int line() const { return mLine; }
  int endKind() const { return mEndKind; }
  int gripIndex() const { return mGripIndex; }
  void setGripIndex(int index) { mGripIndex = index; }
  double baseHeight() const { return mBaseHeight; }
  void setBaseHeight(double height) { mBaseHeight = height; }
  /// Moves the grip's point of ring 0 by the offset in the profile's plane;
  /// a shape that is not a valid outline is undone (0 all the same); 3
  /// without a profile.
  Kymo::ErrorStatus moveProfilePoints(KyDbEntity* entity, const KyGeVector2d& offset);
  /// The drag offset in the profile's plane; an end grip keeps to its
  /// upright ray and loses the part along the element.
  bool planeOffset(KyDbEntity* entity, const KyGeVector3d& offset, KyGeVector2d& inPlane) const;

private:
  int mLine;
  int mEndKind;
  int mGripIndex = -1;
  double mBaseHeight = 0.0;
};

class QorGripInPlaceEditWallCutLineVertex : public QorGripInPlaceEditWallCutLine {
public:
  KYRX_DECLARE_MEMBERS(QorGripInPlaceEditWallCutLineVertex)
  using QorGripInPlaceEditWallCutLine::QorGripInPlaceEditWallCutLine;
  /// 0 and nothing for no move, 34 without an edit profile.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
};

class QorGripInPlaceEditWallCutLineEdge : public QorGripInPlaceEditWallCutLine {
public:
  KYRX_DECLARE_MEMBERS(QorGripInPlaceEditWallCutLineEdge)
  using QorGripInPlaceEditWallCutLine::QorGripInPlaceEditWallCutLine;
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
};

/// Moves the whole line up or down.
class QorGripInPlaceEditWallCutLineMove : public QorGripInPlaceEditWallCutLine {
public:
  KYRX_DECLARE_MEMBERS(QorGripInPlaceEditWallCutLineMove)
  using QorGripInPlaceEditWallCutLine::QorGripInPlaceEditWallCutLine;
  /// 0 whatever the move answered; 34 without an edit profile.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;
  /// Every vertex of the line moves by the offset: 3 without a profile.
  Kymo::ErrorStatus moveLine(KyDbEntity* entity, const KyGeVector2d& offset);
};

/// The setters of the typed values: each finds the move in the profile's
/// plane that gives the value; typed into a live dimension the grip makes
/// that move. Each answers 3 without an edit profile, its grip or the vertex.
class QorGripDimSetValueInPlaceEditWallCutLine : public QorGripDimSetValue {
public:
  using QorGripDimSetValue::QorGripDimSetValue;
  /// Makes the move now.
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;
  /// The move as an offset in the drawing, for the grip to make.
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& offset) override;

protected:
  virtual Kymo::ErrorStatus planeOffset(KyDbEntity* entity, double value,
                                        KyGeVector2d& offset) const = 0;
};
/// An inner vertex's new place along the element (3 for an end vertex).
class QorGripDimSetValueInPlaceEditWallCutLineVertexXDistNew
    : public QorGripDimSetValueInPlaceEditWallCutLine {
public:
  using QorGripDimSetValueInPlaceEditWallCutLine::QorGripDimSetValueInPlaceEditWallCutLine;

protected:
  Kymo::ErrorStatus planeOffset(KyDbEntity* entity, double value,
                                KyGeVector2d& offset) const override;
};
/// The vertex's new height: above the base height on the roof line, above 0 on the floor.
class QorGripDimSetValueInPlaceEditWallCutLineVertexYDistNew
    : public QorGripDimSetValueInPlaceEditWallCutLine {
public:
  using QorGripDimSetValueInPlaceEditWallCutLine::QorGripDimSetValueInPlaceEditWallCutLine;

protected:
  Kymo::ErrorStatus planeOffset(KyDbEntity* entity, double value,
                                KyGeVector2d& offset) const override;
};
/// The line's new extreme height: the outline's top above the base height,
/// or its bottom above 0.
class QorGripDimSetValueInPlaceEditWallCutLineMoveNew
    : public QorGripDimSetValueInPlaceEditWallCutLine {
public:
  using QorGripDimSetValueInPlaceEditWallCutLine::QorGripDimSetValueInPlaceEditWallCutLine;

protected:
  Kymo::ErrorStatus planeOffset(KyDbEntity* entity, double value,
                                KyGeVector2d& offset) const override;
};
/// The change of the line's height; 3 for no change.
class QorGripDimSetValueInPlaceEditWallCutLineMoveDelta
    : public QorGripDimSetValueInPlaceEditWallCutLine {
public:
  using QorGripDimSetValueInPlaceEditWallCutLine::QorGripDimSetValueInPlaceEditWallCutLine;

protected:
  Kymo::ErrorStatus planeOffset(KyDbEntity* entity, double value,
                                KyGeVector2d& offset) const override;
};

/// The cut-line grips of the edit profile under the cut-line edit state.
class QorGripFactoryInPlaceEditWallCutLine : public QorGripFactory {
public:
  QorGripFactoryInPlaceEditWallCutLine();
  /// 34 for another class; 3 when the profile's element or its lines can't be read.
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;
};
