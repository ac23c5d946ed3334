// QorStairGrips.h - the grips of a selected stair that move it, its walk
// path, its landings and legs, and the click grips that turn its layout
// over. A drag changes the stair through its own operations on a clone of
// the component it touches; a click opens the stair itself and answers 4 so
// that the host asks for the grips of the changed stair.
#pragma once
#include "KyGeVector2d.h"
#include "QorGrip.h"

class QorDbStair;

/// The stair a drag reaches, null (the drag answering `status`) for a zero
/// drag (0) or no entity (34).
QorDbStair* qorDraggedStair(KyDbEntity* entity, const KyGeVector3d& offset,
                            Kymo::ErrorStatus& status);
/// A world vector in the stair's own plane coordinates.
KyGeVector2d qorStairVector(const QorDbStair& stair, const KyGeVector3d& offset);

/// Moves the whole stair by the drag.
class QorGripStairLocation : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairLocation)
  QorGripStairLocation() = default;
  QorGripStairLocation(QorGripFactory* factory, const KyDbEntity* entity);
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
};

/// The location grip of model views.
class QorGripStairLocationModel : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairLocationModel)
  QorGripStairLocationModel() = default;
  QorGripStairLocationModel(QorGripFactory* factory, const KyDbEntity* entity);
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
};

/// Shifts the stair sideways against the path it was drawn along.
class QorGripStairUserPathLocation : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairUserPathLocation)
  QorGripStairUserPathLocation() = default;
  QorGripStairUserPathLocation(QorGripFactory* factory, const KyDbEntity* entity);
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
};

/// Shifts the walk path across one component (its two sides change by the
/// drag in opposite senses) or, for the whole stair, its walking offset.
class QorGripStairWalkPathLocation : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairWalkPathLocation)
  QorGripStairWalkPathLocation() = default;
  QorGripStairWalkPathLocation(QorGripFactory* factory, const KyDbEntity* entity);
  /// `leftFirst` makes the left side (6) take the negated drag.
  void setComponent(int component, bool leftFirst);
  void setWholeStair() { mWholeStair = true; }
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
  int component() const { return mComponent; }
  int firstSide() const { return mFirstSide; }
  bool wholeStair() const { return mWholeStair; }

private:
  int mComponent = -1;
  int mFirstSide = 6;
  int mSecondSide = 7;
  bool mWholeStair = false;
};

/// A click reverses the way a spiral or U stair turns.
class QorGripStairHorizontalOrientation : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairHorizontalOrientation)
  QorGripStairHorizontalOrientation() = default;
  QorGripStairHorizontalOrientation(QorGripFactory* factory, const KyDbEntity* entity);
  /// 4, or 3 when the stair can't be opened for write.
  Kymo::ErrorStatus hotGrip(int flags) override;
  const QorGripData* gripData() const override;
};

/// A click exchanges a U stair's start and end and reverses its turning.
class QorGripStairUShapeFlip : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairUShapeFlip)
  QorGripStairUShapeFlip() = default;
  QorGripStairUShapeFlip(QorGripFactory* factory, const KyDbEntity* entity);
  Kymo::ErrorStatus hotGrip(int flags) override;
  const QorGripData* gripData() const override;
};

/// Moves one side of a landing along the grip's X axis.
class QorGripStairLandingWidth : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairLandingWidth)
  QorGripStairLandingWidth() = default;
  QorGripStairLandingWidth(QorGripFactory* factory, const KyDbEntity* entity);
  void setComponent(int component, bool left);
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
  int component() const { return mComponent; }
  int sideKind() const { return mSideKind; }

private:
  int mComponent = -1;
  int mSideKind = 6;
};

/// Moves leg `pathVertex` (from that point to the next) of a multi-landing
/// stair's path parallel to itself: 34 for another shape, 24 for no such leg.
Kymo::ErrorStatus qorMoveStairLeg(QorDbStair& stair, int pathVertex, const KyGeVector3d& offset);

/// The leg of a flight.
class QorGripStairMoveFlight : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairMoveFlight)
  QorGripStairMoveFlight() = default;
  QorGripStairMoveFlight(QorGripFactory* factory, const KyDbEntity* entity);
  void setPathVertex(int vertex) { mPathVertex = vertex; }
  int pathVertex() const { return mPathVertex; }
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;

private:
  int mPathVertex = -1;
};

/// The leg between a landing's two turn points.
class QorGripStairMoveMultiLanding : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairMoveMultiLanding)
  QorGripStairMoveMultiLanding() = default;
  QorGripStairMoveMultiLanding(QorGripFactory* factory, const KyDbEntity* entity);
  void setPathVertex(int vertex) { mPathVertex = vertex; }
  int pathVertex() const { return mPathVertex; }
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;

private:
  int mPathVertex = -1;
};

/// Slides an in-line landing of a run along its walk path by whole treads:
/// 24 without the run.
class QorGripStairMoveAutoLanding : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairMoveAutoLanding)
  QorGripStairMoveAutoLanding() = default;
  QorGripStairMoveAutoLanding(QorGripFactory* factory, const KyDbEntity* entity, int run,
                              int landing);
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
  int run() const { return mRun; }
  int landing() const { return mLanding; }

private:
  int mRun = -1;
  int mLanding = -1;
};

/// In turn editing, a click on it gives the stair back its plain grips.
class QorGripStairExitEditTurns : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairExitEditTurns)
  QorGripStairExitEditTurns() = default;
  QorGripStairExitEditTurns(QorGripFactory* factory, const KyDbEntity* entity);
  /// 4, or 3 when the stair can't be opened for write.
  Kymo::ErrorStatus hotGrip(int flags) override;
  const QorGripData* gripData() const override;
};

/// Moves the centre a landing's winders fan out from, fixing it there: 2
/// for an index outside the components.
class QorGripStairTurnCenter : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairTurnCenter)
  QorGripStairTurnCenter() = default;
  QorGripStairTurnCenter(QorGripFactory* factory, const KyDbEntity* entity);
  void setComponent(int component) { mComponent = component; }
  int component() const { return mComponent; }
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;

private:
  int mComponent = -1;
};

/// Moves one end of a winder's tread line (its riser line when the winder
/// style draws risers): the right end for `side` true.
class QorGripStairTreadEnd : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripStairTreadEnd)
  QorGripStairTreadEnd() = default;
  QorGripStairTreadEnd(QorGripFactory* factory, const KyDbEntity* entity);
  void setTread(int tread, bool side)
  {
    mTread = tread;
    mSide = side;
  }
  int tread() const { return mTread; }
  bool side() const { return mSide; }
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;

private:
  int mTread = -1;
  bool mSide = true;
};
