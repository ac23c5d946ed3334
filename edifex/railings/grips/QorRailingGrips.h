// QorRailingGrips.h - the grips of a railing: those that reshape its path
// (edge, vertex, lengthen), those that move what hangs on it (fixed posts,
// rail extensions, its start and end along a stair), the reverse grip, and
// the path drawn while an end is lengthened.
#pragma once
#include "QorGePolyline2d.h"
#include "QorGrip.h"

class QorDbRailing;
struct QorGripFactoryRailingTData;

/// Drags a segment: a straight one moves sideways, its neighbours
/// stretching; an arc bulges through the dragged middle, its ends kept.
class QorGripRailingEdge : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripRailingEdge)
  QorGripRailingEdge() = default;
  QorGripRailingEdge(QorGripFactory* factory, const KyDbEntity* entity);
  void setSegment(int index, int segmentCount);
  int segment() const { return mSegment; }
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;

private:
  int mSegment = -1;
  int mSegmentCount = 0;
};

/// Drags a vertex of the path, the segments on either side following; at
/// an end the live angle shows the end segment's turn.
class QorGripRailingVertex : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripRailingVertex)
  QorGripRailingVertex() = default;
  QorGripRailingVertex(QorGripFactory* factory, const KyDbEntity* entity);
  void setVertex(int index, int vertexCount);
  int vertex() const { return mVertex; }
  int vertexCount() const { return mVertexCount; }
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;

private:
  void showTurn(const QorDbRailing& railing, const KyGePoint2d& moved, const KyGePoint2d& to,
                const KyGePoint2d& fixed);
  int mVertex = -1;
  int mVertexCount = 0;
};

/// Drags an end of the path along its end segment; dragged onto the
/// segment's other end, the segment goes.
class QorGripRailingLengthen : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripRailingLengthen)
  QorGripRailingLengthen() = default;
  QorGripRailingLengthen(QorGripFactory* factory, const KyDbEntity* entity);
  void setAtStart(bool atStart) { mAtStart = atStart; }
  bool atStart() const { return mAtStart; }
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
  KyRxClass* additionalGraphicsClass() const override;

private:
  bool mAtStart = true;
};

/// Slides a fixed post along the path, to the path point nearest to where
/// it was dragged.
class QorGripRailingFixedPostPosition : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripRailingFixedPostPosition)
  QorGripRailingFixedPostPosition() = default;
  QorGripRailingFixedPostPosition(QorGripFactory* factory, const KyDbEntity* entity);
  void setPostIndex(int post) { mPost = post; }
  int postIndex() const { return mPost; }
  /// How far above the railing's base plane the grip slides along the path.
  void setPathLift(double lift) { mPathLift = lift; }
  /// Holds the grip to the railing's path at its lift.
  void constrainToPath(const QorDbRailing& railing);
  /// Taken: the grip is held to the path from now on (a path copy for each
  /// post's grip would make a railing's grips grow with posts times vertices).
  Kymo::ErrorStatus hotGrip(int flags) override;
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;

private:
  int mPost = 0;
  double mPathLift = 0.0;
};

/// A fixed post moved as the fixed-post grip moves it; no factory makes one.
class QorGripRailingEndPostPosition : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripRailingEndPostPosition)
  QorGripRailingEndPostPosition() = default;
  void setPostIndex(int post) { mPost = post; }
  int postIndex() const { return mPost; }
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;

private:
  int mPost = 0;
};

/// Drags the extension of a rail run past an end of a stair railing; the
/// fixed posts that go with that end move by the change.
class QorGripRailingExtension : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripRailingExtension)
  QorGripRailingExtension() = default;
  QorGripRailingExtension(QorGripFactory* factory, const KyDbEntity* entity);
  /// Rail 1 handrail, 2 guardrail; the position is the data's for that end.
  void setExtension(bool atStart, int rail, const QorGripFactoryRailingTData& data);
  bool atStart() const { return mAtStart; }
  int position() const { return mPosition; }
  /// As the railing numbers its extensions: 1 handrail, 2 guardrail.
  int rail() const { return mRail; }
  /// The fixed posts going with the grip's end move by delta away from
  /// that end; none for a handrail of a railing with a guardrail.
  void shiftFixedPosts(QorDbRailing& railing, double delta) const;
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;

private:
  bool mAtStart = true;
  int mPosition = 0;
  int mRail = 1;
};

/// Drags where a railing on a stair starts or ends; the anchor turns the
/// point into its offset along the stair.
class QorGripRailingStartAndEndOffset : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripRailingStartAndEndOffset)
  QorGripRailingStartAndEndOffset() = default;
  QorGripRailingStartAndEndOffset(QorGripFactory* factory, const KyDbEntity* entity);
  void setAtStart(bool atStart) { mAtStart = atStart; }
  bool atStart() const { return mAtStart; }
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;

private:
  bool mAtStart = true;
};

/// A click runs the railing the other way, as one undo step.
class QorGripRailingReverse : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripRailingReverse)
  QorGripRailingReverse() = default;
  QorGripRailingReverse(QorGripFactory* factory, const KyDbEntity* entity);
  /// 4 (grips anew) when reversed, else 3.
  Kymo::ErrorStatus hotGrip(int flags) override;
  const QorGripData* gripData() const override;
};

/// The railing's path as a drag of an end would leave it, drawn in the
/// railing's plane in colour 7.
class QorGripAdditionalGraphicsRailingPath : public QorGripAdditionalGraphics {
public:
  KYRX_DECLARE_MEMBERS(QorGripAdditionalGraphicsRailingPath)
  /// 34 for an entity that is no railing; else its path.
  Kymo::ErrorStatus setUp(const KyDbEntity* entity) override;
  void drawFor(KyDbObjectId entity, QorStreamKymo* stream) override;
  /// A copy of the curve; none for null.
  void setPath(const QorGeCompCurve2d* curve);
  const QorGePolyline2d& path() const { return mPath; }

private:
  QorGePolyline2d mPath;
};
