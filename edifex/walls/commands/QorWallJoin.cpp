// QorWallJoin.cpp - "QorWallJoin": the second wall's length, records, roof
// and floor lines and anchored objects move onto the first wall, each kept
// where it was along the joined wall.
#include "QorWallJoin.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "EdifexApp.h"
#include "KyDbHighlight.h"
#include "KyGeContext.h"
#include "QorCoreServices.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbWall.h"
#include "QorObjRelGraph.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWallPicks.h"
#include "QorWallPlanCache.h"
#include "QorWallReverse.h"

namespace {

constexpr unsigned kJoinFirstText = 6727;
constexpr unsigned kJoinSecondText = 6728;
constexpr unsigned kJoinRefusedText = 6726;
constexpr unsigned kJoinDoneText = 6729;

double equalPoint()
{
  return KyGeContext::gTol.equalPoint();
}

/// How one wall's pieces move when it becomes part of the joined wall.
struct Shift {
  /// The wall comes second along the joined wall.
  bool second;
  /// The length of the other wall.
  double length;
  /// How much lower the joined wall's base height is than this wall's.
  double baseDrop;
};

/// A position along a wall measured from its start (0), end (1) or middle
/// (2), as anchors and wall modifiers keep it: the same place along the
/// joined wall.
double shiftedAlong(double offset, int reference, const Shift& shift)
{
  if (reference == 0)
    return shift.second ? offset + shift.length : offset;
  if (reference == 1)
    return shift.second ? offset : offset - shift.length;
  return offset + (shift.second ? shift.length : -shift.length) / 2.0;
}

bool anchoredTo(const QorDbAnchorEntToCurve& anchor, KyDbObjectId wall)
{
  return anchor.curveId() == wall;
}

/// The anchored object stays where it is on the joined wall `joined`.
void shiftAnchoredObject(KyDbObjectId id, KyDbObjectId wall, KyDbObjectId joined,
                         const Shift& shift)
{
  KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
  if (geo.status() != Kymo::eOk)
    return;
  QorDbAnchor* anchor = geo->openAnchor();
  auto* onCurve = QorDbAnchorEntToCurve::cast(anchor);
  const bool shifted = onCurve && anchoredTo(*onCurve, wall) &&
                       (onCurve->isWriteEnabled() || onCurve->upgradeOpen() == Kymo::eOk) && [&] {
                         QorAnchorToCurveX& x = onCurve->xAnchor();
                         x.setOffset(shiftedAlong(x.offset(), x.baseReference(), shift));
                         QorAnchorToCurveZ& z = onCurve->zAnchor();
                         if (z.baseReference() == 1)
                           z.setOffset(z.offset() - shift.baseDrop);
                         else if (z.baseReference() == 2)
                           z.setOffset(z.offset() - shift.baseDrop / 2.0);
                         return wall == joined || onCurve->setCurve(joined) == Kymo::eOk;
                       }();
  if (anchor)
    geo->closeAnchor();
  if (!shifted)
    return;
  geo->setUpdateNeeded(true);
  geo->updateEcs(false);
}

/// The objects that refer to the wall and the doors, windows and openings
/// in it, each once: those anchored to it among them.
KyDbObjectIdArray relatedObjects(const QorDbWall& wall)
{
  KyDbObjectIdArray related = qorWallOpeningIds(wall);
  std::vector<int> kinds;
  if (const QorCoreServices* services = QorCoreServices::existingInstance())
    if (const QorObjRelGraph* graph = services->relationGraph(wall.database()))
      graph->getRelatedObjects(&wall, related, kinds);
  std::sort(related.begin(), related.end());
  related.erase(std::unique(related.begin(), related.end()), related.end());
  return related;
}

/// A wall modifier kept in place on the joined wall, whose top rose by
/// `extraTop` and whose bottom fell by `extraBottom`.
QorWallModifier shiftedModifier(QorWallModifier modifier, const Shift& shift, double extraTop,
                                double extraBottom)
{
  modifier.startOffset = shiftedAlong(modifier.startOffset, modifier.startReference, shift);
  modifier.endOffset = shiftedAlong(modifier.endOffset, modifier.endReference, shift);
  for (QorWallModifierElevation* height : {&modifier.bottom, &modifier.top}) {
    if (height->reference() == QorWallModifierElevation::kBaseHeight)
      height->setOffset(height->offset() - shift.baseDrop);
    else if (height->reference() == QorWallModifierElevation::kWallTop)
      height->setOffset(height->offset() - extraTop);
    else if (height->reference() == QorWallModifierElevation::kWallBottom)
      height->setOffset(height->offset() + extraBottom);
  }
  return modifier;
}

/// The line a wall without one runs along: its bottom or its top, end to end.
QorWallCutLine defaultLine(int kind)
{
  QorWallCutLine line(kind);
  const int up = kind == QorWallCutLine::kRoof ? QorWallCutLineVertex::kFromTop
                                               : QorWallCutLineVertex::kFromBottom;
  line.addVertex({0.0, QorWallCutLineVertex::kFromStart, 0.0, up});
  line.addVertex({0.0, QorWallCutLineVertex::kFromEnd, 0.0, up});
  return line;
}

/// A roof or floor line with the heights of its first and last point on
/// its own wall, noted before it moves.
struct NotedLine {
  QorWallCutLine line;
  double firstHeight = 0.0;
  double lastHeight = 0.0;
};

/// The line `kind` of the wall (the default one when it has none), its
/// vertices moved to their places on the joined wall of length `joined`.
NotedLine shiftedLine(const QorDbWall& wall, int kind, const Shift& shift)
{
  const QorWallCutLine* own = kind == QorWallCutLine::kRoof ? wall.roofLine() : wall.floorLine();
  NotedLine noted{own ? *own : defaultLine(kind)};
  const double length = wall.length();
  const auto points = noted.line.evaluate(wall.baseHeight(), length);
  if (!points.empty()) {
    noted.firstHeight = points.front().height;
    noted.lastHeight = points.back().height;
  }
  for (int i = 0; i < noted.line.vertexCount(); ++i) {
    QorWallCutLineVertex vertex = *noted.line.vertexAt(i);
    if (vertex.horizontalReference == QorWallCutLineVertex::kFromStart && shift.second)
      vertex = {length - vertex.horizontalOffset, QorWallCutLineVertex::kFromEnd,
                vertex.verticalOffset, vertex.verticalReference};
    else if (vertex.horizontalReference == QorWallCutLineVertex::kFromEnd && !shift.second)
      vertex = {length - vertex.horizontalOffset, QorWallCutLineVertex::kFromStart,
                vertex.verticalOffset, vertex.verticalReference};
    else if (vertex.horizontalReference == QorWallCutLineVertex::kFromMiddle)
      vertex.horizontalOffset += (shift.second ? shift.length : -shift.length) / 2.0;
    if (vertex.verticalReference == QorWallCutLineVertex::kFromTop)
      vertex.verticalOffset -= shift.baseDrop;
    noted.line.setVertexAt(i, vertex);
  }
  return noted;
}

/// The two lines as one, the second wall's after the first's (or before it
/// when `secondFirst`); a joint point of equal height is kept once.
QorWallCutLine joinedLine(const NotedLine& first, const NotedLine& second, bool secondFirst)
{
  QorWallCutLine joined = first.line;
  const int count = second.line.vertexCount();
  if (!secondFirst) {
    const bool same = std::abs(second.firstHeight - first.lastHeight) <= equalPoint();
    for (int i = same ? 1 : 0; i < count; ++i)
      joined.addVertex(*second.line.vertexAt(i));
    return joined;
  }
  const bool same = std::abs(second.lastHeight - first.firstHeight) <= equalPoint();
  for (int i = count - (same ? 2 : 1); i >= 0; --i)
    joined.insertVertex(0, *second.line.vertexAt(i));
  return joined;
}

/// A line that runs along its wall's top (roof) or bottom (floor): the
/// default line, which the wall needs not keep.
bool isDefaultLine(const QorWallCutLine& line)
{
  const int up = line.kind() == QorWallCutLine::kRoof ? QorWallCutLineVertex::kFromTop
                                                      : QorWallCutLineVertex::kFromBottom;
  for (int i = 0; i < line.vertexCount(); ++i)
    if (const QorWallCutLineVertex* vertex = line.vertexAt(i);
        vertex->verticalReference != up || std::abs(vertex->verticalOffset) > equalPoint())
      return false;
  return true;
}

void joinLines(QorDbWall& first, const QorDbWall& second, const Shift& firstShift,
               const Shift& secondShift)
{
  for (int kind : {QorWallCutLine::kRoof, QorWallCutLine::kFloor}) {
    const QorWallCutLine line =
        joinedLine(shiftedLine(first, kind, firstShift), shiftedLine(second, kind, secondShift),
                   firstShift.second);
    auto kept = isDefaultLine(line) ? nullptr : std::make_unique<QorWallCutLine>(line);
    if (kind == QorWallCutLine::kRoof)
      first.setRoofLine(std::move(kept));
    else
      first.setFloorLine(std::move(kept));
  }
}

bool isEndOverride(const QorWallComponentOverride& record, int end)
{
  return record.end == end && (record.kind == QorWallComponentOverride::kEndcap ||
                               record.kind == QorWallComponentOverride::kPriority);
}

/// The first wall takes the second's records: wall modifiers, the overrides
/// of its free end, interference records; its own overrides at the joint go.
void joinRecords(QorDbWall& first, const QorDbWall& second, const Shift& firstShift,
                 const Shift& secondShift)
{
  double lo1 = 0.0, hi1 = 0.0, lo2 = 0.0, hi2 = 0.0;
  first.getHeightBounds(lo1, hi1);
  second.getHeightBounds(lo2, hi2);
  std::vector<QorWallModifier> modifiers;
  for (int i = 0; i < first.wallModifiers().count(); ++i)
    modifiers.push_back(shiftedModifier(*first.wallModifiers().at(i), firstShift,
                                        std::max(0.0, hi2 - hi1), std::max(0.0, lo1 - lo2)));
  for (int i = 0; i < second.wallModifiers().count(); ++i)
    modifiers.push_back(shiftedModifier(*second.wallModifiers().at(i), secondShift,
                                        std::max(0.0, hi1 - hi2), std::max(0.0, lo2 - lo1)));
  while (first.wallModifiers().count() > 0)
    first.removeWallModifier(first.wallModifiers().count() - 1);
  for (const QorWallModifier& modifier : modifiers)
    first.addWallModifier(modifier);

  const int joint = firstShift.second ? kQorWallStart : kQorWallEnd;
  for (int i = first.overrides().count() - 1; i >= 0; --i)
    if (isEndOverride(*first.overrides().at(i), joint))
      first.removeOverride(i);
  for (int i = 0; i < second.overrides().count(); ++i)
    if (isEndOverride(*second.overrides().at(i), joint))
      first.addOverride(*second.overrides().at(i));

  for (int i = 0; i < second.interferences().count(); ++i) {
    const QorWallInterference& record = *second.interferences().at(i);
    const QorWallInterference* own = nullptr;
    for (int j = 0; j < first.interferences().count() && !own; ++j)
      if (first.interferences().at(j)->objectId == record.objectId)
        own = first.interferences().at(j);
    // An object the first wall ignores takes the second's kind; another keeps its own.
    if (!own || own->kind == QorWallInterference::kIgnore)
      first.addInterference(record);
  }
}

/// The wall's ends and baseline, read once.
struct JoinEnds {
  KyGePoint3d start, end;
};
JoinEnds joinEndsOf(const QorDbWall& wall)
{
  return {wall.startPoint(), wall.endPoint()};
}

bool liesOn(const QorDbWall& wall, const KyGePoint3d& point)
{
  KyGePoint3d closest;
  return wall.getClosestPointTo(point, closest, false) == Kymo::eOk && closest.isEqualTo(point);
}

/// Whether the walls may be joined: alike, on one line or circle, touching
/// end to end without overlap.
bool joinable(const QorDbWall& first, const QorDbWall& second)
{
  if (first.styleId() != second.styleId() || first.width() != second.width() ||
      first.curveType() != second.curveType() || first.justification() != second.justification() ||
      !first.baselineNormal().isEqualTo(second.baselineNormal()))
    return false;
  const QorWallBaseline a = first.baselineGeometry(), b = second.baselineGeometry();
  if (first.curveType() == QorDbWall::kStraight) {
    if (!a.tangentAt(0.0).isParallelTo(b.tangentAt(0.0)))
      return false;
  } else if (std::abs(a.radius() - b.radius()) > equalPoint() ||
             !a.centre().isEqualTo(b.centre())) {
    return false;
  }
  const JoinEnds one = joinEndsOf(first), two = joinEndsOf(second);
  if ((one.start == two.start && one.end == two.end) ||
      (one.start == two.end && one.end == two.start))
    return false;
  // The first pair of equal ends, in this order, decides; the other ends must stay off the other
  // wall.
  const std::pair<const KyGePoint3d*, const KyGePoint3d*> pairs[] = {{&one.start, &two.start},
                                                                     {&one.end, &two.end},
                                                                     {&one.start, &two.end},
                                                                     {&one.end, &two.start}};
  for (const auto& [mine, theirs] : pairs) {
    if (*mine != *theirs)
      continue;
    const KyGePoint3d& myOther = mine == &one.start ? one.end : one.start;
    const KyGePoint3d& theirOther = theirs == &two.start ? two.end : two.start;
    return !liesOn(first, theirOther) && !liesOn(second, myOther);
  }
  return false;
}

/// Whether the second wall runs against the first and must turn first.
bool runsAgainst(const QorDbWall& first, const QorDbWall& second)
{
  const JoinEnds one = joinEndsOf(first), two = joinEndsOf(second);
  if (first.curveType() == QorDbWall::kStraight)
    return second.baselineGeometry().tangentAt(0.0).isEqualTo(
        -first.baselineGeometry().tangentAt(0.0));
  return !(two.start == one.end || two.end == one.start);
}

/// The first wall along both: line or arc through the joint.
Kymo::ErrorStatus placeJoined(QorDbWall& first, const JoinEnds& one, const JoinEnds& two,
                              bool secondFirst)
{
  const KyGeVector3d normal = first.baselineNormal();
  if (first.curveType() == QorDbWall::kStraight)
    return secondFirst ? first.setLine(two.start, one.end, normal)
                       : first.setLine(one.start, two.end, normal);
  return secondFirst ? first.setArc(two.start, two.end, one.end, normal)
                     : first.setArc(one.start, one.end, two.end, normal);
}

void unhighlight(KyDbObjectId id)
{
  if (KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead); entity)
    kydbUnhighlight(*entity);
}

} // namespace

Kymo::ErrorStatus qorWallJoin(QorDbWall*& first, QorDbWall*& second)
{
  if (!first || !second || !joinable(*first, *second))
    return Kymo::eInvalidInput;
  if (runsAgainst(*first, *second))
    if (const Kymo::ErrorStatus es = qorReverseWall(second); es != Kymo::eOk || !second)
      return Kymo::eInvalidInput;
  const JoinEnds one = joinEndsOf(*first), two = joinEndsOf(*second);
  const bool secondFirst = one.start == two.end;
  const double l1 = first->length(), l2 = second->length();
  const double baseDrop = first->baseHeight() - second->baseHeight();
  const Shift firstShift{secondFirst, l2, 0.0};
  const Shift secondShift{!secondFirst, l1, baseDrop};

  joinRecords(*first, *second, firstShift, secondShift);
  joinLines(*first, *second, firstShift, secondShift);
  const KyDbObjectIdArray firstRelated = relatedObjects(*first);
  const KyDbObjectIdArray secondRelated = relatedObjects(*second);
  if (const Kymo::ErrorStatus es = placeJoined(*first, one, two, secondFirst); es != Kymo::eOk)
    return es;

  const KyDbObjectId firstId = first->objectId(), secondId = second->objectId();
  first->close();
  first = nullptr;
  for (KyDbObjectId id : firstRelated)
    shiftAnchoredObject(id, firstId, firstId, firstShift);
  for (KyDbObjectId id : secondRelated)
    shiftAnchoredObject(id, secondId, firstId, secondShift);
  // Their references name the first wall now: the second's erase does not take them along.
  if (const QorCoreServices* services = QorCoreServices::existingInstance())
    if (QorObjRelGraph* graph = services->relationGraph(second->database()))
      graph->updateObjects(secondRelated);
  second->erase();
  return kyDbOpenObject(first, firstId, KyDbOpenMode::eForWrite);
}

void qorWallJoinCommand()
{
  QorUiPrEntity firstPick(qorEdifexText(kJoinFirstText).c_str(), "");
  firstPick.addClass(QorDbWall::desc(), 0);
  if (firstPick.acquire() != kQorPromptValue)
    return;
  const KyDbObjectId firstId = firstPick.objectId();
  qorHighlightWall(firstId);
  QorUiPrEntity secondPick(qorEdifexText(kJoinSecondText).c_str(), "");
  secondPick.addClass(QorDbWall::desc(), 0);
  const int picked = secondPick.acquire();
  unhighlight(firstId);
  if (picked != kQorPromptValue)
    return;
  if (secondPick.objectId() == firstId) {
    qorEdifexPrint(kJoinRefusedText);
    return;
  }
  QorDbWall* first = nullptr;
  QorDbWall* second = nullptr;
  if (kyDbOpenObject(first, firstId, KyDbOpenMode::eForWrite) != Kymo::eOk)
    return;
  if (kyDbOpenObject(second, secondPick.objectId(), KyDbOpenMode::eForWrite) != Kymo::eOk) {
    first->close();
    return;
  }
  qorEdifexPrint(qorWallJoin(first, second) == Kymo::eOk ? kJoinDoneText : kJoinRefusedText);
  if (first)
    first->close();
  if (second)
    second->close();
}
