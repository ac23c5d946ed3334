// QorRailingGrips.cpp - what a drag or a click on a railing's grips does to
// the railing, and how the grips look and name themselves.
#include "QorRailingGrips.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "KyGeCircArc2d.h"
#include "KyGeCurve2d.h"
#include "KyGeInterval.h"
#include "KyGeMatrix3d.h"
#include "QorDbRailing.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripFactoryRailing.h"
#include "QorOpeningGripSupport.h"
#include "QorRailingAnchors.h"
#include "QorRailingCommands.h"
#include "QorRailingDisplay.h"
#include "QorStreamKymo.h"

// Carries grip drags and clicks over to the railing. The edge, vertex and lengthen grips start
// from railingBeginMove, which copies the path and turns the world offset into railing
// coordinates; they change the copy's segments and hand it over through setPath. Fixed-post grips
// look for the nearest path point and store its distance along the path. The extension and offset
// grips write to the railing or to its stair anchor and then call update, while the reverse grip
// does its work on the click. The preview class keeps its own path, which the lengthen grip
// refreshes during a drag.
QOR_NAMED_GRIP_CLASS(QorGripRailingEdge, QorGrip, 4453)
QOR_NAMED_GRIP_CLASS(QorGripRailingVertex, QorGrip, 4455)
QOR_NAMED_GRIP_CLASS(QorGripRailingLengthen, QorGrip, 4434)
QOR_NAMED_GRIP_CLASS(QorGripRailingFixedPostPosition, QorGrip, 4421)
QOR_NAMED_GRIP_CLASS(QorGripRailingEndPostPosition, QorGrip, 4419)
QOR_NAMED_GRIP_CLASS(QorGripRailingExtension, QorGrip, 4454)
QOR_NAMED_GRIP_CLASS(QorGripRailingStartAndEndOffset, QorGrip, 4461)
QOR_NAMED_GRIP_CLASS(QorGripRailingReverse, QorGrip, 4456)
KYRX_DEFINE_MEMBERS(QorGripAdditionalGraphicsRailingPath, QorGripAdditionalGraphics, 40,
                    []() -> KyRxObject* { return new QorGripAdditionalGraphicsRailingPath; })
QOR_CLASS_INFO(QorGripAdditionalGraphicsRailingPath, QorGripAdditionalGraphics, gEdifexModule, -1,
               -1);

namespace {

/// Shown where a railing display representation draws the railing.
const QorGripData* railingGripData(QorGripData& data)
{
  return qorOpeningGripData(data, {QorDbDispRepRailing::desc()});
}

void railingGlyph(QorGrip& grip, int shape)
{
  auto glyph = std::make_shared<QorGripGlyph>(&grip, shape);
  glyph->setColorFromSettings(0, 0);
  grip.setGlyph(std::move(glyph));
}

const char* railingTip(unsigned id)
{
  // The returned pointer stays valid because the string is static, but the next tip, from
  // whichever grip, overwrites it. Use or copy the text before asking for another.
  static std::string text;
  text = qorEdifexText(id);
  return text.c_str();
}

bool railingPointsMeet(const KyGePoint2d& a, const KyGePoint2d& b)
{
  return a.isEqualTo(b);
}

/// The offset in the railing's plane, in railing coordinates.
KyGeVector2d railingFlatOffset(const QorDbRailing& railing, const KyGeVector3d& offset)
{
  KyGeMatrix3d inverse;
  railing.getInverseEcs(inverse);
  // An offset is a direction, so only the rotation of the inverse matters and the railing's
  // position drops out. The height part is then left off, as the path is flat.
  const KyGeVector3d local = KyGeVector3d(offset).transformBy(inverse);
  return KyGeVector2d(local.x, local.y);
}

/// The railing's path to change and hand over whole; null without a path.
std::unique_ptr<QorGePolyline2d> railingWorkCopy(const QorDbRailing& railing)
{
  if (!railing.path())
    return nullptr;
  auto copy = std::make_unique<QorGePolyline2d>();
  copy->addCurve(*railing.path());
  return copy;
}

/// The common start of a path move: nothing to do, no railing, or the copy to change.
struct RailingPathMove {
  // Callers return this when copy is null. It stays eOk for a zero offset, an entity that is no
  // railing or a railing without a path, so those drags do nothing quietly; a null entity alone
  // sets an error.
  Kymo::ErrorStatus status = Kymo::eOk;
  QorDbRailing* railing = nullptr;
  // The one thing callers test before going on: when it is set, railing is set as well. It is
  // owned here until setPath takes it.
  std::unique_ptr<QorGePolyline2d> copy;
  KyGeVector2d offset;
};

RailingPathMove railingBeginMove(KyDbEntity* entity, const KyGeVector3d& offset)
{
  RailingPathMove move;
  // Tested before the entity, so a zero offset reports eOk even with a null entity.
  if (offset.isZeroLength())
    return move;
  if (!entity) {
    move.status = Kymo::eWrongObjectType;
    return move;
  }
  move.railing = QorDbRailing::cast(entity);
  if (!move.railing)
    return move;
  move.copy = railingWorkCopy(*move.railing);
  move.offset = railingFlatOffset(*move.railing, offset);
  return move;
}

/// The offset that takes the end from where it is to where the grip stood
/// when it was made plus the drag: a value typed into the grip's dimension
/// has changed the path already, and the move that follows it must not
/// change it again. Without a grip point the end moves by the drag.
KyGeVector2d railingEndShift(const QorGrip& grip, const QorDbRailing& railing,
                             const KyGePoint2d& end, const KyGeVector2d& offset)
{
  if (!grip.hasGripPoint())
    return offset;
  KyGeMatrix3d inverse;
  railing.getInverseEcs(inverse);
  const KyGePoint3d base = KyGePoint3d(grip.gripPoint()).transformBy(inverse);
  // With the grip made at x 1000 and a drag of 200, an end still at 1000 moves by 200, while an
  // end that a typed value has already put at 1200 moves by 0.
  return KyGePoint2d(base.x, base.y) + offset - end;
}

// Moves one end of one segment and leaves its neighbours alone; the caller has to move the end
// that meets it by the same offset, or the path opens at that vertex.
void railingMoveStart(QorGeCompCurve2d& path, int segment, const KyGeVector2d& offset)
{
  if (QorGeSegment2d* piece = path.segmentAt(segment))
    piece->setStartPoint(piece->startPoint() + offset);
}

void railingMoveEnd(QorGeCompCurve2d& path, int segment, const KyGeVector2d& offset)
{
  if (QorGeSegment2d* piece = path.segmentAt(segment))
    piece->setEndPoint(piece->endPoint() + offset);
}

/// The post goes to the path point nearest to where it stood when its grip
/// was made (the grip's point), else where it stands now, and the offset.
Kymo::ErrorStatus railingMoveFixedPost(KyDbEntity* entity, const QorGrip& grip, int post,
                                       const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  auto* railing = QorDbRailing::cast(entity);
  if (!entity)
    return Kymo::eWrongObjectType;
  if (!railing || !railing->path())
    return Kymo::eOk;
  KyGeMatrix3d inverse;
  railing->getInverseEcs(inverse);
  // Grip point and offset are both in world coordinates and are both taken into the railing's,
  // where the path lies.
  KyGePoint3d at = KyGePoint3d(grip.gripPoint()).transformBy(inverse);
  // A value typed into the grip's dimension has moved the post already: the
  // move that follows it starts from the grip, not from the moved post.
  if (!grip.hasGripPoint() && railing->getFixedPostPoint(post, at) != Kymo::eOk)
    return Kymo::eOk;
  at += KyGeVector3d(offset).transformBy(inverse);
  const QorGeCompCurve2d& path = *railing->path();
  int segment = 0;
  double param = 0.0;
  // The search is in plan: the height of the dragged point is dropped, so a grip lifted above the
  // base plane finds the same place on the path.
  path.getClosestSegment(KyGePoint2d(at.x, at.y), segment, param);
  // Segment and parameter are turned into a point first, because a post is stored by its distance
  // along the whole path and not by a place within one segment.
  const double distance = path.getDistanceAtPoint(qorCompCurvePointAt(path, segment, param));
  qorRailingSetPostPosition(*railing, post, distance);
  return Kymo::eOk;
}

} // namespace

// ---- the edge grip ----

QorGripRailingEdge::QorGripRailingEdge(QorGripFactory* factory, const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  railingGlyph(*this, 8);
}

void QorGripRailingEdge::setSegment(int index, int segmentCount)
{
  // The index picks the segment to move. The count only chooses the tooltip, as applyGripMove
  // takes the number of segments from the railing's path.
  mSegment = index;
  mSegmentCount = segmentCount;
}

Kymo::ErrorStatus QorGripRailingEdge::applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset)
{
  RailingPathMove move = railingBeginMove(entity, offset);
  if (!move.copy)
    return move.status;
  QorGeSegment2d* piece = move.copy->segmentAt(mSegment);
  if (!piece || !piece->curve())
    return Kymo::eOk;
  if (piece->isArc()) {
    const KyGePoint2d a = piece->startPoint(), b = piece->endPoint();
    // The new arc is drawn through three points: the old ends and the old middle moved by the
    // drag.
    const KyGePoint2d m = qorGetCurveMidPoint(*piece->curve()) + move.offset;
    // The cross product with the chord, divided by the chord's length, is the middle's height
    // above it. For a chord (10, 0) and a middle at (5, 3) from a, that is 30 / 10 = 3, which is
    // held against the point tolerance.
    const KyGeVector2d chord = b - a;
    // A middle on the chord makes no arc: the segment stays.
    if (std::abs(chord.x * (m - a).y - chord.y * (m - a).x) <=
        KyGeContext::gTol.equalPoint() * chord.length())
      return Kymo::eOk;
    piece->setCurve(std::make_unique<KyGeCircArc2d>(a, m, b));
  } else {
    // Both ends take the same offset, so the segment keeps its length and direction.
    railingMoveStart(*move.copy, mSegment, move.offset);
    railingMoveEnd(*move.copy, mSegment, move.offset);
    // The neighbours' adjoining ends follow, which keeps the path joined. The first segment has no
    // neighbour before it and the last none after it; a single segment moves alone.
    if (mSegment > 0)
      railingMoveEnd(*move.copy, mSegment - 1, move.offset);
    if (mSegment < move.railing->path()->numSegments() - 1)
      railingMoveStart(*move.copy, mSegment + 1, move.offset);
  }
  // The railing's own path is unchanged up to here, so the early returns above leave it as it was.
  move.railing->railingPath()->setPath(std::move(move.copy));
  return Kymo::eOk;
}

const char* QorGripRailingEdge::toolTip(KyDbGripData*)
{
  return railingTip(mSegmentCount == 1 ? 4502 : 4481);
}

const QorGripData* QorGripRailingEdge::gripData() const
{
  static QorGripData data(6, 0, 1, 64);
  return railingGripData(data);
}

// ---- the vertex grip ----

QorGripRailingVertex::QorGripRailingVertex(QorGripFactory* factory, const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  railingGlyph(*this, 8);
}

void QorGripRailingVertex::setVertex(int index, int vertexCount)
{
  // Vertex k is the end of segment k - 1 and the start of segment k. The count decides which
  // vertex is the last, so it must match the path the grip was made for.
  mVertex = index;
  mVertexCount = vertexCount;
}

Kymo::ErrorStatus QorGripRailingVertex::applyGripMove(KyDbEntity* entity,
                                                      const KyGeVector3d& offset)
{
  RailingPathMove move = railingBeginMove(entity, offset);
  if (!move.copy)
    return move.status;
  const int segments = move.railing->path()->numSegments();
  // Vertex 0 is found as the start of the first segment, each other one as the end of the segment
  // before it. The offset is then replaced by the shift that is still due.
  if (const QorGeSegment2d* at = move.copy->segmentAt(mVertex == 0 ? 0 : mVertex - 1))
    move.offset = railingEndShift(*this, *move.railing,
                                  mVertex == 0 ? at->startPoint() : at->endPoint(), move.offset);
  const bool first = mVertex == 0;
  const bool last = mVertex == mVertexCount - 1 && mVertex > 0;
  if (first || last) {
    const QorGeSegment2d* end = move.copy->segmentAt(first ? 0 : mVertex - 1);
    if (end) {
      // Taken from the copy before its ends move below, because the angle needs the end's place
      // before the drag as well as after it.
      const KyGePoint2d moved = first ? end->startPoint() : end->endPoint();
      const KyGePoint2d fixed = first ? end->endPoint() : end->startPoint();
      const KyGePoint2d to = moved + move.offset;
      if (!railingPointsMeet(to, fixed))
        showTurn(*move.railing, moved, to, fixed);
    }
  }
  // On a path of 3 segments, vertex 2 moves the end of segment 1 and the start of segment 2,
  // vertex 0 only the start of segment 0, and vertex 3 only the end of segment 2.
  if (mVertex - 1 >= 0)
    railingMoveEnd(*move.copy, mVertex - 1, move.offset);
  if (mVertex - 1 < segments - 1)
    railingMoveStart(*move.copy, mVertex, move.offset);
  move.railing->railingPath()->setPath(std::move(move.copy));
  return Kymo::eOk;
}

void QorGripRailingVertex::showTurn(const QorDbRailing& railing, const KyGePoint2d& moved,
                                    const KyGePoint2d& to, const KyGePoint2d& fixed)
{
  // The live angle is expected as the grip's dimensions at index 1; with another kind there, the
  // drag goes on without an angle.
  auto* angle = QorGripDimensionsAngle::cast(dimensionsAt(1));
  if (!angle)
    return;
  const KyGeVector2d d1 = moved - fixed, d2 = to - fixed;
  const double len = d1.length(), len2 = d2.length();
  // Both arms are brought to the longer length so that the points lie on one circle round the
  // fixed end. With arms of 100 and 150, from moves out by half of d1 to 150; with 100 and 80,
  // onto moves out by a quarter of d2 to 100.
  KyGePoint2d from = moved, onto = to;
  if (len2 > len && len > 0.0)
    from = moved + d1 * ((len2 - len) / len);
  else if (len2 > 0.0)
    onto = to + d2 * ((len - len2) / len2);
  // Wrapped so that the arc takes the shorter way round: a difference of -340 degrees becomes 20.
  double sweep = d2.angle() - d1.angle();
  if (sweep > std::numbers::pi)
    sweep -= 2.0 * std::numbers::pi;
  else if (sweep < -std::numbers::pi)
    sweep += 2.0 * std::numbers::pi;
  // Turning the first point by half the sweep gives the middle of the arc, which tells the
  // dimension on which side the arc runs.
  KyGePoint2d middle = from;
  middle.rotateBy(sweep / 2.0, fixed);
  const KyGeMatrix3d ecs = qorRailingEcs(railing);
  auto world = [&](const KyGePoint2d& p) { return KyGePoint3d(p.x, p.y, 0.0).transformBy(ecs); };
  angle->setPointsAndCentre(world(from), world(middle), world(onto), world(fixed));
}

const char* QorGripRailingVertex::toolTip(KyDbGripData*)
{
  if (mVertex == 0)
    return railingTip(4519);
  return railingTip(mVertex == mVertexCount - 1 ? 4483 : 4509);
}

const QorGripData* QorGripRailingVertex::gripData() const
{
  static QorGripData data(4, 3, 1, 80);
  return railingGripData(data);
}

// ---- the lengthen grip ----

QorGripRailingLengthen::QorGripRailingLengthen(QorGripFactory* factory, const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  railingGlyph(*this, 12);
}

Kymo::ErrorStatus QorGripRailingLengthen::applyGripMove(KyDbEntity* entity,
                                                        const KyGeVector3d& offset)
{
  RailingPathMove move = railingBeginMove(entity, offset);
  if (!move.copy)
    return move.status;
  const int count = move.copy->numSegments();
  QorGeSegment2d* end = move.copy->segmentAt(mAtStart ? 0 : count - 1);
  if (!end)
    return Kymo::eOk;
  // From here on the offset is what the end still has to move, so a length typed during the drag
  // is not added twice.
  move.offset = railingEndShift(*this, *move.railing,
                                mAtStart ? end->startPoint() : end->endPoint(), move.offset);
  if (mAtStart) {
    const KyGePoint2d start = end->startPoint() + move.offset;
    // An end dragged onto the segment's other end would leave a segment without length, so the
    // segment is taken out instead.
    if (railingPointsMeet(start, end->endPoint()))
      move.copy->removeSegment(0);
    else
      end->setStartPoint(start);
  } else {
    const KyGePoint2d last = end->endPoint() + move.offset;
    if (railingPointsMeet(last, end->startPoint()))
      move.copy->removeSegment(count - 1);
    else
      end->setEndPoint(last);
  }
  auto* graphics = QorGripAdditionalGraphicsRailingPath::cast(additionalGraphics().get());
  // The preview has to be filled before setPath below, since the copy is moved away there and its
  // pointer is null afterwards.
  if (graphics)
    graphics->setPath(move.copy.get());
  move.railing->railingPath()->setPath(std::move(move.copy));
  return Kymo::eOk;
}

const QorGripData* QorGripRailingLengthen::gripData() const
{
  static QorGripData data(4, 3, 3, 64);
  return railingGripData(data);
}

KyRxClass* QorGripRailingLengthen::additionalGraphicsClass() const
{
  // Must name the class that applyGripMove casts to; with another class the cast gives null and
  // the preview is no longer refreshed.
  return QorGripAdditionalGraphicsRailingPath::desc();
}

// ---- the fixed-post grips ----

QorGripRailingFixedPostPosition::QorGripRailingFixedPostPosition(QorGripFactory* factory,
                                                                 const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  railingGlyph(*this, 12);
}

void QorGripRailingFixedPostPosition::constrainToPath(const QorDbRailing& railing)
{
  // Without a path no constraint is set and the grip stays free.
  if (!railing.path())
    return;
  // The lift happens in railing coordinates.
  const KyGeMatrix3d onPath =
      qorRailingEcs(railing) * KyGeMatrix3d::translation(KyGeVector3d(0.0, 0.0, mPathLift));
  QorGePolyline2d path;
  path.addCurve(*railing.path());
  setConstraint(std::make_shared<QorGripConstrainToPolyline>(this, path, onPath, false, false));
}

Kymo::ErrorStatus QorGripRailingFixedPostPosition::hotGrip(int)
{
  // A constraint that is already there is kept, so repeated clicks do not copy the path again. If
  // the railing had no path, the next click tries once more.
  if (!constraint())
    qorReadHeldOpen<QorDbRailing>(objectId(), [&](const QorDbRailing& railing) {
      constrainToPath(railing);
      return true;
    });
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripRailingFixedPostPosition::applyGripMove(KyDbEntity* entity,
                                                                 const KyGeVector3d& offset)
{
  // The dragged point is looked up on the path again there, so the post lands on the path even if
  // the grip was not held to it.
  return railingMoveFixedPost(entity, *this, mPost, offset);
}

const QorGripData* QorGripRailingFixedPostPosition::gripData() const
{
  static QorGripData data(4, 3, 4, 64);
  return railingGripData(data);
}

Kymo::ErrorStatus QorGripRailingEndPostPosition::applyGripMove(KyDbEntity* entity,
                                                               const KyGeVector3d& offset)
{
  return railingMoveFixedPost(entity, *this, mPost, offset);
}

const QorGripData* QorGripRailingEndPostPosition::gripData() const
{
  static QorGripData data(4, 3, 4, 64);
  return railingGripData(data);
}

// ---- the extension grip ----

QorGripRailingExtension::QorGripRailingExtension(QorGripFactory* factory, const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  railingGlyph(*this, 12);
}

void QorGripRailingExtension::setExtension(bool atStart, int rail,
                                           const QorGripFactoryRailingTData& data)
{
  mAtStart = atStart;
  mRail = rail;
  // Dragging and shifting the posts go by this position and not by mAtStart, so it has to come
  // from the factory's data for the same end.
  mPosition = atStart ? data.startPosition : data.endPosition;
}

void QorGripRailingExtension::shiftFixedPosts(QorDbRailing& railing, double delta) const
{
  if (mRail == 1 && railing.hasComponent(QorDbRailing::kGuardrailBit))
    return;
  const bool endPosition = mPosition == 0 || mPosition == 2;
  // Distances grow from the start of the path, so moving away from the end means a smaller one.
  // For a delta of 200, a post at 500 that goes with the start moves to 700, and one at 4800 that
  // goes with the end moves to 4600.
  const double shift = endPosition ? -delta : delta;
  for (int k = 0; k < railing.fixedPostCount(); ++k) {
    int flags = 0;
    double distance = 0.0;
    // A post whose flags or distance cannot be read is left where it is, and the others still
    // move.
    if (railing.getFixedPostFlags(k, flags) != Kymo::eOk ||
        railing.getFixedPostDistance(k, distance) != Kymo::eOk)
      continue;
    // Only posts measured from the grip's own end move; those that go with the other end keep
    // their place.
    if (bool(flags & QorRailingFixedPost::kFromEnd) == endPosition)
      qorRailingSetPostPosition(railing, k, distance + shift);
  }
}

Kymo::ErrorStatus QorGripRailingExtension::applyGripMove(KyDbEntity* entity,
                                                         const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  if (!entity)
    return Kymo::eWrongObjectType;
  auto* railing = QorDbRailing::cast(entity);
  if (!railing)
    return Kymo::eOk;
  // Only the part of the drag along the grip's x axis counts: with an axis (1, 0, 0), an offset of
  // (300, 400, 0) changes the length by 300.
  const double change = offset.dotProduct(xAxis());
  // An extension of 250 dragged by -400 stops at 0.
  const double length = std::max(railing->extension(mPosition, mRail) + change, 0.0);
  railing->setExtension(mPosition, mRail, length);
  shiftFixedPosts(*railing, change);
  // Called once, after both the extension and the posts have changed, so that the railing is not
  // updated halfway.
  railing->update();
  return Kymo::eOk;
}

const char* QorGripRailingExtension::toolTip(KyDbGripData*)
{
  return railingTip(mRail == 1 ? 4500 : 4499);
}

const QorGripData* QorGripRailingExtension::gripData() const
{
  static QorGripData data(6, 0, 3, 64);
  return railingGripData(data);
}

// ---- the start and end offset grip ----

QorGripRailingStartAndEndOffset::QorGripRailingStartAndEndOffset(QorGripFactory* factory,
                                                                 const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  railingGlyph(*this, 12);
}

Kymo::ErrorStatus QorGripRailingStartAndEndOffset::applyGripMove(KyDbEntity* entity,
                                                                 const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  if (!entity)
    return Kymo::eWrongObjectType;
  auto* railing = QorDbRailing::cast(entity);
  if (!railing || !railing->path())
    return Kymo::eOk;
  QorDbAnchor* opened = railing->openAnchor();
  // The opened anchor is kept apart from the cast one, because an anchor of another kind casts to
  // null and still has to be closed at the end.
  auto* anchor = QorDbAnchorRailingToStair::cast(opened);
  if (anchor) {
    const QorGeCompCurve2d& path = *railing->path();
    // A path without segments has no end points to ask for, so the origin stands in.
    const KyGePoint2d end = path.numSegments() == 0 ? KyGePoint2d()
                            : mAtStart              ? path.startPoint()
                                                    : path.endPoint();
    // In railing coordinates, like the path's end it starts from.
    const KyGePoint2d target = end + railingFlatOffset(*railing, offset);
    const Kymo::ErrorStatus upgraded = anchor->upgradeOpen();
    // eWasOpenForWrite means the anchor was open for writing before this call. It can be changed
    // all the same, but it must stay in that mode, so only an upgrade made here is taken back
    // below.
    if (upgraded == Kymo::eOk || upgraded == Kymo::eWasOpenForWrite) {
      if (mAtStart)
        anchor->setStartOffsetFromPoint(railing, target);
      else
        anchor->setEndOffsetFromPoint(railing, target);
      if (upgraded != Kymo::eWasOpenForWrite)
        anchor->downgradeOpen();
    }
    railing->update();
  }
  // Closes what openAnchor opened, whether or not an offset was set.
  if (opened)
    railing->closeAnchor();
  return Kymo::eOk;
}

const char* QorGripRailingStartAndEndOffset::toolTip(KyDbGripData*)
{
  return railingTip(mAtStart ? 4521 : 4485);
}

const QorGripData* QorGripRailingStartAndEndOffset::gripData() const
{
  static QorGripData data(4, 3, 3, 64);
  return railingGripData(data);
}

// ---- the reverse grip ----

QorGripRailingReverse::QorGripRailingReverse(QorGripFactory* factory, const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  railingGlyph(*this, 1);
}

Kymo::ErrorStatus QorGripRailingReverse::hotGrip(int)
{
  // The click does the whole job by object id and no drag follows. Any failure of the reversal is
  // reported as eInvalidInput.
  return qorReverseRailing(objectId()) == Kymo::eOk ? Kymo::eHandledGripClick : Kymo::eInvalidInput;
}

const QorGripData* QorGripRailingReverse::gripData() const
{
  static QorGripData data(0, 2, 4, 106);
  return railingGripData(data);
}

// ---- the path preview ----

Kymo::ErrorStatus QorGripAdditionalGraphicsRailingPath::setUp(const KyDbEntity* entity)
{
  const auto* railing = QorDbRailing::cast(entity);
  if (!railing)
    return Kymo::eWrongObjectType;
  // The preview begins as the railing's present path, and empty if there is none; the lengthen
  // grip's drag then replaces it.
  setPath(railing->path());
  return Kymo::eOk;
}

void QorGripAdditionalGraphicsRailingPath::setPath(const QorGeCompCurve2d* curve)
{
  // The old segments go first, because addCurve adds to what is there and would leave the previous
  // preview in the path.
  mPath.deleteAllSegments();
  if (curve)
    mPath.addCurve(*curve);
  mPath.setModified();
  // Clears the drawn mark so that the new path does not pass for one already on screen.
  bits &= ~kDrawn;
}

void QorGripAdditionalGraphicsRailingPath::drawFor(KyDbObjectId entity, QorStreamKymo* stream)
{
  // The railing is opened for reading just for its coordinate system; the path drawn is the
  // preview's own.
  KyDbOpenGuard<QorDbRailing> railing(entity, KyDbOpenMode::eForRead);
  if (!stream || !railing)
    return;
  // The preview path is in railing coordinates and this transform puts it in place. Transform and
  // colour are popped below in the reverse order, so the stream is left as it was found.
  stream->pushModelTransform(qorRailingEcs(*railing.get()));
  stream->pushColorIndex(7);
  mPath.draw(*stream);
  stream->popColor();
  stream->popModelTransform();
}
