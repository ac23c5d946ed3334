// KyGiAnnotationDraw.cpp - dimensions drawn from their points and style, leaders
// from their vertices.
#include "KyGiAnnotationDraw.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbDimension.h"
#include "KyDbLeader.h"
#include "KyDbLine.h"
#include "KyDbMLeader.h"
#include "KyDbOcs.h"
#include "KyDbSolid.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyGiDrawable.h"
#include "KyGiGeometry.h"
#include "KyGiRecorder.h"
#include "KyGiStrokeFont.h"

namespace {

/// The parts of a dimension that take a colour of their own.
enum Part { kDimensionLine, kExtensionLine, kText };

/// The sizes a dimension style gives, times its overall scale, and the
/// colours of its parts.
struct Sizes {
  double arrow = 0.18, text = 0.18, offset = 0.0625, extension = 0.18, gap = 0.09;
  int decimals = 4;
  /// The style's colour of each part; unset for one by block, which draws
  /// in the colour the dimension itself draws in.
  std::optional<KyCmEntityColor> colors[3];
  KyCmEntityColor own; // the dimension's
};

/// What follows draws in the part's colour.
void partColor(Part part, const Sizes& sizes, KyGiWorldDraw& wd)
{
  wd.subEntityTraits().setTrueColor(sizes.colors[part].value_or(sizes.own));
}

/// A positive scale of the dimension's own replaces the style's; without a
/// style the default sizes take it.
Sizes sizesOf(KyDbObjectId style, std::optional<double> ownScale = {})
{
  Sizes sizes;
  double scale = 1.0;
  if (KyDbOpenGuard<KyDbDimStyleTableRecord> record(style, KyDbOpenMode::eForRead); record) {
    sizes = {record->dimasz(), record->dimtxt(), record->dimexo(),
             record->dimexe(), record->dimgap(), record->dimdec()};
    const KyCmColor* colors[] = {&record->dimclrd(), &record->dimclre(), &record->dimclrt()};
    for (int part = kDimensionLine; part <= kText; ++part)
      if (!colors[part]->isByBlock())
        sizes.colors[part] = colors[part]->entityColor();
    scale = record->dimscale() > 0.0 ? record->dimscale() : 1.0;
  }
  if (ownScale && *ownScale > 0.0)
    scale = *ownScale;
  for (double* size : {&sizes.arrow, &sizes.text, &sizes.offset, &sizes.extension, &sizes.gap})
    *size *= scale;
  return sizes;
}

/// A closed filled arrowhead with its tip at `tip`, its body lying towards `back`.
void arrowhead(const KyGePoint3d& tip, const KyGeVector3d& back, const KyGeVector3d& normal,
               double size, KyGiWorldDraw& wd)
{
  if (size <= 0.0 || back.isZeroLength())
    return;
  const KyGeVector3d along = back.normal() * size;
  const KyGeVector3d side = normal.crossProduct(back).normal() * (size / 6.0);
  const KyGePoint3d corners[3] = {tip, tip + along + side, tip + along - side};
  KyGiSubEntityTraits& traits = wd.subEntityTraits();
  const KyGiFillType fill = traits.fillType();
  traits.setFillType(kKyGiFillAlways);
  wd.geometry().polygon(3, corners);
  traits.setFillType(fill);
}

void segment(const KyGePoint3d& from, const KyGePoint3d& to, KyGiWorldDraw& wd)
{
  const KyGePoint3d points[2] = {from, to};
  wd.geometry().polyline(2, points);
}

/// The dimension's own text, "<>" standing for the measurement; the
/// measurement where it has none.
std::string labelOf(const KyDbDimension& dimension, const std::string& measured)
{
  std::string label = dimension.dimensionText();
  if (label.empty())
    return measured;
  if (const std::size_t at = label.find("<>"); at != std::string::npos)
    label.replace(at, 2, measured);
  return label;
}

std::string fixed(double value, int decimals, const char* unit = "")
{
  char text[64];
  std::snprintf(text, sizeof text, "%.*f%s", decimals, value, unit);
  return text;
}

/// A length as its text shows it: the measurement times the dimension's
/// measurement scale, to its own decimal places where it sets them.
std::string lengthText(const KyDbDimension& dimension, const Sizes& sizes)
{
  double value = 0.0;
  dimension.measurement(value);
  return fixed(value * dimension.measurementScale(),
               dimension.dimdecOverride().value_or(sizes.decimals));
}

/// Text centred on `at` along `direction`, turned to read from the left,
/// standing `lift` above it.
void centredText(const KyGePoint3d& at, KyGeVector3d direction, const KyGeVector3d& normal,
                 const Sizes& sizes, const std::string& text, KyGiWorldDraw& wd)
{
  if (direction.isZeroLength() || sizes.text <= 0.0)
    return;
  direction = direction.normal();
  if (direction.x < -1e-9 || (std::abs(direction.x) <= 1e-9 && direction.y < 0.0))
    direction = -direction;
  const KyGeVector3d up = normal.crossProduct(direction).normal();
  const KyGePoint3d start =
      at + up * sizes.gap - direction * (kygiStrokeTextWidth(text) * sizes.text / 2.0);
  wd.geometry().text(start, normal, direction, sizes.text, 1.0, 0.0, text.c_str());
}

/// A length along `direction`: extension lines from near the measured points
/// to just past the dimension line through the line point, arrows inside.
void drawLinear(const KyDbAlignedDimension& dimension, const KyGeVector3d& direction,
                const Sizes& sizes, KyGiWorldDraw& wd)
{
  if (direction.isZeroLength())
    return;
  const KyGeVector3d along = direction.normal();
  const KyGePoint3d& line = dimension.dimLinePoint();
  const KyGePoint3d measured[2] = {dimension.xLine1Point(), dimension.xLine2Point()};
  KyGePoint3d ends[2];
  partColor(kExtensionLine, sizes, wd);
  for (int i = 0; i < 2; ++i) {
    ends[i] = line + along * (measured[i] - line).dotProduct(along);
    const KyGeVector3d out = ends[i] - measured[i];
    if (!out.isZeroLength())
      segment(measured[i] + out.normal() * sizes.offset, ends[i] + out.normal() * sizes.extension,
              wd);
  }
  partColor(kDimensionLine, sizes, wd);
  segment(ends[0], ends[1], wd);
  arrowhead(ends[0], ends[1] - ends[0], dimension.normal(), sizes.arrow, wd);
  arrowhead(ends[1], ends[0] - ends[1], dimension.normal(), sizes.arrow, wd);
  const KyGePoint3d middle = ends[0] + (ends[1] - ends[0]) / 2.0;
  partColor(kText, sizes, wd);
  centredText(middle, along, dimension.normal(), sizes,
              labelOf(dimension, lengthText(dimension, sizes)), wd);
}

/// An angle of `sweep` at the centre between the legs (each as long as the
/// reach of its measured points, never zero): the arc at the radius from leg to leg,
/// extension lines along the legs out to it, arrows at its ends.
void drawAngle(const KyDbDimension& dimension, const KyGePoint3d& center,
               const KyGeVector3d (&legs)[2], double radius, double sweep, const Sizes& sizes,
               KyGiWorldDraw& wd)
{
  const KyGeVector3d& normal = dimension.normal();
  if (radius <= 0.0)
    return;
  const bool fromFirst = std::abs(legs[0].angleTo(legs[1], normal) - sweep) < 1e-9;
  const KyGeVector3d start = (fromFirst ? legs[0] : legs[1]).normal();
  const KyGeVector3d end = KyGeVector3d(start).rotateBy(sweep, normal);
  partColor(kExtensionLine, sizes, wd);
  for (const KyGeVector3d& leg : legs) {
    const KyGeVector3d unit = leg.normal();
    const double reach = leg.length(), sign = radius >= reach ? 1.0 : -1.0;
    segment(center + unit * (reach + sign * sizes.offset),
            center + unit * (radius + sign * sizes.extension), wd);
  }
  partColor(kDimensionLine, sizes, wd);
  wd.geometry().circularArc(center, radius, normal, start, sweep);
  arrowhead(center + start * radius, normal.crossProduct(start), normal, sizes.arrow, wd);
  arrowhead(center + end * radius, end.crossProduct(normal), normal, sizes.arrow, wd);
  const KyGeVector3d middle = KyGeVector3d(start).rotateBy(sweep / 2.0, normal);
  partColor(kText, sizes, wd);
  centredText(center + middle * radius, middle.crossProduct(normal), normal, sizes,
              labelOf(dimension, fixed(sweep * 180.0 / std::numbers::pi, 0, "\xC2\xB0")), wd);
}

void drawAngular(const KyDb3PointAngularDimension& dimension, const Sizes& sizes, KyGiWorldDraw& wd)
{
  const KyGePoint3d& center = dimension.centerPoint();
  double sweep = 0.0;
  if (dimension.measurement(sweep) != Kymo::eOk)
    return;
  const KyGeVector3d legs[2] = {dimension.xLine1Point() - center, dimension.xLine2Point() - center};
  drawAngle(dimension, center, legs, dimension.arcPoint().distanceTo(center), sweep, sizes, wd);
}

/// Each leg reaches as far as the farther end of its line.
void drawTwoLineAngular(const KyDb2LineAngularDimension& dimension, const Sizes& sizes,
                        KyGiWorldDraw& wd)
{
  KyGePoint3d center;
  KyGeVector3d units[2];
  double sweep = 0.0;
  if (dimension.getAngle(center, units[0], units[1]) != Kymo::eOk ||
      dimension.measurement(sweep) != Kymo::eOk)
    return;
  const KyGePoint3d ends[2][2] = {{dimension.xLine1Start(), dimension.xLine1End()},
                                  {dimension.xLine2Start(), dimension.xLine2End()}};
  KyGeVector3d legs[2];
  for (int i = 0; i < 2; ++i)
    legs[i] = units[i] * std::max({(ends[i][0] - center).dotProduct(units[i]),
                                   (ends[i][1] - center).dotProduct(units[i]), 1e-9});
  drawAngle(dimension, center, legs, dimension.arcPoint().distanceTo(center), sweep, sizes, wd);
}

/// A length across or into a circle: the line from `from` through the chord
/// point and the leader beyond it, an arrow at the chord point (and at `from`
/// when both ends lie on the circle), the measurement with its sign before it.
void drawChord(const KyDbDimension& dimension, const KyGePoint3d& from, const KyGePoint3d& chord,
               double leader, bool arrowAtFrom, const char* sign, const Sizes& sizes,
               KyGiWorldDraw& wd)
{
  const KyGeVector3d out = chord - from;
  if (out.isZeroLength())
    return;
  partColor(kDimensionLine, sizes, wd);
  segment(from, chord + out.normal() * leader, wd);
  arrowhead(chord, -out, dimension.normal(), sizes.arrow, wd);
  if (arrowAtFrom)
    arrowhead(from, out, dimension.normal(), sizes.arrow, wd);
  partColor(kText, sizes, wd);
  centredText(from + out / 2.0, out, dimension.normal(), sizes,
              labelOf(dimension, sign + lengthText(dimension, sizes)), wd);
}

/// The leader from near the defining point to its end, the measurement at its end.
void drawOrdinate(const KyDbOrdinateDimension& dimension, const Sizes& sizes, KyGiWorldDraw& wd)
{
  const KyGeVector3d leader = dimension.leaderEndPoint() - dimension.definingPoint();
  if (leader.isZeroLength())
    return;
  // The leader stands from the measured point as an extension line does.
  partColor(kExtensionLine, sizes, wd);
  segment(dimension.definingPoint() + leader.normal() * sizes.offset, dimension.leaderEndPoint(),
          wd);
  partColor(kText, sizes, wd);
  centredText(dimension.leaderEndPoint(), leader, dimension.normal(), sizes,
              labelOf(dimension, lengthText(dimension, sizes)), wd);
}

/// The angle of a direction from the x axis of the plane of `normal`.
double angleInPlane(const KyGeVector3d& direction, const KyGeVector3d& normal)
{
  const KyGePoint2d along = KyDbOcs{normal, 0.0}.toPlane(KyGePoint3d::kOrigin + direction);
  return std::atan2(along.y, along.x);
}

std::unique_ptr<KyDbText> textOf(const KyGiPrimitive& p)
{
  auto text = std::make_unique<KyDbText>();
  text->setNormal(p.normal);
  text->setPosition(p.points.front());
  text->setRotation(angleInPlane(p.direction, p.normal));
  text->setHeight(p.height);
  text->setWidthFactor(p.widthFactor);
  text->setOblique(p.oblique);
  text->setTextString(p.text);
  return text;
}

std::unique_ptr<KyDbArc> arcOf(const KyGiPrimitive& p)
{
  // A clockwise sweep is the same arc drawn from its other end.
  const KyGeVector3d start =
      p.sweep < 0.0 ? KyGeVector3d(p.direction).rotateBy(p.sweep, p.normal) : p.direction;
  const double from = angleInPlane(start, p.normal);
  return std::make_unique<KyDbArc>(p.center, p.normal, p.radius, from, from + std::abs(p.sweep));
}

/// The entities a dimension's block holds for one primitive of its graphics:
/// a line per segment, a solid per arrowhead (its last corner repeated, as a
/// triangle's), arcs and text as drawn.
std::vector<std::unique_ptr<KyDbEntity>> entitiesOf(const KyGiPrimitive& p)
{
  std::vector<std::unique_ptr<KyDbEntity>> made;
  switch (p.kind) {
  case KyGiPrimitiveKind::kPolyline:
    for (std::size_t i = 1; i < p.points.size(); ++i)
      made.push_back(std::make_unique<KyDbLine>(p.points[i - 1], p.points[i]));
    break;
  case KyGiPrimitiveKind::kPolygon: // an arrowhead
    if (p.points.size() == 3)
      made.push_back(
          std::make_unique<KyDbSolid>(p.points[0], p.points[1], p.points[2], p.points[2]));
    break;
  case KyGiPrimitiveKind::kArc:
    made.push_back(arcOf(p));
    break;
  case KyGiPrimitiveKind::kText:
    made.push_back(textOf(p));
    break;
  default:
    break;
  }
  return made;
}

// Parts stand on layer 0 and take the dimension's colour, as another
// program's dimension blocks do, but where the style gives a part a colour
// of its own.
Kymo::ErrorStatus fillDimensionBlock(const KyDbDimension& dimension, KyDbObjectId blockId)
{
  KyDbDatabase* db = dimension.database();
  KyGiRecorder recorder(db);
  recorder.begin(dimension.objectId());
  KyCmColor byBlock;
  byBlock.setColorMethod(KyCm::kByBlock);
  recorder.worldDraw().subEntityTraits().setTrueColor(byBlock.entityColor());
  kygiDrawDimensionGraphics(dimension, recorder.worldDraw());
  const KyGiDisplayList graphics = recorder.end();
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForWrite);
  if (!block)
    return block.status();
  for (const KyGiPrimitive& primitive : graphics.primitives)
    for (std::unique_ptr<KyDbEntity>& entity : entitiesOf(primitive)) {
      entity->setDatabaseDefaults(db);
      entity->setLayer(db->layerZero());
      KyCmColor color;
      if (color.setEntityColor(primitive.traits.color) != Kymo::eOk)
        color = byBlock;
      entity->setColor(color);
      entity->transformBy(primitive.transform);
      KyDbObjectId id;
      if (auto es = block->appendKyDbEntity(id, std::move(entity)); es != Kymo::eOk)
        return es;
    }
  return Kymo::eOk;
}

const bool gDimensionBlocksFilled = (KyDbDimension::setBlockFiller(&fillDimensionBlock), true);

} // namespace

void kygiDrawDimensionGraphics(const KyDbDimension& dimension, KyGiWorldDraw& wd)
{
  Sizes sizes = sizesOf(dimension.dimensionStyle(), dimension.dimscaleOverride());
  sizes.own = wd.subEntityTraits().trueColor();
  if (const auto* rotated = KyDbRotatedDimension::cast(&dimension))
    drawLinear(*rotated, rotated->direction(), sizes, wd);
  else if (const auto* aligned = KyDbAlignedDimension::cast(&dimension))
    drawLinear(*aligned, aligned->xLine2Point() - aligned->xLine1Point(), sizes, wd);
  else if (const auto* angular = KyDb3PointAngularDimension::cast(&dimension))
    drawAngular(*angular, sizes, wd);
  else if (const auto* lines = KyDb2LineAngularDimension::cast(&dimension))
    drawTwoLineAngular(*lines, sizes, wd);
  else if (const auto* radial = KyDbRadialDimension::cast(&dimension))
    drawChord(*radial, radial->center(), radial->chordPoint(), radial->leaderLength(), false, "R",
              sizes, wd);
  else if (const auto* diametric = KyDbDiametricDimension::cast(&dimension))
    drawChord(*diametric, diametric->farChordPoint(), diametric->chordPoint(),
              diametric->leaderLength(), true, "\xC3\x98", sizes, wd);
  else if (const auto* ordinate = KyDbOrdinateDimension::cast(&dimension))
    drawOrdinate(*ordinate, sizes, wd);
  wd.subEntityTraits().setTrueColor(sizes.own);
}

void kygiDrawLeader(const KyDbLeader& leader, KyGiWorldDraw& wd)
{
  std::vector<KyGePoint3d> vertices(std::size_t(leader.numVertices()));
  for (int i = 0; i < leader.numVertices(); ++i)
    leader.vertexAt(i, vertices[std::size_t(i)]);
  if (vertices.size() < 2)
    return;
  wd.geometry().polyline(std::uint32_t(vertices.size()), vertices.data(), &leader.normal());
  if (leader.hasArrowHead() && leader.database())
    arrowhead(vertices[0], vertices[1] - vertices[0], leader.normal(),
              sizesOf(leader.database()->dimstyle()).arrow, wd);
}

namespace {

/// The arrowhead size of a multileader: its own, else its style's at its scale.
double mleaderArrow(const KyDbMLeader::Geometry& g)
{
  if (g.arrowSize > 0.0)
    return g.arrowSize;
  KyDbOpenGuard<KyDbMLeaderStyle> style(g.style, KyDbOpenMode::eForRead);
  return style ? style->arrowSize() * g.scale : 0.0;
}

/// The note's lines ("\\P" breaks them) hang from its top left corner.
void drawMLeaderNote(const KyDbMLeader::Geometry& g, KyGiWorldDraw& wd)
{
  constexpr double kLinePitch = 5.0 / 3.0;
  if (!g.hasText || g.textHeight <= 0.0 || g.textDirection.isZeroLength())
    return;
  const KyGeVector3d up = g.normal.crossProduct(g.textDirection).normal();
  KyGePoint3d start = g.textLocation - up * g.textHeight;
  for (std::size_t at = 0; at <= g.text.size();) {
    const std::size_t end = std::min(g.text.find("\\P", at), g.text.size());
    const std::string line = g.text.substr(at, end - at);
    wd.geometry().text(start, g.normal, g.textDirection, g.textHeight, 1.0, 0.0, line.c_str());
    start -= up * (g.textHeight * kLinePitch);
    at = end + 2;
  }
}

} // namespace

void kygiDrawMLeaderLines(const KyDbMLeader& leader, KyGiWorldDraw& wd)
{
  const KyDbMLeader::Geometry g = leader.geometry();
  const double arrow = mleaderArrow(g);
  for (const KyDbMLeader::Leader& branch : g.leaders) {
    for (std::vector<KyGePoint3d> points : branch.lines) {
      if (branch.hasLanding)
        points.push_back(branch.landing);
      if (points.size() < 2)
        continue;
      wd.geometry().polyline(std::uint32_t(points.size()), points.data(), &g.normal);
      arrowhead(points[0], points[1] - points[0], g.normal, arrow, wd);
    }
    if (g.dogleg && branch.hasLanding && branch.doglegLength > 0.0 &&
        !branch.dogleg.isZeroLength()) {
      const KyGePoint3d dogleg[2] = {branch.landing,
                                     branch.landing + branch.dogleg.normal() * branch.doglegLength};
      wd.geometry().polyline(2, dogleg, &g.normal);
    }
  }
  drawMLeaderNote(g, wd);
}
