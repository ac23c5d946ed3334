// QorStreamKymoPrimitives.cpp - the base stream's primitives, each reduced
// to simpler ones and in the end to lines, and the helpers that sample,
// extrude, widen and spell out geometry for them.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

#include "KyDbDatabase.h"
#include "KyDbPolyline.h"
#include "KyGeCircArc3d.h"
#include "KyGeEllipArc3d.h"
#include "KyGeInterval.h"
#include "KyGeLineSeg3d.h"
#include "KyGePlane.h"
#include "KyRxHost.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorGeBulge.h"
#include "QorGeCurveSampling.h"
#include "QorGeTolerance.h"
#include "QorShxFontData.h"
#include "QorStreamKymo.h"
#include "QorStreamShell.h"

namespace {

// Message number that explodeText looks up through qorCoreMessage, with the font's name as the
// argument.
constexpr unsigned kFontNotLoaded = 13749;

/// Steps of an arc at a circle's facet count: at least 2.
int arcSteps(const KyGeCircArc3d& arc, int facets)
{
  // Floor keeps whole facets of the full circle: a quarter circle at 32 facets gives 8 steps. A
  // sweep shorter than one facet would give 0, and the minimum of 2 stops sampleArc from dividing
  // by zero.
  const double sweep = arc.endAng() - arc.startAng();
  return std::max(2, int(std::floor(sweep / (2 * std::numbers::pi / facets))));
}

// Evaluates at the lower bound of the parameter interval, so lines and arcs are handled alike
// without asking for their type.
KyGePoint3d startOf(const KyGeCurve3d& curve)
{
  KyGeInterval interval;
  curve.getInterval(interval);
  return curve.evalPoint(interval.lowerBound());
}

KyGePoint3d endOf(const KyGeCurve3d& curve)
{
  KyGeInterval interval;
  curve.getInterval(interval);
  return curve.evalPoint(interval.upperBound());
}

/// Segments of a polyline: one per vertex when closed, else one fewer.
std::uint32_t segmentCount(const KyDbPolyline& polyline)
{
  const unsigned vertices = polyline.numVerts();
  // The test for zero vertices keeps the unsigned subtraction from wrapping: 4 vertices give 4
  // segments closed and 3 open, and an empty open polyline gives 0.
  return polyline.isClosed() ? vertices : (vertices > 0 ? vertices - 1 : 0);
}

// Appends steps + 1 points, both ends included, without clearing the vector first. An arc of
// almost no radius gives its centre that many times, so the count still matches what callers index
// by.
void sampleArc(const KyGeCircArc3d& arc, int steps, std::vector<KyGePoint3d>& points)
{
  const double start = arc.startAng(), sweep = arc.endAng() - arc.startAng();
  for (int i = 0; i <= steps; ++i)
    points.push_back(qorIsNearZero(arc.radius()) ? arc.center()
                                                 : arc.evalPoint(start + sweep * i / steps));
}

} // namespace

void QorStreamKymo::polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed,
                                      int, const KyGeVector3d*)
{
  if (!points || count == 0)
    return;
  // Written as i + 1 < count so that nothing is subtracted from an unsigned count. Four points
  // give 3 lines here, and closing adds the fourth.
  for (std::uint32_t i = 0; i + 1 < count; ++i)
    linePrimitive(points[i], points[i + 1]);
  if (closed)
    linePrimitive(points[count - 1], points[0]);
}

// Flag i belongs to the edge from point i to the next, and the last flag to the closing edge.
// Flags 1, 0, 1 on a triangle draw edges 0-1 and 2-0. Null visibility shows all edges.
void QorStreamKymo::polygonPrimitive(const KyGePoint3d* points, const std::uint8_t* visibility,
                                     std::uint32_t count)
{
  if (!points || count < 1)
    return;
  for (std::uint32_t i = 0; i + 1 < count; ++i)
    if (!visibility || visibility[i] != 0)
      linePrimitive(points[i], points[i + 1]);
  if (!visibility || visibility[count - 1] != 0)
    linePrimitive(points[count - 1], points[0]);
}

void QorStreamKymo::circArcPrimitive(const KyGeCircArc3d& arc)
{
  sampledArc(arc, arc.center(), kQorPointsCircArc);
}

// Elliptical samples go as circular ones do, closed when the ellipse is.
void QorStreamKymo::ellipArcPrimitive(const KyGeEllipArc3d& arc)
{
  sampledArc(arc, arc.center(), kQorPointsEllipArc);
}

// Samples into mSamples with the deviation allowed at the centre, then hands the points on as one
// polyline. If sampling fails, nothing is drawn.
void QorStreamKymo::sampledArc(const KyGeCurve3d& arc, const KyGePoint3d& center, int kind)
{
  mSamples.clear();
  if (arc.getSamplePoints(circleDeviation(center), mSamples) != Kymo::eOk)
    return;
  const auto n = std::uint32_t(mSamples.size());
  // A full turn repeats its first point at the end. The repeat is dropped and the polyline closed
  // instead, which avoids a zero-length closing line: 9 samples with equal ends become 8 points
  // and 8 lines.
  if (n >= 3 && mSamples.front().isEqualTo(mSamples.back()))
    polylinePrimitive(mSamples.data(), n - 1, true, kind, nullptr);
  else
    polylinePrimitive(mSamples.data(), n, false, kind, nullptr);
}

// Points are stored row by row, and each cell becomes a closed outline, so an edge between two
// cells is drawn by both. A 3 by 4 mesh gives 6 cells; fewer than 2 rows or columns give none.
void QorStreamKymo::meshPrimitive(std::uint32_t rows, std::uint32_t columns,
                                  const KyGePoint3d* points, const KyGiEdgeData*,
                                  const KyGiFaceData*, const KyGiVertexData*)
{
  if (!points || rows < 2 || columns < 2)
    return;
  for (std::uint32_t r = 0; r + 1 < rows; ++r)
    for (std::uint32_t c = 0; c + 1 < columns; ++c) {
      // The corners run around the cell rather than row by row, or the outline would cross itself.
      // In a mesh of 3 columns, the cell at row 0, column 1 takes points 1, 2, 5, 4.
      const KyGePoint3d cell[4] = {points[r * columns + c], points[r * columns + c + 1],
                                   points[(r + 1) * columns + c + 1],
                                   points[(r + 1) * columns + c]};
      polylinePrimitive(cell, 4, true, kQorPointsArea, nullptr);
    }
}

void QorStreamKymo::shellPrimitive(std::uint32_t vertexCount, const KyGePoint3d* points,
                                   std::uint32_t faceListSize, const std::int32_t* faceList,
                                   const KyGiEdgeData* edgeData, const KyGiFaceData*,
                                   const KyGiVertexData*)
{
  shellFaces(vertexCount, points, faceListSize, faceList, edgeData, true);
}

// Walks a face list in which each face is a corner count followed by that many vertex indices. The
// primitive flag chooses whether faces go to the primitives or to the calls polygonWithEdges and
// polyline3d. The list is validated first because the loop indexes points and faceList without
// checks of its own.
void QorStreamKymo::shellFaces(std::uint32_t vertexCount, const KyGePoint3d* points,
                               std::uint32_t faceListSize, const std::int32_t* faceList,
                               const KyGiEdgeData* edgeData, bool primitive)
{
  if (!points || !qorIsShellValid(vertexCount, faceListSize, faceList))
    return;
  const std::uint8_t* visibility = edgeData ? edgeData->visibility() : nullptr;
  // Position in the visibility array, which holds one flag per edge, running on across faces in
  // list order.
  std::uint32_t edge = 0;
  KyGePoint3d corners[4];
  std::uint8_t flags[4];
  for (std::uint32_t i = 0; i < faceListSize;) {
    // The sign of the count is dropped, so a face given as -4 is read as four corners like any
    // other.
    const auto n = std::uint32_t(std::labs(long(faceList[i])));
    if (n == 3 || n == 4) {
      for (std::uint32_t k = 0; k < n; ++k) {
        corners[k] = points[faceList[i + 1 + k]];
        flags[k] = visibility ? visibility[edge + k] : 1;
      }
      primitive ? polygonPrimitive(corners, flags, n) : polygonWithEdges(corners, flags, n);
    } else {
      // Faces of other sizes don't fit the four-corner arrays, so they are collected in mRows and
      // drawn as one closed outline.
      mRows.clear();
      for (std::uint32_t k = 0; k < n; ++k)
        mRows.push_back(points[faceList[i + 1 + k]]);
      primitive ? polylinePrimitive(mRows.data(), n, true, kQorPointsArea, nullptr)
                : polyline3d(mRows.data(), n, true, kQorPointsArea, nullptr);
    }
    // Both positions move past the face whichever branch drew it. For the list 4,0,1,2,3,3,4,5,6
    // the index i goes 0, 5, 9 and edge goes 0, 4, 7; leaving out a face here would shift the
    // flags of those after it.
    edge += n;
    i += n + 1;
  }
}

void QorStreamKymo::textPrimitive(const KyGePoint3d& position, const KyGeVector3d& normal,
                                  const KyGeVector3d& direction, const char* message,
                                  std::int32_t length, bool raw, const KyGiTextStyle& style)
{
  explodeText(position, normal, direction, message, length, raw, style, true);
}

void QorStreamKymo::plinePrimitive(const KyDbPolyline& polyline, std::uint32_t fromIndex,
                                   std::uint32_t segmentCount)
{
  // Passing 0 for both index and count draws the whole polyline.
  drawLightweightPolyline(polyline, fromIndex, segmentCount, true);
}

void QorStreamKymo::xlinePrimitive(const KyGePoint3d& first, const KyGePoint3d& second)
{
  KyGePoint3d a, b;
  if (extendToModelSize(first, second, a, b))
    linePrimitive(a, b);
}

void QorStreamKymo::rayPrimitive(const KyGePoint3d& base, const KyGePoint3d& through)
{
  KyGePoint3d a, b;
  // The far end behind the base is computed too, but a ray starts at its base and so uses b alone.
  if (extendToModelSize(base, through, a, b))
    linePrimitive(base, b);
}

// Pushes both points outwards along their common line. With a model size of 1000, points at x = 0
// and x = 1 become x = -1000 and x = 1001. Equal points have no direction: the result is false and
// the outputs are left unset.
bool QorStreamKymo::extendToModelSize(const KyGePoint3d& a, const KyGePoint3d& b, KyGePoint3d& outA,
                                      KyGePoint3d& outB) const
{
  if (a.isEqualTo(b))
    return false;
  // The host keeps no extents of the drawing: the largest model size stands in.
  const KyGeVector3d d = (b - a).normal() * qorMaxModelSize();
  outB = b + d;
  outA = a - d;
  return true;
}

// The flag is passed down from the entry points: textPrimitive and plinePrimitive hand over true,
// which keeps their output on the primitives instead of line3d.
void QorStreamKymo::emitLine(const KyGePoint3d& from, const KyGePoint3d& to, bool primitive)
{
  primitive ? linePrimitive(from, to) : line3d(from, to);
}

void QorStreamKymo::emitArc(const KyGeCircArc3d& arc, bool primitive)
{
  primitive ? circArcPrimitive(arc) : circArc3d(arc);
}

// Keeps the last font used, so a run of texts in one font loads it once. A font that failed to
// load is kept as well, and gives null again without another try. The stream owns the font, and
// the pointer holds until a different name is asked for.
const QorShxFontData* QorStreamKymo::textFont(const std::string& name)
{
  if (!mTextFont || mTextFontName != name) {
    mTextFont = std::make_unique<QorShxFontData>(name);
    mTextFontName = name;
  }
  return mTextFont->isValid() ? mTextFont.get() : nullptr;
}

// Turns a text into lines and arcs: the font draws at size 1.0, "I" is measured to find the scale,
// and the strokes are then moved into the plane given by position, direction and normal.
void QorStreamKymo::explodeText(const KyGePoint3d& position, const KyGeVector3d& normal,
                                const KyGeVector3d& direction, const char* message,
                                std::int32_t length, bool, const KyGiTextStyle& style,
                                bool primitive)
{
  if (!message)
    return;
  // A big font, when the style names one, is used in place of the ordinary font file.
  const std::string& name =
      style.bigFontFileName().empty() ? style.fileName() : style.bigFontFileName();
  const QorShxFontData* font = textFont(name);
  if (!font) {
    kyutPrintf("%s", qorCoreMessage(kFontNotLoaded, name).c_str());
    return;
  }
  // The height of "I" is the font's cap height, which the text size stands for.
  std::vector<std::unique_ptr<KyGeCurve3d>> curves;
  font->drawText("I", curves, style.isVertical(), 1.0);
  // Start values beyond any expected glyph, reversed so that the first point replaces both. If "I"
  // has no curves, top stays below bottom and the check further down returns before the division.
  double top = -10000.0, bottom = 10000.0;
  for (const auto& curve : curves)
    for (const KyGePoint3d& p : {startOf(*curve), endOf(*curve)}) {
      top = std::max(top, p.y);
      bottom = std::min(bottom, p.y);
    }
  if (!(top > bottom))
    return;
  // If "I" spans 0.8 at size 1.0 and the text size is 4, the scale is 5.
  const double scale = style.textSize() / (top - bottom);
  KyGeMatrix3d glyph = KyGeMatrix3d::scaling(scale);
  // Backward mirrors across the plane perpendicular to x, upside down across the one perpendicular
  // to y. Both act in glyph coordinates about the origin, so the text flips about its insertion
  // point.
  if (style.isBackward())
    glyph *= KyGeMatrix3d().setToMirroring(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis));
  if (style.isUpsideDown())
    glyph *= KyGeMatrix3d().setToMirroring(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kYAxis));
  const KyGeVector3d x = direction.normal(), z = normal.normal();
  KyGeMatrix3d placement;
  placement.setCoordSystem(position, x, z.crossProduct(x).normal(), z);
  // The glyph matrix must be on the right: scaling and mirroring come first, then placement. The
  // other way round, the position itself would be scaled and mirrored.
  const KyGeMatrix3d full = placement * glyph;
  const double shear =
      std::fabs(style.obliquingAngle()) <= 1e-8 ? 0.0 : std::tan(style.obliquingAngle());
  // Width and slant apply to the strokes only; arcs keep their shape.
  auto place = [&](const KyGePoint3d& p) {
    // Slant shifts x in proportion to height before scaling: at 45 degrees the point (0, 1) moves
    // to (1, 1), while points on the baseline stay put.
    return KyGePoint3d(p.x * style.xScale() + p.y * shear, p.y, 0.0).transformBy(full);
  };
  const std::size_t available = std::strlen(message);
  // A negative length means up to the terminator, and a length past the end is cut back: "ABC"
  // with length 10 uses 3 characters. The message must be null-terminated even when a length is
  // given.
  const std::size_t used = length < 0 ? available : std::min(available, std::size_t(length));
  curves.clear();
  font->drawText(std::string_view(message, used), curves, style.isVertical(), 1.0);
  for (const auto& curve : curves) {
    if (curve->type() == KyGe::kCircArc3d) {
      KyGeCircArc3d arc = static_cast<const KyGeCircArc3d&>(*curve);
      arc.transformBy(full);
      emitArc(arc, primitive);
    } else {
      // Curves other than circular arcs are reduced to the straight line between their ends.
      emitLine(place(startOf(*curve)), place(endOf(*curve)), primitive);
    }
  }
}

// Draws any curve from samples: as an open point array, or with a thickness as a wall raised along
// the curve's normal. Curves that are neither circular nor elliptical take the z axis as normal
// and their start as the point for the deviation.
void QorStreamKymo::sampleCurve(const KyGeCurve3d& curve)
{
  int kind = kQorPointsSegments;
  KyGePoint3d at;
  KyGeVector3d normal = KyGeVector3d::kZAxis;
  if (curve.type() == KyGe::kCircArc3d) {
    const auto& arc = static_cast<const KyGeCircArc3d&>(curve);
    kind = kQorPointsCircArc;
    at = arc.center();
    normal = arc.normal();
  } else if (curve.type() == KyGe::kEllipArc3d) {
    const auto& arc = static_cast<const KyGeEllipArc3d&>(curve);
    kind = kQorPointsEllipArc;
    at = arc.center();
    normal = arc.normal();
  } else {
    at = startOf(curve);
  }
  mSamples.clear();
  if (curve.getSamplePoints(circleDeviation(at), mSamples) != Kymo::eOk)
    return;
  if (qorIsNearZero(mThickness)) {
    pointArray(mSamples, false, kind);
    return;
  }
  // The count is taken before the loop because the loop grows the vector. Afterwards the first n
  // points are the base row and the next n the raised row, the layout a mesh of 2 rows needs.
  const std::size_t n = mSamples.size();
  const KyGeVector3d up = normal.normal() * mThickness;
  for (std::size_t i = 0; i < n; ++i)
    mSamples.push_back(mSamples[i] + up);
  meshAllEdgesVisible(2, std::uint32_t(n), mSamples.data(), false);
}

void QorStreamKymo::extrudeSamples(const KyGeCircArc3d& arc, bool caps)
{
  mSamples.clear();
  if (arc.getSamplePoints(circleDeviation(arc.center()), mSamples) != Kymo::eOk)
    return;
  const std::size_t n = mSamples.size();
  const KyGeVector3d up = arc.normal().normal() * mThickness;
  for (std::size_t i = 0; i < n; ++i)
    mSamples.push_back(mSamples[i] + up);
  // Caps are drawn in shaded mode alone: the base outline from the first n points, the top from
  // the n after them.
  if (caps && shadeMode() == kQorDrawShaded) {
    polyline3d(mSamples.data(), std::uint32_t(n), true, kQorPointsArea, nullptr);
    polyline3d(mSamples.data() + n, std::uint32_t(n), true, kQorPointsArea, nullptr);
  }
  meshAllEdgesVisible(2, std::uint32_t(n), mSamples.data(), false);
}

void QorStreamKymo::extrudeCircle(const KyGeCircArc3d& circle)
{
  extrudeSamples(circle, true);
}

void QorStreamKymo::extrudeArc(const KyGeCircArc3d& arc)
{
  extrudeSamples(arc, false);
}

// Draws a mesh with an explicit visible flag for each edge.
void QorStreamKymo::meshAllEdgesVisible(std::uint32_t rows, std::uint32_t columns,
                                        const KyGePoint3d* points, bool primitive)
{
  // Also covers callers whose sampling gave no points; without it columns - 1 would wrap.
  if (rows == 0 || columns == 0)
    return;
  // Edges along the rows plus edges along the columns: 2 rows of 5 points have 2 * 4 + 5 * 1 = 13.
  // The flags sit in a member because the edge data is given a pointer to them, which must hold
  // through the mesh call.
  mEdgeFlags.assign(std::size_t(rows) * (columns - 1) + std::size_t(columns) * (rows - 1), 1);
  KyGiEdgeData edges;
  edges.setVisibility(mEdgeFlags.data());
  primitive ? meshPrimitive(rows, columns, points, &edges, nullptr, nullptr)
            : mesh3d(rows, columns, points, &edges, nullptr, nullptr);
}

// Chooses between three ways of drawing. Width is tested before thickness because the wide drawing
// handles thickness itself, while the extrusion takes no account of width.
void QorStreamKymo::drawLightweightPolyline(const KyDbPolyline& polyline, std::uint32_t first,
                                            std::uint32_t count, bool primitive)
{
  const std::uint32_t segments = segmentCount(polyline);
  if (first == 0 && count == 0)
    count = segments;
  const std::uint32_t end = std::min(segments, first + count);
  for (std::uint32_t i = first; i < end; ++i) {
    double startWidth = 0.0, endWidth = 0.0;
    polyline.getWidthsAt(i, startWidth, endWidth);
    // One segment with a width at either end is enough to send the whole range to the wide
    // drawing, which also copes with segments of no width.
    if (startWidth > 0.0 || endWidth > 0.0) {
      drawWideLightweightPolyline(polyline, first, end - first, primitive);
      return;
    }
  }
  if (!qorIsNearZero(polyline.thickness())) {
    extrudeLightweightPolyline(polyline, primitive);
    return;
  }
  std::vector<std::unique_ptr<KyGeCurve3d>> pieces;
  qorExplodePolyline(polyline, pieces, true);
  for (const auto& piece : pieces) {
    if (piece->type() == KyGe::kCircArc3d)
      emitArc(static_cast<const KyGeCircArc3d&>(*piece), primitive);
    else if (piece->type() == KyGe::kLineSeg3d)
      emitLine(static_cast<const KyGeLineSeg3d&>(*piece).startPoint(),
               static_cast<const KyGeLineSeg3d&>(*piece).endPoint(), primitive);
  }
}

// Joins all pieces into one row of points in mRows, adds the same row raised by the thickness, and
// draws the two as a single mesh.
void QorStreamKymo::extrudeLightweightPolyline(const KyDbPolyline& polyline, bool primitive)
{
  std::vector<std::unique_ptr<KyGeCurve3d>> curves;
  qorExplodePolyline(polyline, curves, true);
  mRows.clear();
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const bool last = i + 1 == curves.size();
    if (curves[i]->type() == KyGe::kCircArc3d) {
      const auto& arc = static_cast<const KyGeCircArc3d&>(*curves[i]);
      sampleArc(
          arc,
          arcSteps(arc, qorCountCircleFacets(circleDeviation(arc.center()), arc.radius(), 128)),
          mRows);
      // The next piece starts where this arc ends and adds that point itself, so it is removed
      // here to avoid a mesh column of no width. Lines do the same by adding their start alone:
      // A-B followed by B-C gives A, B, C.
      if (!last)
        mRows.pop_back();
    } else if (const auto* line = dynamic_cast<const KyGeLineSeg3d*>(curves[i].get())) {
      mRows.push_back(line->startPoint());
      if (last)
        mRows.push_back(line->endPoint());
    }
  }
  const std::size_t n = mRows.size();
  const KyGeVector3d up = polyline.normal() * polyline.thickness();
  for (std::size_t i = 0; i < n; ++i)
    mRows.push_back(mRows[i] + up);
  meshAllEdgesVisible(2, std::uint32_t(n), mRows.data(), primitive);
}

// The corners must be given in order around the outline.
void QorStreamKymo::quad(const KyGePoint3d& a, const KyGePoint3d& b, const KyGePoint3d& c,
                         const KyGePoint3d& d, bool primitive)
{
  const KyGePoint3d corners[4] = {a, b, c, d};
  primitive ? polylinePrimitive(corners, 4, true, kQorPointsArea, nullptr)
            : polyline3d(corners, 4, true, kQorPointsArea, nullptr);
}

void QorStreamKymo::drawWideLightweightPolyline(const KyDbPolyline& polyline, std::uint32_t first,
                                                std::uint32_t count, bool primitive)
{
  KyGeVector3d view;
  viewDirection(view);
  // Fills when the view direction and the normal point to the same side; seen exactly edge-on the
  // product is 0 and nothing is pushed.
  const bool fill = view.dotProduct(polyline.normal()) > 0.0;
  if (fill)
    pushFillType(kKyGiFillAlways);
  // The segments are drawn in a method of their own, so its early returns can't skip the matching
  // popFillType.
  drawWideSegments(polyline, first, count, primitive);
  if (fill)
    popFillType();
}

// Each segment's band between its two side curves becomes quadrilaterals;
// a thickness adds their tops and the walls along the sides and ends.
void QorStreamKymo::drawWideSegments(const KyDbPolyline& polyline, std::uint32_t first,
                                     std::uint32_t count, bool primitive)
{
  QorGeSideCurves sidesA, sidesB;
  if (qorGetPolylineSideCurves(polyline, sidesA, sidesB, int(first), int(first + count)) !=
      Kymo::eOk)
    return;
  qorJoinPolylineSideCurves(polyline, sidesA, sidesB, int(first));
  const double thickness = polyline.thickness();
  const KyGeVector3d t = polyline.normal() * thickness;
  const bool thick = !qorIsNearZero(thickness);
  auto band = [&](const KyGePoint3d& a0, const KyGePoint3d& b0, const KyGePoint3d& b1,
                  const KyGePoint3d& a1) {
    quad(a0, b0, b1, a1, primitive);
    if (!thick)
      return;
    quad(a0 + t, b0 + t, b1 + t, a1 + t, primitive);
    quad(a0, a0 + t, a1 + t, a1, primitive);
    quad(b0, b0 + t, b1 + t, b1, primitive);
  };
  auto wall = [&](const KyGePoint3d& a, const KyGePoint3d& b) {
    if (thick && !a.isEqualTo(b))
      quad(a, b, b + t, a + t, primitive);
  };
  // A closed polyline drawn in full has no open ends and gets no end walls. Part of one, such as 2
  // of 4 segments, is treated as open and gets both.
  const bool closed = polyline.isClosed() && first == 0 && count == segmentCount(polyline);
  bool started = false;
  KyGePoint3d lastA, lastB;
  for (std::size_t i = 0; i < sidesA.size(); ++i) {
    const KyGeCurve3d* a = sidesA[i].get();
    const KyGeCurve3d* b = i < sidesB.size() ? sidesB[i].get() : nullptr;
    if (!a)
      continue;
    const KyGePoint3d a0 = startOf(*a), a1 = endOf(*a);
    // No second side curve means a segment without width, so both sides start at the same point.
    const KyGePoint3d b0 = b ? startOf(*b) : a0;
    // A joint's wall is as wide as the wider of the two bands meeting there.
    if (!started) {
      // For the joint walls below, a band ending 2 wide before one starting 5 wide gets the wall
      // of 5; equal widths use the new band's start.
      if (!closed)
        wall(a0, b0);
    } else if (lastA.distanceTo(lastB) > a0.distanceTo(b0)) {
      wall(lastA, lastB);
    } else {
      wall(a0, b0);
    }
    // A segment without width is drawn as its single curve, or with a thickness as one upright
    // wall along it.
    if (!b) {
      if (a->type() == KyGe::kCircArc3d && !thick) {
        emitArc(static_cast<const KyGeCircArc3d&>(*a), primitive);
      } else if (thick) {
        mSamples.clear();
        if (a->type() == KyGe::kCircArc3d) {
          const auto& arc = static_cast<const KyGeCircArc3d&>(*a);
          sampleArc(
              arc,
              arcSteps(arc, qorCountCircleFacets(circleDeviation(arc.center()), arc.radius(), 128)),
              mSamples);
        } else {
          mSamples = {a0, a1};
        }
        const std::size_t n = mSamples.size();
        for (std::size_t k = 0; k < n; ++k)
          mSamples.push_back(mSamples[k] + t);
        meshAllEdgesVisible(2, std::uint32_t(n), mSamples.data(), primitive);
      } else {
        const KyGePoint3d line[2] = {a0, a1};
        primitive ? polylinePrimitive(line, 2, false, kQorPointsPlain, nullptr)
                  : polyline3d(line, 2, false, kQorPointsPlain, nullptr);
      }
      // Equal points record a width of 0, so at the next joint the following band's start decides
      // the wall.
      lastA = lastB = a1;
      started = true;
      continue;
    }
    const KyGePoint3d b1 = endOf(*b);
    if (a->type() == KyGe::kCircArc3d && b->type() == KyGe::kCircArc3d) {
      const auto& arcA = static_cast<const KyGeCircArc3d&>(*a);
      const auto& arcB = static_cast<const KyGeCircArc3d&>(*b);
      const int facets = qorCountCircleFacets(circleDeviation(arcA.center()), arcA.radius(), 128);
      // Both sides need the same number of steps to be paired point by point, so the two counts
      // are averaged: 7 and 9 give 8. The facet count comes from side A for both.
      const int steps = (arcSteps(arcA, facets) + arcSteps(arcB, facets)) / 2;
      mSamples.clear();
      sampleArc(arcA, steps, mSamples);
      sampleArc(arcB, steps, mSamples);
      // Side A fills the first n entries and side B the next n. With 8 steps, n is 9, and band 0
      // joins points 0 and 1 of A with entries 9 and 10.
      const std::size_t n = std::size_t(steps) + 1;
      for (std::size_t k = 0; k + 1 < n; ++k)
        band(mSamples[k], mSamples[n + k], mSamples[n + k + 1], mSamples[k + 1]);
    } else {
      // Unless both sides are arcs, one quadrilateral between the four end points covers the
      // segment.
      band(a0, b0, b1, a1);
    }
    lastA = a1;
    lastB = b1;
    started = true;
  }
  // The far end gets its wall from the last band drawn; if no segment was drawn, lastA and lastB
  // hold nothing usable.
  if (started && !closed)
    wall(lastA, lastB);
}
