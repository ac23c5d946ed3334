// QorStreamOSnap.h - the object-snap stream: what an object draws into it
// becomes the snap points of one snap mode.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "KyGeMatrix3d.h"
#include "QorPointOctree.h"
#include "QorStreamNoProperties.h"

class KyGeCircArc3d;

/// The host's object-snap modes.
enum QorOsnapMode : int {
  kQorOsnapEnd = 1,
  kQorOsnapMid = 2,
  kQorOsnapCenter = 3,
  kQorOsnapNode = 4,
  kQorOsnapQuadrant = 5,
  kQorOsnapInsertion = 7,
  kQorOsnapPerpendicular = 8,
  kQorOsnapTangent = 9,
  kQorOsnapNearest = 10,
};

/// The module-wide switch under which line snaps ignore selection markers; off at load.
bool qorLineSnapsIgnoreMarkers();
extern "C" __attribute__((visibility("default"))) void qorSetLineSnapsIgnoreMarkers(bool on);

/// The point of the segment closest to the point (the start for a segment
/// of no length); always true.
bool qorClosestPointOnSegment(const KyGePoint3d& start, const KyGePoint3d& end,
                              const KyGePoint3d& point, KyGePoint3d& closest);

/// The foot of the perpendicular from the point on the line through start
/// and end, when it lies on the segment (an end counts within the
/// modeller's tolerance); false for a segment of no length or a foot off it.
bool qorPerpendicularFootOnSegment(const KyGePoint3d& start, const KyGePoint3d& end,
                                   const KyGePoint3d& point, KyGePoint3d& foot);

/// Draws nothing: the lines and circular arcs that reach it give the snap
/// points of its mode, appended once each to the caller's array. Texts and
/// host points give none. The drawing's data packet keeps one per drawing
/// and sets it up anew for each request.
class QorStreamOSnap : public QorStreamNoText<QorStreamKymo> {
public:
  KYRX_DECLARE_MEMBERS(QorStreamOSnap)
  QorStreamOSnap();
  explicit QorStreamOSnap(KyDbDatabase* database);
  QorStreamOSnap(KyDbDatabase* database, int snapMode, std::intptr_t selectionMark,
                 const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                 const KyGeMatrix3d& viewTransform, std::vector<KyGePoint3d>* points,
                 std::vector<int>* geometryIds);
  ~QorStreamOSnap() override;

  /// Sets the stream up for a new request (the in-block stack stays).
  void init(KyDbDatabase* database, int snapMode, std::intptr_t selectionMark,
            const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
            const KyGeMatrix3d& viewTransform, std::vector<KyGePoint3d>* points,
            std::vector<int>* geometryIds);
  int snapMode() const { return mSnapMode; }
  std::intptr_t selectionMark() const { return mSelectionMark; }
  const KyGeVector3d& snapViewDirection() const { return mViewDirection; }
  std::vector<int>* geometryIds() const { return mGeometryIds; }
  /// Points from now on go to these arrays; points already in the new point
  /// array are not added again.
  void setOutputArrays(std::vector<KyGePoint3d>* points, std::vector<int>* geometryIds);
  /// The index of the point in the array, appended unless an equal one is
  /// there; 0 and nothing stored without an array.
  int addSnapPoint(std::vector<KyGePoint3d>* array, const KyGePoint3d& point);
  /// A point an object names itself, into the current snap-point array.
  void addSnapPoint(const KyGePoint3d& point) { add(point); }

  /// Host hatches only under the hatch selection-marker switch; no
  /// multiline texts, no points.
  void drawEntity(const KyDbEntity* entity, bool pushProperties) override;
  void circArcPrimitive(const KyGeCircArc3d& arc) override;
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override;
  /// Snaps to the body where the model transform puts it; through the base
  /// (its cut, then its drawn edges) while cutting or under the hatch
  /// selection-marker switch.
  void body(const Formix::Body& body, const QorStreamColorToPropsMap* colors) override;
  /// Snaps to the body as it is given.
  void drawBody(const Formix::Body& body, const QorStreamColorToPropsMap* colors) override;

  bool drawsHatching() const override;
  /// Also notes whether the object lives in a block that is no layout.
  void pushObject(const KyDbObject* object) override;
  void popObject() override;

  virtual void pushInBlock(bool inBlock);
  /// The initial entry is never popped.
  virtual void popInBlock();
  virtual bool isInBlock() const { return mInBlock.back(); }
  /// No behaviour of its own; derived streams may give it one.
  virtual void emptyHook(std::int32_t) {}

protected:
  /// Geometry of another sub-entity than the picked one gives no point.
  bool otherSubentity() const;
  void add(const KyGePoint3d& point) { addSnapPoint(mPoints, point); }

private:
  void lineSnap(const KyGePoint3d& start, const KyGePoint3d& end);
  /// Vertices, sharp edges or the centres of round edges of the body, by
  /// the mode; each point moved by the placement.
  void bodySnap(const Formix::Body& body, const KyGeMatrix3d& placement);
  void circleSnap(const KyGeCircArc3d& circle);
  void arcSnap(const KyGeCircArc3d& arc);
  /// The four quadrant points of the drawing's UCS in the arc's plane; none
  /// unless its z axis is along the normal (the same way only, when asked).
  bool quadrantPoints(const KyGeCircArc3d& arc, bool sameWay, KyGePoint3d (&out)[4]) const;
  /// The points where lines from the last point touch the arc's circle.
  void tangentPoints(const KyGeCircArc3d& arc);
  /// The arc's point nearest the pick point as seen along the view direction.
  KyGePoint3d nearestOnArc(const KyGeCircArc3d& arc) const;

  int mSnapMode = kQorOsnapEnd;
  std::intptr_t mSelectionMark = 0;
  KyGePoint3d mPickPoint;
  KyGePoint3d mLastPoint;
  KyGeMatrix3d mViewTransform;
  std::vector<KyGePoint3d>* mPoints = nullptr;
  std::vector<int>* mGeometryIds = nullptr;
  KyGeVector3d mViewDirection;
  KyGePoint3d mInitialPickPoint;
  std::vector<bool> mInBlock{false};
  std::unique_ptr<QorPointOctree> mIndex;
};
