// QorWallBody.cpp - the solids of a wall's components, its elevation
// outline, the bodies of interfering objects and sections at a height.
#include "QorWallBody.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "FormixValues.h"
#include "KyDbEntity.h"
#include "KyGeCircArc2d.h"
#include "KyGeContext.h"
#include "KyGeLineSeg2d.h"
#include "QorDbEntity.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorImpBody.h"
#include "QorStreamCollectBodies.h"
#include "QorWallOpenings.h"
#include "QorWallPlan.h"
#include "QorWallPlanCache.h"

double QorWallBodies::volume() const
{
  double sum = 0.0;
  for (const QorWallBodyPiece& piece : pieces)
    sum += piece.body.isNull() ? 0.0 : piece.body.volume();
  return sum;
}

namespace {

/// The highest or lowest height of a line's points; `fallback` without a line.
double wallLineExtreme(const QorWallCutLine* line, const QorDbWall& wall, bool highest,
                       double fallback)
{
  if (!line || line->vertexCount() == 0)
    return fallback;
  const auto points = line->evaluate(wall.baseHeight(), wall.length());
  const auto byHeight = [](const QorWallCutLine::Point& a, const QorWallCutLine::Point& b) {
    return a.height < b.height;
  };
  return highest ? std::max_element(points.begin(), points.end(), byHeight)->height
                 : std::min_element(points.begin(), points.end(), byHeight)->height;
}

/// A line's points in order along the wall, held level out to `reach` past
/// both ends; the level line at `level` without one. Points at one distance
/// keep their order, so a step stays a step.
std::vector<QorWallCutLine::Point> wallLineAcross(const QorWallCutLine* line, const QorDbWall& wall,
                                                  double level, double reach)
{
  std::vector<QorWallCutLine::Point> points;
  if (line)
    points = line->evaluate(wall.baseHeight(), wall.length());
  std::stable_sort(points.begin(), points.end(),
                   [](const auto& a, const auto& b) { return a.along < b.along; });
  if (points.empty())
    points = {{0.0, level}};
  const double first = std::min(points.front().along, 0.0) - reach;
  const double last = std::max(points.back().along, wall.length()) + reach;
  points.insert(points.begin(), {first, points.front().height});
  points.push_back({last, points.back().height});
  return points;
}

/// The modeller's matrix of a host matrix.
Formix::Transf3d wallFormixMatrix(const KyGeMatrix3d& m)
{
  Formix::Transf3d::Matrix rows{};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      rows[r][c] = m(r, c);
  return Formix::Transf3d(rows);
}

/// The elevation outline swept across the wall, well beyond both faces, in
/// world coordinates: what a component keeps of its prism.
Formix::Body wallElevationCutter(const QorDbWall& wall,
                                 const std::vector<QorWallCutLine::Point>& outline, double across)
{
  std::vector<Formix::Point3d> points;
  points.reserve(outline.size());
  for (const QorWallCutLine::Point& p : outline)
    points.emplace_back(p.along, -across, p.height);
  Formix::Body cutter =
      Formix::Body::extrusion(points.data(), nullptr, static_cast<int>(points.size()),
                              Formix::Vector3d(0, 1, 0), Formix::Vector3d(0, 2.0 * across, 0));
  cutter.transform(wallFormixMatrix(wall.baselineGeometry().coordinateSystem()));
  return cutter;
}

/// The band's region standing between the two heights above the baseline.
Formix::Body wallPrism(const QorGeProfile& region, double baseZ, double bottom, double top)
{
  Formix::Body prism;
  if (region.extrude(prism, KyGeVector3d(0, 0, top - bottom), -1.0, 0) != Kymo::eOk)
    return Formix::Body();
  prism.translate(Formix::Vector3d(0, 0, baseZ + bottom));
  return prism;
}

/// The bodies united pairwise, so that n bodies of f faces in all cost
/// O(f log f) rather than a body growing with each one.
Formix::Body wallUnitePairwise(const std::vector<Formix::Body>& given)
{
  std::vector<Formix::Body> bodies;
  for (const Formix::Body& body : given)
    if (!body.isNull())
      bodies.push_back(body);
  if (bodies.empty())
    return Formix::Body();
  while (bodies.size() > 1) {
    std::vector<Formix::Body> next;
    next.reserve((bodies.size() + 1) / 2);
    for (std::size_t i = 0; i + 1 < bodies.size(); i += 2)
      next.push_back(std::move(bodies[i] += bodies[i + 1]));
    if (bodies.size() % 2 == 1)
      next.push_back(std::move(bodies.back()));
    bodies = std::move(next);
  }
  return std::move(bodies.front());
}

} // namespace

QorWallInterferenceBodies QorWallInterferenceBodies::of(const QorDbWall& wall)
{
  QorWallInterferenceBodies bodies;
  const auto& records = wall.interferences();
  for (int i = 0; i < records.count(); ++i) {
    const QorWallInterference& record = *records.at(i);
    // A wall never shapes another's solid: two walls naming each other would
    // each need the other's solid first.
    if (record.kind == QorWallInterference::kIgnore ||
        KyDbOpenGuard<QorDbWall>(record.objectId, KyDbOpenMode::eForRead))
      continue;
    (record.kind == QorWallInterference::kAdditive ? bodies.added : bodies.cut)
        .push_back(qorInterferenceBody(record.objectId));
  }
  qorWallOpeningCutters(wall, bodies.cut);
  return bodies;
}

QorWallLevels QorWallLevels::of(const QorDbWall& wall)
{
  QorWallLevels levels;
  levels.baseHeight = wall.baseHeight();
  levels.top = wallLineExtreme(wall.roofLine(), wall, true, wall.baseHeight());
  levels.bottom = wallLineExtreme(wall.floorLine(), wall, false, 0.0);
  return levels;
}

double QorWallLevels::at(const QorWallModifierElevation& elevation) const
{
  switch (elevation.reference()) {
  case QorWallModifierElevation::kBaseHeight:
    return baseHeight + elevation.offset();
  case QorWallModifierElevation::kWallTop:
    return top + elevation.offset();
  case QorWallModifierElevation::kWallBottom:
    return bottom + elevation.offset();
  default:
    return elevation.offset();
  }
}

std::vector<QorWallCutLine::Point> qorWallElevationOutline(const QorDbWall& wall, double reach)
{
  const QorWallCutLine* roof = wall.roofLine();
  const QorWallCutLine* floor = wall.floorLine();
  if ((!roof || roof->vertexCount() == 0) && (!floor || floor->vertexCount() == 0))
    return {};
  std::vector<QorWallCutLine::Point> outline = wallLineAcross(floor, wall, 0.0, reach);
  const auto top = wallLineAcross(roof, wall, wall.baseHeight(), reach);
  outline.insert(outline.end(), top.rbegin(), top.rend());
  return outline;
}

Formix::Body qorInterferenceBody(KyDbObjectId objectId)
{
  KyDbOpenGuard<KyDbEntity> entity(objectId, KyDbOpenMode::eForRead);
  if (!entity)
    return Formix::Body();
  Formix::Body body;
  try {
    if (const auto* own = QorDbEntity::cast(entity.get());
        own && own->getBody(body) == Kymo::eOk && !body.isNull())
      return body;
    QorStreamCollectBodies stream(entity->database());
    stream.drawEntity(entity.get(), true);
    stream.getBody(body, false);
  } catch (...) {
    // The modeller throws what it refuses: such an object changes no wall.
    return Formix::Body();
  }
  return body;
}

std::pair<double, double> qorWallBandHeights(const QorDbWallStyle* style, int component,
                                             const QorWallLevels& levels)
{
  double bottom = levels.bottom, top = levels.top;
  if (const QorWallStyleComp* held = style ? style->componentAt(component) : nullptr) {
    bottom = std::max(bottom, levels.at(held->bottomElevation()));
    top = std::min(top, levels.at(held->topElevation()));
  }
  return {bottom, top};
}

bool qorWallBandReaches(const QorDbWallStyle* style, int component, const QorWallLevels& levels,
                        double height)
{
  const auto [bottom, top] = qorWallBandHeights(style, component, levels);
  return bottom <= height && height < top;
}

bool qorWallBodyIsShaped(const QorDbWall& wall)
{
  const auto& records = wall.interferences();
  for (int i = 0; i < records.count(); ++i)
    if (records.at(i)->kind != QorWallInterference::kIgnore)
      return true;
  const auto& modifiers = wall.bodyModifiers();
  for (int i = 0; i < modifiers.count(); ++i)
    if (modifiers.at(i)->solid.body())
      return true;
  return !qorWallElevationOutline(wall, 0.0).empty();
}

namespace {

/// The component's prism between its heights; null when it has none.
Formix::Body wallComponentPrism(const QorDbWall& wall, const QorDbWallStyle* style,
                                const QorWallPlanCell& cell, const QorWallLevels& levels)
{
  const auto [bottom, top] = qorWallBandHeights(style, cell.component, levels);
  if (!cell.region || !(top - bottom > KyGeContext::gTol.equalPoint()))
    return Formix::Body();
  return wallPrism(*cell.region, wall.startPoint().z, bottom, top);
}

/// Objects a straight wall is cut by at most in one go, about: the
/// modeller's cost for one cut grows faster than the objects in it, so a
/// long wall with many is parted between them, each part cut by its own,
/// and the parts glued again.
constexpr std::size_t kCutsPerPart = 32;

/// Where a straight wall is parted for cutting, by distance along it: after
/// every kCutsPerPart objects or so, in the middle of the next gap between
/// them (in order along the wall), within the wall's length. The spans are
/// the objects' extents along the wall.
std::vector<double> wallPartings(std::vector<std::pair<double, double>> spans, double length)
{
  std::sort(spans.begin(), spans.end());
  std::vector<double> partings;
  double reached = -std::numeric_limits<double>::infinity();
  std::size_t inPart = 0;
  const double margin = 10.0 * KyGeContext::gTol.equalPoint();
  for (const auto& [from, to] : spans) {
    if (inPart >= kCutsPerPart && from - reached > 2.0 * margin) {
      const double at = (reached + from) / 2.0;
      if (at > 0.0 && at < length) {
        partings.push_back(at);
        inPart = 0;
      }
    }
    reached = std::max(reached, to);
    ++inPart;
  }
  return partings;
}

/// The body's extent along the wall's line: that of its box's corners.
std::pair<double, double> wallSpanAlong(const Formix::Body& body, const KyGePoint3d& start,
                                        const KyGeVector3d& direction)
{
  const Formix::Interval3d box = body.interval();
  double from = std::numeric_limits<double>::infinity(), to = -from;
  for (int k = 0; k < 8; ++k) {
    const KyGePoint3d corner(k & 1 ? box.upper.x : box.lower.x, k & 2 ? box.upper.y : box.lower.y,
                             k & 4 ? box.upper.z : box.lower.z);
    const double along = (corner - start).dotProduct(direction);
    from = std::min(from, along);
    to = std::max(to, along);
  }
  return {from, to};
}

/// The space between two distances along the wall, well beyond it every
/// other way, in world coordinates.
Formix::Body wallStretch(const QorDbWall& wall, double from, double to, double far)
{
  const Formix::Point3d points[] = {
      {from, -far, -far}, {to, -far, -far}, {to, far, -far}, {from, far, -far}};
  Formix::Body stretch = Formix::Body::extrusion(points, nullptr, 4, Formix::Vector3d(0, 0, 1),
                                                 Formix::Vector3d(0, 0, 2.0 * far));
  stretch.transform(wallFormixMatrix(wall.baselineGeometry().coordinateSystem()));
  return stretch;
}

/// Cuts the pieces of a straight wall by the objects part by part between
/// the partings, and glues each piece's parts again.
void cutWallInParts(const QorDbWall& wall, const std::vector<Formix::Body>& objects,
                    const std::vector<double>& partings, double far,
                    std::vector<QorWallBodyPiece>& pieces)
{
  const KyGePoint3d start = wall.startPoint();
  const KyGeVector3d direction = (wall.endPoint() - start).normal();
  std::vector<std::vector<Formix::Body>> cuts(partings.size() + 1);
  for (const Formix::Body& object : objects)
    if (!object.isNull()) {
      const double from = wallSpanAlong(object, start, direction).first;
      cuts[std::size_t(std::upper_bound(partings.begin(), partings.end(), from) - partings.begin())]
          .push_back(object);
    }
  for (QorWallBodyPiece& piece : pieces) {
    std::vector<Formix::Body> parts;
    for (std::size_t k = 0; k < cuts.size(); ++k) {
      const double from = k == 0 ? -far : partings[k - 1];
      const double to = k == partings.size() ? far : partings[k];
      Formix::Body part = piece.body * wallStretch(wall, from, to, far);
      part -= wallUnitePairwise(cuts[k]);
      parts.push_back(std::move(part));
    }
    piece.body = Formix::Body::glue(parts);
  }
}

/// The partings of a straight wall cut by the objects; none for an arc wall.
std::vector<double> wallPartingsFor(const QorDbWall& wall, const std::vector<Formix::Body>& objects)
{
  if (objects.size() <= kCutsPerPart || wall.baselineGeometry().isArc())
    return {};
  const KyGePoint3d start = wall.startPoint();
  const KyGeVector3d direction = (wall.endPoint() - start).normal();
  std::vector<std::pair<double, double>> spans;
  for (const Formix::Body& object : objects)
    if (!object.isNull())
      spans.push_back(wallSpanAlong(object, start, direction));
  return wallPartings(std::move(spans), wall.length());
}

/// The line's height at the distance along the wall, between its points.
double wallLineHeightAt(const std::vector<QorWallCutLine::Point>& line, double along)
{
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const QorWallCutLine::Point& a = line[i];
    const QorWallCutLine::Point& b = line[i + 1];
    if (along >= a.along && along <= b.along && b.along > a.along)
      return a.height + (b.height - a.height) * (along - a.along) / (b.along - a.along);
  }
  return line.back().height;
}

/// A wedge from the arc's centre out past the wall between two distances
/// along it, standing between two heights; null when it has none.
Formix::Body wallArcWedge(const QorWallBaseline& base, double from, double to, double bottom,
                          double top, double far)
{
  if (!(top - bottom > KyGeContext::gTol.equalPoint()))
    return Formix::Body();
  const KyGePoint3d& centre = base.centre();
  const auto outward = [&](double along) {
    const KyGeVector3d radial = base.pointOnCircle(along) - centre;
    const KyGePoint3d p = centre + radial * (far / radial.length());
    return Formix::Point3d(p.x, p.y, centre.z + bottom);
  };
  const Formix::Point3d points[] = {Formix::Point3d(centre.x, centre.y, centre.z + bottom),
                                    outward(from), outward(to)};
  return Formix::Body::extrusion(points, nullptr, 3, Formix::Vector3d(0, 0, 1),
                                 Formix::Vector3d(0, 0, top - bottom));
}

/// An arc wall's outline: wedges from its centre between the lines' points,
/// a sloped piece in steps of at most 5 degrees at its middle height (as the
/// arc itself is faceted), and a wedge past either end holding the end's heights.
Formix::Body wallArcCutter(const QorDbWall& wall, double reach)
{
  const QorWallBaseline base = wall.baselineGeometry();
  const auto floor = wallLineAcross(wall.floorLine(), wall, 0.0, reach);
  const auto roof = wallLineAcross(wall.roofLine(), wall, wall.baseHeight(), reach);
  const double length = base.length(), radius = base.radius();
  std::vector<double> breaks{0.0, length};
  for (const auto* line : {&floor, &roof})
    for (const QorWallCutLine::Point& p : *line)
      if (p.along > 0.0 && p.along < length)
        breaks.push_back(p.along);
  std::sort(breaks.begin(), breaks.end());
  const double step = radius * std::numbers::pi / 36.0;
  const double past =
      radius * std::min(std::numbers::pi / 4.0, (2.0 * std::numbers::pi - length / radius) / 2.0);
  const double far = 2.0 * (radius + wall.width()) + reach;
  std::vector<Formix::Body> wedges;
  const auto add = [&](double from, double to) {
    const double middle = (from + to) / 2.0;
    wedges.push_back(wallArcWedge(base, from, to, wallLineHeightAt(floor, middle),
                                  wallLineHeightAt(roof, middle), far));
  };
  add(-past, 0.0);
  for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
    const double from = breaks[i], to = breaks[i + 1];
    // Just inside the piece: a step at its end belongs to the next one.
    const double inset = (to - from) * 1e-6;
    const auto sloped = [&](const auto& line) {
      return wallLineHeightAt(line, from + inset) != wallLineHeightAt(line, to - inset);
    };
    const int pieces = sloped(floor) || sloped(roof) ? int(std::ceil((to - from) / step))
                                                     : int(std::ceil((to - from) / (9.0 * step)));
    for (int k = 0; k < pieces; ++k)
      add(from + (to - from) * k / pieces, from + (to - from) * (k + 1) / pieces);
  }
  add(length, length + past);
  return wallUnitePairwise(wedges);
}

/// Cuts every piece to the outline and by what the objects cut, and adds what they add.
void shapeWallPieces(const QorDbWall& wall, const QorWallInterferenceBodies& given,
                     std::vector<QorWallBodyPiece>& pieces)
{
  const Formix::Body added = wallUnitePairwise(given.added);
  const double reach = 10.0 * (wall.length() + wall.width()) + 10000.0;
  const auto outline = qorWallElevationOutline(wall, reach);
  if (!outline.empty()) {
    const Formix::Body cutter = wall.baselineGeometry().isArc()
                                    ? wallArcCutter(wall, reach)
                                    : wallElevationCutter(wall, outline, reach);
    for (QorWallBodyPiece& piece : pieces)
      piece.body *= cutter;
  }
  if (const std::vector<double> partings = wallPartingsFor(wall, given.cut); !partings.empty())
    cutWallInParts(wall, given.cut, partings, reach, pieces);
  else if (const Formix::Body cut = wallUnitePairwise(given.cut); !cut.isNull())
    for (QorWallBodyPiece& piece : pieces)
      piece.body -= cut;
  if (!added.isNull())
    pieces.push_back({QorWallBodyPiece::kAdded, added});
  std::erase_if(pieces, [](const QorWallBodyPiece& piece) { return piece.body.isNull(); });
  // A face the cuts split shows as one face again, without lines across it.
  for (QorWallBodyPiece& piece : pieces)
    piece.body.mergeCoplanarEntities();
}

/// The modifier's solid on the pieces of its component: joined, cut or put
/// in the place of the first (the others then hold nothing).
void applyWallBodyModifier(const QorWallBodyModifier& modifier, const Formix::Body& solid,
                           int component, std::vector<QorWallBodyPiece>& pieces)
{
  bool placed = false;
  for (QorWallBodyPiece& piece : pieces) {
    if (piece.component != component)
      continue;
    if (modifier.operation == QorWallBodyModifier::kAdditive)
      piece.body += solid;
    else if (modifier.operation == QorWallBodyModifier::kSubtractive)
      piece.body -= solid;
    else
      piece.body = placed ? Formix::Body() : solid;
    placed = true;
  }
  // A component with no piece of its own (none between its heights) still
  // takes what joins it or stands in its place.
  if (!placed && modifier.operation != QorWallBodyModifier::kSubtractive)
    pieces.push_back({component, solid});
}

/// The solids of the wall's body modifiers, carried into the world, on their
/// components' pieces; a solid joined to the wall is a piece of its own.
/// Modifiers of components the style lacks change nothing.
void applyWallBodyModifiers(const QorDbWall& wall, const QorDbWallStyle* style,
                            std::vector<QorWallBodyPiece>& pieces)
{
  const auto& modifiers = wall.bodyModifiers();
  if (modifiers.count() == 0)
    return;
  KyGeMatrix3d ecs;
  wall.getEcs(ecs);
  const Formix::Transf3d toWorld = qorToTransf3d(ecs);
  for (int i = 0; i < modifiers.count(); ++i) {
    const QorWallBodyModifier& modifier = *modifiers.at(i);
    if (!modifier.solid.body())
      continue;
    Formix::Body solid = *modifier.solid.body();
    solid.transform(toWorld);
    int component = -1;
    if (modifier.operation == QorWallBodyModifier::kAdditiveWall)
      pieces.push_back({QorWallBodyPiece::kAdded, std::move(solid)});
    else if (style &&
             style->findComponentById(std::uint16_t(modifier.componentId), component) == Kymo::eOk)
      applyWallBodyModifier(modifier, solid, component, pieces);
  }
  std::erase_if(pieces, [](const QorWallBodyPiece& piece) { return piece.body.isNull(); });
}

} // namespace

std::shared_ptr<const QorWallBodies> qorMakeWallBodies(const QorDbWall& wall,
                                                       const QorDbWallStyle* style,
                                                       const std::vector<QorWallPlanCell>& cells)
{
  return qorMakeWallBodies(wall, style, cells, QorWallInterferenceBodies::of(wall));
}

std::shared_ptr<const QorWallBodies> qorMakeWallBodies(const QorDbWall& wall,
                                                       const QorDbWallStyle* style,
                                                       const std::vector<QorWallPlanCell>& cells,
                                                       const QorWallInterferenceBodies& objects)
{
  auto bodies = std::make_shared<QorWallBodies>();
  const QorWallLevels levels = QorWallLevels::of(wall);
  try {
    for (const QorWallPlanCell& cell : cells)
      if (Formix::Body prism = wallComponentPrism(wall, style, cell, levels); !prism.isNull())
        bodies->pieces.push_back({cell.component, std::move(prism)});
    applyWallBodyModifiers(wall, style, bodies->pieces);
    if (!objects.added.empty() || !objects.cut.empty() ||
        !qorWallElevationOutline(wall, 0.0).empty())
      shapeWallPieces(wall, objects, bodies->pieces);
  } catch (...) {
    // Geometry the modeller refuses leaves the wall without a body rather
    // than with half of one; it still draws in plan, lists and files.
    bodies->pieces.clear();
  }
  return bodies;
}

std::unique_ptr<QorGeProfile> qorWallSection(const QorWallBodies& bodies, const QorDbWall& wall,
                                             double height, int component)
{
  const double z = wall.startPoint().z + height;
  QorStreamSlice slice(wall.database(), KyGePoint3d(0, 0, z), KyGeVector3d::kXAxis,
                       KyGeVector3d::kYAxis);
  std::unique_ptr<QorGeProfile> section;
  for (const QorWallBodyPiece& piece : bodies.pieces) {
    if (component != QorWallBodies::kAllPieces && piece.component != component)
      continue;
    std::unique_ptr<QorGeProfile> cut = slice.sliceBody(piece.body);
    if (!cut || cut->numRings() == 0)
      continue;
    section = section ? section->unionWith(*cut, KyGeContext::gTol) : std::move(cut);
  }
  // Faces the modeller split show as one segment each along the wall's faces.
  if (section)
    section->mergeSegments();
  return section;
}

Kymo::ErrorStatus QorDbWall::getPlanProfile(double cutHeight, QorGeProfile& profile) const
{
  if (!std::isfinite(cutHeight))
    return Kymo::eInvalidInput;
  // The answer is the wall's section alone, whatever the profile held.
  if (const Kymo::ErrorStatus es = profile.deleteRings(); es != Kymo::eOk)
    return es;
  if (std::unique_ptr<QorGeProfile> section =
          qorWallSection(*qorWallBodies(*this), *this, cutHeight))
    return profile.takeRings(*section);
  return Kymo::eOk;
}

namespace {

/// A wall's component faces in its own coordinate system: the lines y =
/// offset, or along an arc the circles about its centre.
class QorWallFaces {
public:
  explicit QorWallFaces(const QorDbWall& wall)
  {
    QorDbWallStyle* style = wall.openStyle();
    for (const QorWallBand& band : qorWallBands(wall, style))
      mOffsets.insert(mOffsets.end(), {band.left, band.right});
    wall.closeStyle(style);
    std::sort(mOffsets.begin(), mOffsets.end());
    mOffsets.erase(std::unique(mOffsets.begin(), mOffsets.end()), mOffsets.end());
    const QorWallBaseline base = wall.baselineGeometry();
    mArc = base.isArc();
    if (mArc) {
      KyGeMatrix3d inverse;
      wall.getInverseEcs(inverse);
      KyGePoint3d centre = base.centre();
      centre.transformBy(inverse);
      mCentre = KyGePoint2d(centre.x, centre.y);
      mRadius = base.radius();
      mTurn = base.turn();
    }
    // The section comes back through world coordinates, so its rounding
    // grows with how far from the origin the wall stands.
    const KyGePoint3d& start = base.start();
    const double size = std::abs(start.x) + std::abs(start.y) + std::abs(start.z) + base.length() +
                        wall.width() + mRadius;
    mReach = std::max(KyGeContext::gTol.equalPoint(), 1e-9 * size);
  }

  double radiusOf(int face) const { return mRadius - mTurn * mOffsets[std::size_t(face)]; }

  /// The face the point lies on within the modeller's rounding; -1 for none.
  int faceOf(const KyGePoint2d& point) const
  {
    for (std::size_t i = 0; i < mOffsets.size(); ++i)
      if (std::abs(across(point, int(i))) <= mReach)
        return int(i);
    return -1;
  }
  /// The point on the face when it lies on one, else the point itself.
  KyGePoint2d snapped(const KyGePoint2d& point) const
  {
    const int face = faceOf(point);
    if (face < 0)
      return point;
    return projected(point, face);
  }
  /// The point moved across onto the face.
  KyGePoint2d projected(const KyGePoint2d& point, int face) const
  {
    if (!mArc)
      return KyGePoint2d(point.x, mOffsets[std::size_t(face)]);
    const KyGeVector2d radial = point - mCentre;
    return mCentre + radial * (radiusOf(face) / radial.length());
  }
  /// Whether the segment runs along a face: its ends and middle lie on one.
  bool isAlongAFace(const QorGeSegment2d& segment) const
  {
    const int face = faceOf(segment.startPoint());
    return face >= 0 && faceOf(segment.endPoint()) == face && faceOf(segment.midPoint()) == face;
  }

private:
  /// The signed distance of the point from the face.
  double across(const KyGePoint2d& point, int face) const
  {
    if (!mArc)
      return point.y - mOffsets[std::size_t(face)];
    return (point - mCentre).length() - radiusOf(face);
  }

  std::vector<double> mOffsets;
  bool mArc = false;
  KyGePoint2d mCentre;
  double mRadius = 0.0;
  int mTurn = 1;
  double mReach = 0.0;
};

/// Puts every point of the ring near a face on it.
void wallPutOnFaces(QorGeRing& ring, const QorWallFaces& faces)
{
  for (int i = 0; i < ring.numSegments(); ++i) {
    QorGeSegment2d& segment = *ring.segmentAt(i);
    const KyGePoint2d start = faces.snapped(segment.startPoint());
    const KyGePoint2d end = faces.snapped(segment.endPoint());
    if (segment.isLine())
      segment.setCurve(std::make_unique<KyGeLineSeg2d>(start, end));
    else
      segment.setCurve(
          std::make_unique<KyGeCircArc2d>(start, faces.snapped(segment.midPoint()), end));
  }
}

} // namespace

Kymo::ErrorStatus QorDbWall::getPlanProfile(double cutHeight, bool hideOffFaces, bool onFaces,
                                            QorGeProfile& profile) const
{
  QorGeProfile section;
  if (const Kymo::ErrorStatus es = getPlanProfile(cutHeight, section); es != Kymo::eOk)
    return es;
  KyGeMatrix3d inverse;
  getInverseEcs(inverse);
  section.transformBy(inverse);
  const QorWallFaces faces(*this);
  for (int i = 0; i < section.numRings(); ++i) {
    QorGeRing& ring = *section.ringAt(i);
    if (onFaces)
      wallPutOnFaces(ring, faces);
    if (hideOffFaces)
      for (int j = 0; j < ring.numSegments(); ++j)
        ring.segmentAt(j)->setVisible(faces.isAlongAFace(*ring.segmentAt(j)));
  }
  if (const Kymo::ErrorStatus es = profile.deleteRings(); es != Kymo::eOk)
    return es;
  return profile.takeRings(section);
}
