// QorWallGripGeometry.cpp - a wall's grip geometry and the wall grips' helpers.
#include "QorWallGripGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "KyGeMatrix3d.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorGrip.h"
#include "QorGripGlyph.h"
#include "QorWallGeometry.h"
#include "QorWallRecords.h"

namespace {
/// Where a cut line's end vertex puts it above the baseline; none without a vertex.
KyGeVector3d cutLineRise(const QorWallCutLine* line, bool atEnd, double baseHeight,
                         const KyGeVector3d& up)
{
  // The last vertex stands for the wall's end and the first for its start; with a single vertex
  // both ends read the same one.
  const QorWallCutLineVertex* vertex =
      line ? line->vertexAt(atEnd ? line->vertexCount() - 1 : 0) : nullptr;
  if (!vertex)
    return {};
  // With a base height of 3000, an offset of 150 from the bottom rises 150, while -200 from the
  // top rises 2800. The result is a true distance only while the up vector has unit length.
  switch (vertex->verticalReference) {
  case QorWallCutLineVertex::kFromBottom:
    return up * vertex->verticalOffset;
  case QorWallCutLineVertex::kFromTop:
    return up * (baseHeight + vertex->verticalOffset);
  // A vertex with another reference gets no rise, so its point stays on the baseline.
  default:
    return {};
  }
}
/// The base height for a line whose end vertex is measured from the top.
KyGeVector3d cutLineReferenceRise(const QorWallCutLine* line, bool atEnd, double baseHeight,
                                  const KyGeVector3d& up)
{
  const QorWallCutLineVertex* vertex =
      line ? line->vertexAt(atEnd ? line->vertexCount() - 1 : 0) : nullptr;
  // This is the level the vertex offset is counted from. For the two known references, cutLineRise
  // gives this rise plus the offset along the up vector.
  return vertex && vertex->verticalReference == QorWallCutLineVertex::kFromTop ? up * baseHeight
                                                                               : KyGeVector3d();
}

// Gives the signed offset as stored, not the height above the baseline: a vertex 200 below the top
// yields -200, whatever the base height. A missing line or vertex yields 0.
double cutLineHeight(const QorWallCutLine* line, bool atEnd)
{
  const QorWallCutLineVertex* vertex =
      line ? line->vertexAt(atEnd ? line->vertexCount() - 1 : 0) : nullptr;
  return vertex ? vertex->verticalOffset : 0.0;
}

/// The edges of the one component of the style whose width is the wall's,
/// relative to the style's zero line; false for none or several.
bool widthComponentEdges(const QorDbWall& wall, double& edgeA, double& edgeB)
{
  // The style is held open for the whole loop, so every way out has to pass closeStyle below.
  // Without a style nothing is counted and the result is false.
  QorDbWallStyle* style = wall.openStyle();
  int counted = 0;
  for (int i = 0; style && i < style->componentCount(); ++i) {
    const QorWallStyleComp* component = std::as_const(*style).componentAt(i);
    if (!component || !component->width().usesBaseWidth())
      continue;
    const double width = component->width().evaluate(wall.width());
    // A component can use the base width and still not be as wide as the wall: at half of a wall
    // width of 200 it evaluates to 100 and is passed over. The comparison is exact, with no
    // tolerance.
    if (width != wall.width())
      continue;
    ++counted;
    // Each match overwrites the one before, so the edges mean something only when the function
    // returns true. A wall width of 200 with an edge offset of -100 gives edge B at -100 and edge
    // A at 100.
    edgeB = component->edgeOffset().evaluate(wall.width());
    edgeA = edgeB + width;
  }
  wall.closeStyle(style);
  return counted == 1;
}
} // namespace

// Reads the style's edges and the wall's faces within one opening of the style, so both pairs come
// from the same state of it.
void qorWallFaceAndEdgeValues(const QorDbWall& wall, double& face1, double& face2, double& edge1,
                              double& edge2)
{
  QorDbWallStyle* style = wall.openStyle();
  wall.getStyleEdges(style, edge1, edge2);
  const QorWallFaceOffsets faces = wall.getFaceOffsets(style);
  wall.closeStyle(style);
  face1 = faces.first;
  face2 = faces.second;
}

// The caller provides room for four values, and their order is not that of the justification
// numbers; callers have to map them. Faces at 50 and -150 put the middle at -50.
void qorWallJustificationOffsets(const QorDbWall& wall, double offsets[4])
{
  double face1 = 0.0, face2 = 0.0, edge1 = 0.0, edge2 = 0.0;
  qorWallFaceAndEdgeValues(wall, face1, face2, edge1, edge2);
  offsets[0] = face1;
  offsets[1] = face2;
  offsets[2] = (face1 + face2) * 0.5;
  offsets[3] = qorWallJustificationShift(wall.justification(), edge1, edge2);
}

// Members are filled as the checks proceed, so after any status but eOk they may be partly set and
// must not be used.
Kymo::ErrorStatus QorWallGripGeometry::setUp(const KyDbEntity* entity)
{
  const QorDbWall* wall = QorDbWall::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  segmentKind = wall->curveType();
  if (segmentKind != QorDbWall::kStraight && segmentKind != QorDbWall::kArc)
    return Kymo::eWrongObjectType;
  justification = wall->justification();
  graphLinePosition = wall->graphLinePosition();
  double edge1 = 0.0, edge2 = 0.0;
  qorWallFaceAndEdgeValues(*wall, face1Offset, face2Offset, edge1, edge2);
  singleWidthComponent = widthComponentEdges(*wall, componentEdgeA, componentEdgeB);
  if (singleWidthComponent) {
    // The component's edges are measured from the style's zero line, the faces from the baseline.
    // Adding the shift brings both to the same origin: edges 100 and -100 with a shift of -100
    // become 0 and -200.
    const double shift = qorWallJustificationShift(justification, edge1, edge2);
    componentEdgeA += shift;
    componentEdgeB += shift;
  } else {
    // The search may have left the edges of its last match here, so they are cleared when there is
    // none or more than one.
    componentEdgeA = componentEdgeB = 0.0;
  }
  const QorWallBaseline base = wall->baselineGeometry();
  zAxis = base.normal();
  startPoint = base.start();
  endPoint = base.end();
  locationAtEnd = 0;
  if (segmentKind == QorDbWall::kStraight) {
    xAxis = qorWallDirection(*wall);
    // The normal crossed with the direction points to the left of the wall: Z up and a wall along
    // X give Y. Positive face offsets therefore lie on the left.
    yAxis = zAxis.crossProduct(xAxis);
    startTangent = midTangent = endTangent = xAxis;
    startNormal = midNormal = endNormal = yAxis;
    midPoint = locationPoint = startPoint + (endPoint - startPoint) / 2.0;
    return Kymo::eOk;
  }
  // The wall's curve type alone is not relied on: the centre, radius and turn read below need a
  // baseline that really is an arc.
  if (!base.isArc())
    return Kymo::eInvalidInput;
  const double length = base.length();
  xAxis = base.tangentAt(0.0);
  yAxis = zAxis.crossProduct(xAxis);
  midPoint = base.pointAt(length / 2.0);
  startTangent = xAxis;
  midTangent = base.tangentAt(length / 2.0);
  endTangent = base.tangentAt(length);
  startNormal = base.leftAt(0.0);
  midNormal = base.leftAt(length / 2.0);
  endNormal = base.leftAt(length);
  // Holds 1 for an arc that turns clockwise about the normal; facePointsAt takes the sign of its
  // rotation from it.
  locationAtEnd = base.turn() < 0 ? 1 : 0;
  centre = locationPoint = base.centre();
  radius = base.radius();
  // The sweep carries no direction of its own. A length of 1570.8 on a radius of 1000 gives about
  // 1.5708, a quarter turn.
  sweepAngle = length / radius;
  return Kymo::eOk;
}

// The parameter is a fraction of the wall's length, 0 at the start and 1 at the end, and is not
// clamped. The start point and its left normal are carried along the wall, then the face offsets
// are laid off across it.
void QorWallGripGeometry::facePointsAt(double t, KyGePoint3d& face1, KyGePoint3d& face2) const
{
  KyGePoint3d at = startPoint;
  KyGeVector3d across = startNormal;
  if (segmentKind == QorDbWall::kArc) {
    // Halfway along a clockwise quarter turn this is 0.5 * 1.5708 * -1, about -0.7854.
    const double angle = t * sweepAngle * (locationAtEnd ? -1.0 : 1.0);
    at.rotateBy(angle, zAxis, centre);
    // The normal must turn with the point, or the offsets would no longer run along the radius. As
    // a direction it needs no centre.
    across.rotateBy(angle, zAxis);
  } else {
    at += xAxis * (t * startPoint.distanceTo(endPoint));
  }
  face1 = at + across * face1Offset;
  face2 = at + across * face2Offset;
}

Kymo::ErrorStatus QorWallPickGripGeometry::setUp(const KyDbEntity* entity)
{
  if (auto es = QorWallGripGeometry::setUp(entity); es != Kymo::eOk)
    return es;
  // The base setUp has already refused anything that is not a wall, so the cast can be
  // dereferenced here.
  const QorDbWall& wall = *QorDbWall::cast(entity);
  lengthenStart = curveAngleStart = startPoint;
  lengthenEnd = curveAngleEnd = endPoint;
  if (segmentKind == QorDbWall::kArc)
    curveRadiusPoint = midPoint;
  // Without a floor line the rise is zero, which leaves these points at the ends of the baseline,
  // where the default floor line runs.
  floorStart = startPoint + cutLineRise(wall.floorLine(), false, wall.baseHeight(), zAxis);
  floorEnd = endPoint + cutLineRise(wall.floorLine(), true, wall.baseHeight(), zAxis);
  const QorWallCutLine* roof = wall.roofLine();
  const KyGeVector3d top = zAxis * wall.baseHeight();
  // A missing roof line has to be handled here, because cutLineRise would return no rise for it
  // and drop the roof points onto the baseline instead of the top.
  roofStart = startPoint + (roof ? cutLineRise(roof, false, wall.baseHeight(), zAxis) : top);
  roofEnd = endPoint + (roof ? cutLineRise(roof, true, wall.baseHeight(), zAxis) : top);
  // Without a roof line the reference is the roof point itself, so the distance between the two is
  // zero.
  roofStartReference =
      roof ? startPoint + cutLineReferenceRise(roof, false, wall.baseHeight(), zAxis) : roofStart;
  roofEndReference =
      roof ? endPoint + cutLineReferenceRise(roof, true, wall.baseHeight(), zAxis) : roofEnd;
  const QorWallCutLine* floor = wall.floorLine();
  floorStartReference = startPoint + cutLineReferenceRise(floor, false, wall.baseHeight(), zAxis);
  floorEndReference = endPoint + cutLineReferenceRise(floor, true, wall.baseHeight(), zAxis);
  floorStartHeight = cutLineHeight(floor, false);
  floorEndHeight = cutLineHeight(floor, true);
  // The end grips are offered only for a missing line or one of at most two vertices; a line with
  // vertices in between hides them.
  showRoofLineGrips = !roof || roof->vertexCount() <= 2;
  showFloorLineGrips = !wall.floorLine() || wall.floorLine()->vertexCount() <= 2;
  baseHeightPoint = midPoint + zAxis * wall.baseHeight();
  facePointsAt(0.5, widthPoint1, widthPoint2);
  // Stands beyond face 1 by the grip spacing: with face 1 at 100 and a spacing of 30 it lies 130
  // from the baseline along the normal.
  reversePoint = midPoint + midNormal * (gripSpacing + face1Offset);
  setUpCleanupRadius(wall);
  return Kymo::eOk;
}

void QorWallPickGripGeometry::setUpCleanupRadius(const QorDbWall& wall)
{
  bool overridden[2] = {false, false};
  const auto& overrides = wall.overrides();
  for (int i = 0; i < overrides.count() && !(overridden[0] && overridden[1]); ++i) {
    const QorWallComponentOverride& record = *overrides.at(i);
    // The end is checked before it serves as an index into the two-element array; records for
    // other ends are ignored.
    if (record.kind == QorWallComponentOverride::kRadius && (record.end == 0 || record.end == 1))
      overridden[record.end] = true;
  }
  constexpr double kAside = 30.0 * 3.14159265358979323846 / 180.0;
  // These are copies because rotateBy changes the vector in place. The end tangent is reversed so
  // that both directions point into the wall; turning them by opposite angles then makes both lean
  // to the left side.
  KyGeVector3d start = startTangent, end = -endTangent;
  cleanupDirection[0] = start.rotateBy(kAside, zAxis).normal();
  cleanupDirection[1] = end.rotateBy(-kAside, zAxis).normal();
  cleanupOrigin[0] = startPoint;
  cleanupOrigin[1] = endPoint;
  // The circles stand on the graph line, in the middle between the faces.
  if (graphLinePosition == 0) {
    // Each end uses its own normal, since on an arc the two differ.
    cleanupOrigin[0] += startNormal * ((face1Offset + face2Offset) / 2.0);
    cleanupOrigin[1] += endNormal * ((face1Offset + face2Offset) / 2.0);
  }
  for (int e = 0; e < 2; ++e) {
    cleanupRadius[e] = wall.cleanupRadius(e);
    // An override takes precedence even when the radius is zero: 2 is overridden, 0 a radius
    // within tolerance of zero, 1 any other radius.
    cleanupState[e] = overridden[e]                                                  ? 2
                      : std::abs(cleanupRadius[e]) <= KyGeContext::gTol.equalPoint() ? 0
                                                                                     : 1;
    cleanupPoint[e] = cleanupOrigin[e] + cleanupDirection[e] * cleanupRadius[e];
  }
}

// The status is eOk on every path, which is why the callers in this file do not check it.
Kymo::ErrorStatus qorWallBaselineMidpoint(const QorDbWall& wall, KyGePoint3d& point)
{
  const QorWallBaseline base = wall.baselineGeometry();
  point = base.isArc() ? base.pointAt(base.length() / 2.0)
                       : base.start() + (base.end() - base.start()) / 2.0;
  return Kymo::eOk;
}

// Zero is returned both for the current justification and for a number out of range, so callers
// can't tell these from a target lying on the baseline.
double qorWallJustificationTargetOffset(const QorDbWall& wall, int k)
{
  if (k == wall.justification() || k < 0 || k > 3)
    return 0.0;
  double offsets[4];
  qorWallJustificationOffsets(wall, offsets);
  // The offsets run face 1, face 2, middle, zero line.
  constexpr int kSlot[4] = {0, 2, 1, 3};
  // The slots swap the two inner entries: justification 1 reads the middle from slot 2, and
  // justification 2 reads face 2 from slot 1.
  return offsets[kSlot[k]];
}

void qorWallJustificationTargetWidths(const QorDbWall& wall, int k, double& width1, double& width2)
{
  width1 = width2 = 0.0;
  if (k == wall.justification() || k < 0 || k > 3)
    return;
  double face1 = 0.0, face2 = 0.0, edge1 = 0.0, edge2 = 0.0;
  qorWallFaceAndEdgeValues(wall, face1, face2, edge1, edge2);
  const double shift = qorWallJustificationTargetOffset(wall, k);
  // Both faces are measured anew from the target line. Faces at 100 and -100 with target 0 shift
  // by 100 and give 0 and -200; the swap below then puts -200 first, so a zero width comes second.
  width1 = face1 - shift;
  width2 = face2 - shift;
  if (std::abs(width1) <= KyGeContext::gTol.equalPoint())
    std::swap(width1, width2);
}

Kymo::ErrorStatus QorWallJustificationGripGeometry::setUp(const KyDbEntity* entity)
{
  if (auto es = QorWallGripGeometry::setUp(entity); es != Kymo::eOk)
    return es;
  const QorDbWall& wall = *QorDbWall::cast(entity);
  KyGePoint3d middle;
  qorWallBaselineMidpoint(wall, middle);
  double offsets[4];
  qorWallJustificationOffsets(wall, offsets);
  positionPoint[0] = middle + midNormal * offsets[0];
  // Points are indexed by justification number while the offsets run face 1, face 2, middle, zero
  // line; hence the crossed indices.
  positionPoint[2] = middle + midNormal * offsets[1];
  positionPoint[1] = middle + midNormal * offsets[2];
  positionPoint[3] = middle + midNormal * offsets[3];
  if (auto es = spreadGrips(); es != Kymo::eOk)
    return es;
  // Must follow spreadGrips, which refuses a justification outside 0 to 3 and so keeps this index
  // in range. The current grip itself is never shifted, so this is its true place.
  currentPoint = positionPoint[justification];
  return Kymo::eOk;
}

Kymo::ErrorStatus QorWallJustificationGripGeometry::spreadGrips()
{
  // The zero line often meets a face or the middle: it steps back along the
  // wall, or the others step forward when it is the current one.
  if (justification >= 0 && justification <= 2) {
    positionPoint[3] -= midTangent * gripSpacing;
  } else if (justification == 3) {
    for (int k = 0; k < 3; ++k)
      positionPoint[k] += midTangent * gripSpacing;
  } else {
    return Kymo::eInvalidInput;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorWallGraphLineGripGeometry::setUp(const KyDbEntity* entity)
{
  if (auto es = QorWallGripGeometry::setUp(entity); es != Kymo::eOk)
    return es;
  qorWallBaselineMidpoint(*QorDbWall::cast(entity), currentPoint);
  otherPoint = currentPoint;
  const KyGeVector3d toMiddle = midNormal * ((face1Offset + face2Offset) / 2.0);
  // At position 1 the graph line is the baseline, so the current point stays there and the other
  // goes midway between the faces; otherwise the roles are exchanged.
  if (graphLinePosition == 1)
    otherPoint += toMiddle;
  else
    currentPoint += toMiddle;
  return spreadGrips();
}

Kymo::ErrorStatus QorWallGraphLineGripGeometry::spreadGrips()
{
  // Faces at equal distances on both sides, such as 100 and -100, bring the two points together.
  // Only the other one is moved aside along the wall, so the current one keeps marking the real
  // line.
  if (std::abs(face1Offset + face2Offset) <= KyGeContext::gTol.equalPoint())
    otherPoint += midTangent * (graphLinePosition == 1 ? gripSpacing : -gripSpacing);
  return Kymo::eOk;
}

QorWallGripBase::QorWallGripBase(const KyDbEntity* entity)
{
  const QorDbWall* wall = QorDbWall::cast(entity);
  // For anything but a wall the members keep their initial values.
  if (!wall)
    return;
  kind = wall->curveType();
  const QorWallBaseline base = wall->baselineGeometry();
  start = base.start();
  end = base.end();
  length = base.length();
  mid = base.isArc() ? base.pointAt(length / 2.0) : start + (end - start) / 2.0;
  xAxis = qorWallDirection(*wall);
  zAxis = base.normal();
  // A straight wall has no centre, so its midpoint stands in for it.
  centre = base.isArc() ? base.centre() : mid;
  clockwise = base.isArc() && base.turn() < 0;
}

KyGeVector3d qorWallDirection(const QorDbWall& wall)
{
  const QorWallBaseline base = wall.baselineGeometry();
  if (base.isArc())
    return base.tangentAt(0.0);
  // The length is tested first because a chord of almost no length has no usable direction to
  // normalise.
  if (base.length() > KyGeContext::gTol.equalPoint())
    return (base.end() - base.start()).normal();
  // A wall of no length: its own X axis, in its plane.
  const KyGeVector3d z = base.normal();
  // Removes the part of the X axis along the normal: (1, 0, 1) with a normal of (0, 0, 1) becomes
  // (1, 0, 0). If the axis is parallel to the normal nothing remains, and a perpendicular of the
  // normal is taken.
  KyGeVector3d x = wall.xAxis() - z * wall.xAxis().dotProduct(z);
  return x.isZeroLength() ? z.perpVector().normal() : x.normal();
}

bool qorWallArcPointsValid(const KyGePoint3d& start, const KyGePoint3d& mid, const KyGePoint3d& end)
{
  // Coinciding ends have to be refused before the chord is normalised.
  if (start.isEqualTo(end) || mid.isEqualTo(start) || mid.isEqualTo(end))
    return false;
  const KyGeVector3d chord = (end - start).normal();
  // With a chord of unit length the cross product's length is the middle point's distance from the
  // chord line. For ends (0, 0) and (10, 0), a middle of (5, 2) gives 2, while (5, 0) gives 0 and
  // is refused as no arc.
  return (mid - start).crossProduct(chord).length() > KyGeContext::gTol.equalPoint();
}

Kymo::ErrorStatus qorSetWallLine(QorDbWall& wall, const KyGePoint3d& start, const KyGePoint3d& end)
{
  return wall.setLine(start, end, wall.baselineNormal());
}

Kymo::ErrorStatus qorSetWallArc(QorDbWall& wall, const KyGePoint3d& start, const KyGePoint3d& mid,
                                const KyGePoint3d& end)
{
  // The points are tested before the wall is touched, so a refused arc leaves it as it was.
  if (!qorWallArcPointsValid(start, mid, end))
    return Kymo::eInvalidInput;
  return wall.setArc(start, mid, end, wall.baselineNormal());
}

QorGripData qorWallGripData(int reorientKind, int hideKind, int rank, unsigned flags)
{
  // The flags are narrowed to eight bits; any bit above the lowest eight is dropped.
  QorGripData data(reorientKind, hideKind, rank, static_cast<std::uint8_t>(flags));
  data.setClassList({QorDbDispRepWallPlan::desc()});
  return data;
}

void qorGiveWallGripGlyph(QorGrip& grip, int shape)
{
  auto glyph = std::make_shared<QorGripGlyph>(&grip, shape);
  glyph->setColorFromSettings(0, 0);
  // The colour is set before this line because the pointer is given away here and must not be used
  // afterwards.
  grip.setGlyph(std::move(glyph));
}
