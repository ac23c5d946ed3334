// QorWallCutLineShape.cpp - the roof and floor lines of walls and curtain
// walls seen alike, and the elevation outline between them.
#include "QorWallCutLineShape.h"

#include <algorithm>
#include <cmath>

#include "KyGeLineSeg2d.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbWall.h"
#include "QorGeSegment2d.h"

namespace {

using Point = QorWallCutLine::Point;

/// Heights within this of each other, or of the default level, are one.
constexpr double kCutLineShapeTolerance = 1e-6;

// Gives walls and curtain walls one way to read and set their roof and floor lines, and turns
// those lines into points and a closed elevation ring and back. Points measure along from the
// start and height from the bottom, while a roof line made here stores its heights as offsets from
// the top. qorCutLineOutlineRing marks each segment with the line it came from,
// qorOutlineLinePoints relies on those markers to pick a line out of a ring again, and
// qorCutLineThroughPoints makes such points into a line.
bool sameShapePoint(const Point& a, const Point& b)
{
  return std::fabs(a.along - b.along) <= kCutLineShapeTolerance &&
         std::fabs(a.height - b.height) <= kCutLineShapeTolerance;
}

/// The line's points, the default line's for none or an empty one.
std::vector<Point> linePoints(const QorWallCutLine* line, bool roof, double baseHeight,
                              double length)
{
  // A line without vertices is treated like no line, so both give two level points. With base
  // height 3 and length 5 the roof gives (0, 3) and (5, 3), the floor (0, 0) and (5, 0).
  if (line && line->vertexCount() > 0)
    return line->evaluate(baseHeight, length);
  const double level = roof ? baseHeight : 0.0;
  return {{0.0, level}, {length, level}};
}

/// A line segment marked by the line it belongs to; none between equal points.
bool addMarkedSegment(QorGeRing& ring, const Point& from, const Point& to, int marker)
{
  const KyGePoint2d start(from.along, from.height), end(to.along, to.height);
  // Equal points count as success, not failure. Where a roof line comes down to meet the floor
  // line, that end has no height and needs no segment, and the ring still closes.
  if (start.isEqualTo(end))
    return true;
  auto segment = std::make_unique<QorGeCompSegment>(std::make_unique<KyGeLineSeg2d>(start, end));
  // The marker has to be set before the segment is handed over as a plain QorGeSegment2d.
  segment->setMarker(marker);
  std::unique_ptr<QorGeSegment2d> added = std::move(segment);
  return ring.addSegment(std::move(added)) == Kymo::eOk;
}

} // namespace

bool qorHasCutLines(const KyDbObject* object)
{
  return QorDbWall::cast(object) || QorDbCurtainWallLayout::cast(object);
}

// Both outputs are left untouched when the answer is false, so a caller must test it before using
// them.
bool qorCutLineElementSize(const KyDbObject* object, double& baseHeight, double& length)
{
  if (const auto* wall = QorDbWall::cast(object)) {
    baseHeight = wall->baseHeight();
    length = wall->length();
    return true;
  }
  if (const auto* curtain = QorDbCurtainWallLayout::cast(object)) {
    baseHeight = curtain->baseHeight();
    length = curtain->curtainWallImp()->length();
    return true;
  }
  return false;
}

const QorWallCutLine* qorElementCutLine(const KyDbObject* object, bool roof)
{
  if (const auto* wall = QorDbWall::cast(object))
    return roof ? wall->roofLine() : wall->floorLine();
  if (const auto* curtain = QorDbCurtainWallLayout::cast(object))
    return roof ? curtain->roofLine() : curtain->floorLine();
  return nullptr;
}

Kymo::ErrorStatus qorSetElementCutLine(KyDbObject* object, bool roof,
                                       std::unique_ptr<QorWallCutLine> line)
{
  if (auto* wall = QorDbWall::cast(object))
    return roof ? wall->setRoofLine(std::move(line)) : wall->setFloorLine(std::move(line));
  auto* curtain = QorDbCurtainWallLayout::cast(object);
  if (!curtain)
    return Kymo::eNotThatKindOfClass;
  const Kymo::ErrorStatus es =
      roof ? curtain->setRoofLine(std::move(line)) : curtain->setFloorLine(std::move(line));
  // The curtain wall is laid out again only once it has accepted the line; a refused line costs no
  // update. The wall branch above returns without such a step.
  if (es == Kymo::eOk)
    curtain->update();
  return es;
}

std::unique_ptr<QorWallCutLine> qorDefaultCutLine(bool roof)
{
  auto line =
      std::make_unique<QorWallCutLine>(roof ? QorWallCutLine::kRoof : QorWallCutLine::kFloor);
  const int vertical = roof ? QorWallCutLineVertex::kFromTop : QorWallCutLineVertex::kFromBottom;
  // Zero offsets from the start and the end, rather than fixed distances, let the line follow the
  // element when its length or height changes.
  line->addVertex({0.0, QorWallCutLineVertex::kFromStart, 0.0, vertical});
  line->addVertex({0.0, QorWallCutLineVertex::kFromEnd, 0.0, vertical});
  return line;
}

// Compares the points a line evaluates to, not its vertices, so a line given explicitly still
// counts as default if it lands on the default level. A third point makes it non-default, even one
// lying on the same straight.
bool qorIsDefaultCutLine(const QorWallCutLine* line, bool roof, double baseHeight, double length)
{
  const auto points = linePoints(line, roof, baseHeight, length);
  const auto plain = linePoints(nullptr, roof, baseHeight, length);
  return points.size() == 2 && sameShapePoint(points[0], plain[0]) &&
         sameShapePoint(points[1], plain[1]);
}

std::vector<Point> qorElementLinePoints(const KyDbObject* object, bool roof)
{
  double baseHeight = 0.0, length = 0.0;
  if (!qorCutLineElementSize(object, baseHeight, length))
    return {};
  return linePoints(qorElementCutLine(object, roof), roof, baseHeight, length);
}

std::unique_ptr<QorWallCutLine> qorCutLineThroughPoints(const std::vector<Point>& points, bool roof,
                                                        double baseHeight)
{
  auto line =
      std::make_unique<QorWallCutLine>(roof ? QorWallCutLine::kRoof : QorWallCutLine::kFloor);
  const int vertical = roof ? QorWallCutLineVertex::kFromTop : QorWallCutLineVertex::kFromBottom;
  // Roof heights become offsets from the base height: with base height 3, a peak at 4.5 is stored
  // as 1.5 from the top. Floor heights are stored as they are.
  const double level = roof ? baseHeight : 0.0;
  // One refused vertex drops the whole line, so a caller never gets a line with points left out.
  for (const Point& point : points)
    if (line->addVertex({point.along, QorWallCutLineVertex::kFromStart, point.height - level,
                         vertical}) != Kymo::eOk)
      return nullptr;
  return line;
}

std::unique_ptr<QorGeRing> qorCutLineOutlineRing(const KyDbObject* object)
{
  if (!qorHasCutLines(object))
    return nullptr;
  const auto floor = qorElementLinePoints(object, false);
  const auto roof = qorElementLinePoints(object, true);
  if (floor.empty() || roof.empty())
    return nullptr;
  auto ring = std::make_unique<QorGeRing>();
  // Once a segment fails, the tests below short-circuit and nothing more is added; the half-made
  // ring is then dropped.
  bool made = true;
  for (std::size_t i = 1; i < floor.size(); ++i)
    made = made && addMarkedSegment(*ring, floor[i - 1], floor[i], kQorCutLineFloorMarker);
  made = made && addMarkedSegment(*ring, floor.back(), roof.back(), kQorCutLineEndMarker);
  // The roof is walked backwards so that each segment starts where the last one ended. Two level
  // lines give four segments: floor, end, roof, start.
  for (std::size_t i = roof.size() - 1; i > 0; --i)
    made = made && addMarkedSegment(*ring, roof[i], roof[i - 1], kQorCutLineRoofMarker);
  made = made && addMarkedSegment(*ring, roof.front(), floor.front(), kQorCutLineEndMarker);
  // Three segments are the least that enclose an area, as when the roof meets the floor at one
  // end.
  if (!made || ring->numSegments() < 3 || !ring->isClosed())
    return nullptr;
  return ring;
}

std::vector<Point> qorOutlineLinePoints(const QorGeRing& ring, bool roof)
{
  const int marker = roof ? kQorCutLineRoofMarker : kQorCutLineFloorMarker;
  const int count = ring.numSegments();
  // Adding the count before the remainder makes index -1 mean the last segment: with four
  // segments, (-1 + 4) % 4 is 3. A segment that carries no marker reads as -1, which matches
  // neither line.
  const auto markerAt = [&](int index) {
    const auto* segment = QorGeCompSegment::cast(ring.segmentAt((index + count) % count));
    return segment ? segment->marker() : -1;
  };
  // The line starts at the first of its segments that follows another one's.
  int first = -1;
  // A ring may begin in the middle of a line. With markers 200, 0, 100, 0, 200 the floor starts at
  // segment 4 and runs on into segment 0.
  for (int i = 0; i < count && first < 0; ++i)
    if (markerAt(i) == marker && markerAt(i - 1) != marker)
      first = i;
  std::vector<Point> points;
  if (first < 0)
    return points;
  // The bound on k stops the walk after one full turn of the ring.
  for (int k = 0; k < count && markerAt(first + k) == marker; ++k) {
    const QorGeSegment2d* segment = ring.segmentAt((first + k) % count);
    // Only the first segment gives its start point; after that each adds its end, so shared
    // corners appear once and two segments give three points.
    if (points.empty())
      points.push_back({segment->startPoint().x, segment->startPoint().y});
    points.push_back({segment->endPoint().x, segment->endPoint().y});
  }
  // The ring runs back along the roof line.
  if (roof)
    std::reverse(points.begin(), points.end());
  return points;
}
