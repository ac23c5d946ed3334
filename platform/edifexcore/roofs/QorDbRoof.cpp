// QorDbRoof.cpp - roof values, edges and faces, placement, matching,
// refusals, filing and listing.
#include "QorDbRoof.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "KyDbUnits.h"
#include "KyGeContext.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorDesc.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexFields.h"
#include "QorGePoints.h"
#include "QorRoofAutomation.h"
#include "QorSlabStyles.h"

// Keeps a roof as edges in plan with their heights, slopes and overhangs, and derives its faces
// and lines from them. New edges go through replaceEdges, which builds the faces first and stores
// edges and faces together only when that succeeds. Moves store shifted edges alone; geometry()
// then rebuilds the faces on the next read, because the edges differ from the copy kept beside the
// faces. Simple setters check their input, ask for write access and only then store, so a refusal
// changes nothing. The match selector picks the edge value that matchValue and setMatchValue work
// on.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbRoof, QorDbGeo, 893, "QOR_ROOF")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbRoof, QorDbGeo)

Kymo::ErrorStatus qorOpenRoof(QorDbRoof*& roof, KyDbObjectId id, KyDbOpenMode mode, bool openErased)
{
  return QorDbRoof::open(roof, id, mode, openErased);
}

namespace {

double roofTolerance()
{
  return KyGeContext::gTol.equalPoint();
}

// Radians in, degrees out with at most six significant digits and no trailing zeros: pi / 4 gives
// "45".
std::string roofDegreesText(double radians)
{
  char text[64];
  std::snprintf(text, sizeof text, "%.6g", radians * 180.0 / std::numbers::pi);
  return text;
}

const char* roofLineName(int kind)
{
  switch (kind) {
  case QorRoofLine::kRidge:
    return "ridge";
  case QorRoofLine::kHip:
    return "hip";
  case QorRoofLine::kValley:
    return "valley";
  default:
    return "break";
  }
}

/// The value of the selector on one edge.
double roofSelectedValue(const QorRoofEdge& edge, int selector)
{
  // Plate height and slope are read from an edge's face 0 only, so further faces on the edge play
  // no part in matching. This switch and the one in roofSetSelectedValue must pair each selector
  // with the same value.
  switch (selector) {
  case QorRoofData::kMatchPlateHeight:
    return edge.faceHeight(0);
  case QorRoofData::kMatchSlope:
    return edge.faceSlope(0);
  default:
    return edge.overhang();
  }
}

Kymo::ErrorStatus roofSetSelectedValue(QorRoofEdge& edge, int selector, double value)
{
  switch (selector) {
  case QorRoofData::kMatchPlateHeight:
    return edge.setPlateHeight(value);
  case QorRoofData::kMatchSlope:
    return edge.setSlope(value);
  default:
    return edge.setOverhang(value);
  }
}

bool roofPointOnLine(const KyGePoint2d& p, const KyGePoint2d& a, const KyGeVector2d& along,
                     double tol)
{
  // The cross product equals the distance from the line only while `along` has unit length, so
  // callers must normalise it. With a at (0,0), along (1,0) and p at (5,0.2) the result is 0.2,
  // whatever p's position along the line.
  return std::abs((p - a).crossProduct(along)) <= tol;
}

} // namespace

bool QorRoofData::isValid() const
{
  // A roof without edges is valid; the edge check applies only once there are some. The isfinite
  // test is needed because an infinite thickness would pass the comparison with 0.
  return !damaged && std::isfinite(thickness) && thickness > 0.0 &&
         (edgeCut == QorRoofFace::kPlumbCut || edgeCut == QorRoofFace::kSquareCut) &&
         matchSelector >= 0 && matchSelector < kMatchCount &&
         (edges.count() == 0 || edges.isValid(true, roofTolerance()));
}

QorDbRoof::QorDbRoof() = default;

QorDbRoof::~QorDbRoof() = default;

bool QorDbRoof::getEdges(QorRoofEdges& edges) const
{
  // The output is overwritten even when the result is false.
  edges = mData.edges;
  return edges.hasPoints();
}

Kymo::ErrorStatus QorDbRoof::replaceEdges(QorRoofEdges edges)
{
  const double tol = roofTolerance();
  // Takes the edges by value, so finishing them here touches neither the caller's edges nor the
  // roof's.
  edges.finish(tol);
  QorRoofGeometry made;
  if (auto es = qorRoofFaces(edges, tol, made); es != Kymo::eOk)
    return es;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Past this point nothing can refuse. The kept copy is taken from mData.edges after the move,
  // since `edges` has been moved from by then; being equal, it lets geometry() return these faces
  // without building them again.
  mData.edges = std::move(edges);
  mGeometry = std::move(made);
  mGeometryFrom = mData.edges;
  // Highlights are edge positions, which would point at other edges in the new outline.
  mHighlighted.clear();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbRoof::setEdges(const QorRoofEdges& edges)
{
  return replaceEdges(edges);
}

Kymo::ErrorStatus QorDbRoof::setEdgesFrom(const QorRoofEdges* outline)
{
  QorRoofEdges edges;
  if (!outline) {
    // No outline means the default edges, and nothing is carried over from the present ones.
    edges.setDefault();
    return replaceEdges(std::move(edges));
  }
  const double tol = roofTolerance();
  edges = *outline;
  for (int i = 0; i < edges.count(); ++i) {
    QorRoofEdge& edge = *edges.at(i);
    const auto& own = mData.edges.edges();
    // An edge of the new outline that coincides with a present one, ends and bulge within
    // tolerance, is updated from it; the first match in stored order wins. Edges without a match
    // stay as the outline gave them. mData is only read here, so a refusal in replaceEdges leaves
    // the roof unchanged.
    const auto found = std::find_if(own.begin(), own.end(), [&](const QorRoofEdge& before) {
      return before.matchArc(edge.startPoint(), edge.endPoint(), edge.bulge(), tol) == Kymo::eOk;
    });
    if (found != own.end())
      edge.updateFrom(*found);
  }
  return replaceEdges(std::move(edges));
}

Kymo::ErrorStatus QorDbRoof::recompute()
{
  // Builds even when the edges haven't changed, and reports a refusal, which geometry() does not.
  // On a refusal both the faces and their kept edges stay as they were.
  QorRoofGeometry made;
  if (auto es = qorRoofFaces(mData.edges, roofTolerance(), made); es != Kymo::eOk)
    return es;
  mGeometry = std::move(made);
  mGeometryFrom = mData.edges;
  return Kymo::eOk;
}

const QorRoofGeometry& QorDbRoof::geometry() const
{
  // A refusal keeps the faces made last; the edges they came from stay
  // marked so the refusal is not tried again on every draw.
  if (!(mGeometryFrom == mData.edges)) {
    QorRoofGeometry made;
    if (qorRoofFaces(mData.edges, roofTolerance(), made) == Kymo::eOk)
      mGeometry = std::move(made);
    mGeometryFrom = mData.edges;
  }
  return mGeometry;
}

Kymo::ErrorStatus QorDbRoof::transformBy(const KyGeMatrix3d& xform)
{
  // The edges are held where they stand in plan, not in the placement: they
  // go with it, or a moved or copied roof stays drawn where it was. Their
  // heights are the drawing's own, so a lift is refused rather than half made.
  KyGeVector3d offset;
  // The lift is compared with exactly 0, without a tolerance, so even a tiny height difference is
  // refused, as are rotation and scaling.
  if (!qorIsTranslation(xform, offset) || offset.z != 0.0)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  QorRoofEdges moved = mData.edges;
  const KyGeVector2d shift = qorToVector2d(offset);
  for (int i = 0; i < moved.count(); ++i) {
    QorRoofEdge& edge = *moved.at(i);
    edge.setSegment(edge.startPoint() + shift, edge.endPoint() + shift, 0.0);
  }
  // The base class moves the placement before the shifted edges are stored; if it refuses, the
  // edges stay with the old placement.
  if (auto es = QorDbGeo::transformBy(xform); es != Kymo::eOk)
    return es;
  // The kept copy of the edges is deliberately not updated, which makes geometry() rebuild the
  // faces at the new position.
  mData.edges = std::move(moved);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbRoof::setPlacement(const KyGePoint3d& base, const KyGePoint3d& planBase,
                                          const KyGeVector3d& normal, double tol)
{
  const auto finite = [](const auto& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  };
  // Written as a negated "greater than", so a tolerance that is not a number is refused too. A
  // normal no longer than tol has no usable direction.
  if (!finite(base) || !finite(planBase) || !finite(normal) || !(normal.length() > tol))
    return Kymo::eInvalidInput;
  // Every edge is moved aside first: a shift that breaks one changes nothing.
  QorRoofEdges moved = mData.edges;
  // The edges move by the plan difference of the two points: base (10,5) with planBase (4,5)
  // shifts them by (6,0). Heights take no part in it.
  const KyGeVector2d shift(base.x - planBase.x, base.y - planBase.y);
  for (int i = 0; i < moved.count(); ++i) {
    QorRoofEdge& edge = *moved.at(i);
    if (edge.setSegment(edge.startPoint() + shift, edge.endPoint() + shift, 0.0) != Kymo::eOk)
      return Kymo::eInvalidInput;
  }
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Taken before the normal changes, because setLocation can still refuse after setNormal has
  // succeeded.
  KyGeMatrix3d before;
  getEcs(before);
  Kymo::ErrorStatus es = QorDbGeo::setNormal(normal.normal());
  if (es == Kymo::eOk)
    es = QorDbGeo::setLocation(base);
  if (es != Kymo::eOk) {
    // A placement refused half way leaves the roof where it stood.
    QorDbGeo::setEcs(before);
    return es;
  }
  mData.edges = std::move(moved);
  return Kymo::eOk;
}

bool QorDbRoof::getEdgeAtPoint(QorRoofEdge& edge, const KyGePoint3d& point, double tol) const
{
  const KyGePoint2d plan(point.x, point.y);
  // The height of the point is ignored. Where two edges meet, both may lie within tol, and the
  // first in stored order is returned. `edge` is left untouched when none is near enough.
  for (const QorRoofEdge& candidate : mData.edges.edges()) {
    if (candidate.distanceTo(plan) <= tol) {
      edge = candidate;
      return true;
    }
  }
  return false;
}

void QorDbRoof::highlightEdges(const std::vector<int>& indexes)
{
  // Indexes count from 1. Those out of range or already highlighted are passed over: with four
  // edges, {0, 2, 2, 5} adds only 2.
  for (int index : indexes)
    if (index >= 1 && index <= mData.edges.count() &&
        std::find(mHighlighted.begin(), mHighlighted.end(), index) == mHighlighted.end())
      mHighlighted.push_back(index);
}

void QorDbRoof::unhighlightEdges(const std::vector<int>& indexes)
{
  std::erase_if(mHighlighted, [&](int index) {
    return std::find(indexes.begin(), indexes.end(), index) != indexes.end();
  });
}

Kymo::ErrorStatus QorDbRoof::setMatchSelector(int selector)
{
  if (selector < 0 || selector >= QorRoofData::kMatchCount)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Changes no edge; it only decides what the next matchValue or setMatchValue handles.
  mData.matchSelector = selector;
  return Kymo::eOk;
}

bool QorDbRoof::matchValue(double& value) const
{
  const auto& edges = mData.edges.edges();
  if (edges.empty())
    return false;
  // The values are compared exactly, so edges differing only by rounding count as different.
  // `value` is written only when all agree.
  const double first = roofSelectedValue(edges.front(), mData.matchSelector);
  if (!std::all_of(edges.begin(), edges.end(), [&](const QorRoofEdge& edge) {
        return roofSelectedValue(edge, mData.matchSelector) == first;
      }))
    return false;
  value = first;
  return true;
}

Kymo::ErrorStatus QorDbRoof::setMatchValue(double value)
{
  // Works on a copy, so one edge refusing the value leaves the others unchanged as well. The faces
  // are then rebuilt by replaceEdges, which can refuse in its turn.
  QorRoofEdges changed = mData.edges;
  for (int i = 0; i < changed.count(); ++i)
    if (auto es = roofSetSelectedValue(*changed.at(i), mData.matchSelector, value); es != Kymo::eOk)
      return es;
  return replaceEdges(std::move(changed));
}

Kymo::ErrorStatus QorDbRoof::setThickness(double thickness)
{
  if (!std::isfinite(thickness) || thickness <= 0.0)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The faces are built from the edges and a tolerance alone, so a new thickness or edge cut needs
  // no rebuild.
  mData.thickness = thickness;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbRoof::setEdgeCut(int cut)
{
  if (cut != QorRoofFace::kPlumbCut && cut != QorRoofFace::kSquareCut)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData.edgeCut = cut;
  return Kymo::eOk;
}

double QorDbRoof::standardRun(const KyDbDatabase* database)
{
  return qorSlabReferenceRun(database);
}

double QorDbRoof::riseFromSlope(double slope, const KyDbDatabase* database)
{
  return riseOverRun(slope, standardRun(database));
}

double QorDbRoof::riseOverRun(double slope, double run)
{
  // Upright has no rise to give: the cells show 0 there rather than a huge number.
  if (std::abs(std::abs(slope) - std::numbers::pi / 2.0) <= 1e-7)
    return 0.0;
  return std::abs(qorSlabRiseFromSlope(slope, run));
}

double QorDbRoof::slopeFromRise(double rise, double run)
{
  // A rise of 5 over a run of 12 gives about 0.3948 radians, or 22.62 degrees. A run of 0 with a
  // positive rise gives pi / 2 without a division by zero, a slope for which riseOverRun returns
  // 0.
  return std::atan2(rise, run);
}

Kymo::ErrorStatus QorDbRoof::getClassID(GUID& classId) const
{
  classId = qorRoofAutomationClass().classId();
  return Kymo::eOk;
}

void QorDbRoof::describe(QorDesc& list) const
{
  QorDbGeo::describe(list);
  list.addLength("Thickness", mData.thickness);
  list.addText("Edge cut", mData.edgeCut == QorRoofFace::kSquareCut ? "square" : "plumb");
  list.addInteger("Edges", mData.edges.count());
  for (const QorRoofEdge& edge : mData.edges.edges()) {
    std::string text = "(" + kydbLengthText(edge.startPoint().x) + "," +
                       kydbLengthText(edge.startPoint().y) + ") to (" +
                       kydbLengthText(edge.endPoint().x) + "," + kydbLengthText(edge.endPoint().y) +
                       ")";
    if (edge.isArc())
      text += " arc " + kydbLengthText(edge.getCurveDistance());
    if (edge.isGable()) {
      text += ", gable";
    } else {
      for (int face = 0; face < edge.faceCount(); ++face)
        text += ", face " + std::to_string(face) + " from " +
                kydbLengthText(edge.faceHeight(face)) + " at " +
                roofDegreesText(edge.faceSlope(face)) + " deg";
    }
    text += ", overhang " + kydbLengthText(edge.overhang());
    list.addText("Edge " + std::to_string(edge.index()), text);
  }
  // When the present edges were refused, these are the last faces that could be built, so they may
  // not correspond to the edges listed above.
  const QorRoofGeometry& made = geometry();
  list.addInteger("Faces", static_cast<int>(made.faces.size()));
  for (std::size_t i = 0; i < made.faces.size(); ++i) {
    const QorRoofFace& face = made.faces[i];
    // face.edge counts from 0 and is printed from 1, while the face number within the edge is
    // printed as stored: edge 0, face 0 reads "edge 1 face 0".
    list.addText("Face " + std::to_string(i + 1),
                 "edge " + std::to_string(face.edge + 1) + " face " + std::to_string(face.face) +
                     ", " + std::to_string(face.points.size()) + " corners, area " +
                     qorDrawingAreaText(face.area(), database()));
  }
  for (const QorRoofLine& line : made.lines) {
    const double length = (line.to - line.from).length();
    // The lower height comes first whichever way the line runs, so a line from height 3 down to 1
    // reads "from height 1 to 3".
    list.addText(roofLineName(line.kind), "length " + kydbLengthText(length) + " from height " +
                                              kydbLengthText(std::min(line.from.z, line.to.z)) +
                                              " to " +
                                              kydbLengthText(std::max(line.from.z, line.to.z)));
  }
}

Kymo::ErrorStatus QorRoofEdge::matchWall(const QorDbWall& wall, double tol)
{
  // Only straight walls qualify, as the test below compares the edge with straight face lines.
  if (wall.curveType() != QorDbWall::kStraight)
    return Kymo::eNotApplicable;
  const KyGePoint3d start = wall.startPoint(), end = wall.endPoint();
  const KyGePoint2d a(start.x, start.y), b(end.x, end.y);
  const KyGeVector2d along = (b - a).normal();
  // The style is needed only for the face offsets and is closed before the loop, so the early
  // return inside cannot leave it open.
  QorDbWallStyle* style = wall.openStyle();
  const QorWallFaceOffsets faces = wall.getFaceOffsets(style);
  wall.closeStyle(style);
  for (double offset : {faces.first, faces.second}) {
    const KyGePoint2d faceStart = a + along.perpVector() * offset;
    // Both ends must lie on the same face line; an edge that merely crosses it, or an arc, doesn't
    // match.
    if (isArc() || !roofPointOnLine(startPoint(), faceStart, along, tol) ||
        !roofPointOnLine(endPoint(), faceStart, along, tol))
      continue;
    // Along the face line, the edge must overlap the wall.
    const double length = (b - a).length();
    // Positions along the wall, 0 at its start. Taking the larger and smaller makes the edge's
    // direction irrelevant: on a wall of length 10, an edge from 12 to 8 overlaps, while one from
    // 11 to 15 is passed over for a small tol.
    const double s0 = (startPoint() - faceStart).dotProduct(along);
    const double s1 = (endPoint() - faceStart).dotProduct(along);
    if (std::max(s0, s1) < -tol || std::min(s0, s1) > length + tol)
      continue;
    // The first face that fits decides, and the status of setting the height is returned. A wall
    // starting at height 100 with a base height of 8 gives a plate height of 108.
    return setPlateHeight(start.z + wall.baseHeight());
  }
  return Kymo::eNotApplicable;
}
