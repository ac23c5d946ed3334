// KyGiEntityDraw.cpp - the drawing functions of the host's entities and the
// table that finds them by class name (class records may be made anew, names stay).
#include "KyGiEntityDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <string>
#include <unordered_map>

#include "KyDb2dPolyline.h"
#include "KyDb3dSolid.h"
#include "KyDbBlockReference.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbDimension.h"
#include "KyDbEllipse.h"
#include "KyDbFace.h"
#include "KyDbFcf.h"
#include "KyDbHatch.h"
#include "KyDbImage.h"
#include "KyDbLeader.h"
#include "KyDbLine.h"
#include "KyDbMLeader.h"
#include "KyDbMText.h"
#include "KyDbMline.h"
#include "KyDbPoint.h"
#include "KyDbPolyFaceMesh.h"
#include "KyDbPolyline.h"
#include "KyDbProxy.h"
#include "KyDbRay.h"
#include "KyDbShape.h"
#include "KyDbSolid.h"
#include "KyDbSpline.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyGeEllipArc3d.h"
#include "KyGeKnotVector.h"
#include "KyGeNurbCurve3d.h"
#include "KyGiAnnotationDraw.h"
#include "KyGiPlanarFill.h"
#include "KyGiProxyGraphics.h"
#include "KyGiShapeFont.h"
#include "KyGiStrokeFont.h"
#include "KyRxClass.h"

namespace {

std::vector<KyDbObjectId>& referencesBeingDrawn()
{
  static std::vector<KyDbObjectId> references;
  return references;
}

bool drawLine(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& line = static_cast<const KyDbLine&>(entity);
  wd.subEntityTraits().setThickness(line.thickness());
  const KyGePoint3d points[2] = {line.startPoint(), line.endPoint()};
  wd.geometry().polyline(2, points, &line.normal());
  return true;
}

/// The x axis of the entity's plane, turned by the angle about its normal.
KyGeVector3d planeDirection(const KyGeVector3d& normal, double angle)
{
  // Most entities lie flat: their plane's x axis is the world's, turned without a matrix.
  if (normal.x == 0.0 && normal.y == 0.0 && normal.z == 1.0)
    return {std::cos(angle), std::sin(angle), 0.0};
  KyGeMatrix3d toWorld;
  toWorld.setToPlaneToWorld(normal);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  toWorld.getCoordSystem(origin, x, y, z);
  return x.rotateBy(angle, normal);
}

bool drawCircle(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& circle = static_cast<const KyDbCircle&>(entity);
  wd.subEntityTraits().setThickness(circle.thickness());
  wd.geometry().circle(circle.center(), circle.radius(), circle.normal());
  return true;
}

bool drawArc(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& arc = static_cast<const KyDbArc&>(entity);
  double sweep = arc.endAngle() - arc.startAngle();
  while (sweep <= 0.0)
    sweep += 2 * std::numbers::pi;
  wd.subEntityTraits().setThickness(arc.thickness());
  wd.geometry().circularArc(arc.center(), arc.radius(), arc.normal(),
                            planeDirection(arc.normal(), arc.startAngle()), sweep);
  return true;
}

/// Where the base line of a text starts, which way it runs and faces, and its
/// height and width factor, after its alignment: aligned texts fit between
/// their two points. A text mirrored in x runs backwards, one mirrored in y
/// hangs upside down: its frame is flipped about the anchor.
struct TextPlacement {
  KyGePoint3d start;
  KyGeVector3d direction;
  KyGeVector3d normal;
  double height;
  double widthFactor;
};

TextPlacement placeText(const KyDbText& text, const std::string& message)
{
  TextPlacement place{text.position(), planeDirection(text.normal(), text.rotation()),
                      text.normal(), text.height(), text.widthFactor()};
  const double advance = kygiStrokeTextWidth(message);
  const KyGePoint3d anchor = text.alignmentPoint();
  const auto mode = text.horizontalMode();
  const bool aligned = (mode == KyDbText::kTextAlign || mode == KyDbText::kTextFit) &&
                       advance > 0.0 && !(anchor - text.position()).isZeroLength();
  if (aligned) {
    const KyGeVector3d span = anchor - text.position();
    place.direction = span.normal();
    const double factor = span.length() / (advance * place.height);
    if (mode == KyDbText::kTextAlign)
      place.height *= factor / place.widthFactor;
    else
      place.widthFactor = factor;
  }
  if (text.isMirroredInX()) {
    place.direction = -place.direction;
    place.normal = -place.normal;
  }
  if (text.isMirroredInY())
    place.normal = -place.normal;
  if (aligned) {
    // Backwards, the text still spans its two points: it starts at the far one.
    if (text.isMirroredInX())
      place.start = anchor;
    return place;
  }
  if (mode == KyDbText::kTextLeft && text.verticalMode() == KyDbText::kTextBase)
    return place;
  const KyGeVector3d up = place.normal.crossProduct(place.direction).normal();
  const double width = advance * place.height * place.widthFactor;
  const double shift = mode == KyDbText::kTextCenter || mode == KyDbText::kTextMid ? width / 2
                       : mode == KyDbText::kTextRight                              ? width
                                                                                   : 0.0;
  const double lift = mode == KyDbText::kTextMid                      ? place.height / 2
                      : text.verticalMode() == KyDbText::kTextBottom  ? -place.height / 6
                      : text.verticalMode() == KyDbText::kTextVertMid ? place.height / 2
                      : text.verticalMode() == KyDbText::kTextTop     ? place.height
                                                                      : 0.0;
  place.start = anchor - place.direction * shift - up * lift;
  return place;
}

void drawTextOf(const KyDbText& text, const std::string& message, KyGiWorldDraw& wd)
{
  const TextPlacement place = placeText(text, message);
  wd.subEntityTraits().setThickness(text.thickness());
  wd.geometry().text(place.start, place.normal, place.direction, place.height, place.widthFactor,
                     text.oblique(), message.c_str());
}

bool drawText(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& text = static_cast<const KyDbText&>(entity);
  drawTextOf(text, text.textString(), wd);
  return true;
}

/// The UTF-8 bytes of a code point.
std::string utf8(unsigned long code)
{
  std::string bytes;
  if (code < 0x80) {
    bytes += char(code);
  } else if (code < 0x800) {
    bytes += char(0xC0 | code >> 6);
    bytes += char(0x80 | (code & 0x3F));
  } else {
    bytes += char(0xE0 | (code >> 12 & 0x0F));
    bytes += char(0x80 | (code >> 6 & 0x3F));
    bytes += char(0x80 | (code & 0x3F));
  }
  return bytes;
}

/// The paragraphs of multiline text contents as plain text: "\P" breaks a
/// paragraph, "\~" is a space, a stacked fraction "\Sa^b;" reads "a/b", other
/// formatting codes and grouping braces are left out.
std::vector<std::string> mtextParagraphs(std::string_view contents)
{
  std::vector<std::string> paragraphs(1);
  for (std::size_t i = 0; i < contents.size(); ++i) {
    const char c = contents[i];
    if (c == '{' || c == '}')
      continue;
    if (c != '\\' || i + 1 == contents.size()) {
      paragraphs.back() += c;
      continue;
    }
    const char code = contents[++i];
    const std::size_t end = std::min(contents.find(';', i), contents.size());
    switch (code) {
    case 'P':
    case 'N':
      paragraphs.emplace_back();
      break;
    case '~':
      paragraphs.back() += ' ';
      break;
    case 'S': {
      std::string stack(contents.substr(i + 1, end - i - 1));
      std::ranges::replace_if(
          stack, [](char k) { return k == '^' || k == '#'; }, '/');
      paragraphs.back() += stack;
      i = end;
      break;
    }
    case 'U':
      if (i + 5 < contents.size() && contents[i + 1] == '+') {
        paragraphs.back() +=
            utf8(std::strtoul(std::string(contents.substr(i + 2, 4)).c_str(), nullptr, 16));
        i += 5;
      }
      break;
    case 'A':
    case 'C':
    case 'c':
    case 'F':
    case 'f':
    case 'H':
    case 'Q':
    case 'T':
    case 'W':
    case 'p':
      i = end;
      break;
    case 'L':
    case 'l':
    case 'O':
    case 'o':
    case 'K':
    case 'k':
      break;
    default: // "\\", "\{" and "\}" stand for their character
      paragraphs.back() += code;
    }
  }
  return paragraphs;
}

/// The lines of a paragraph no wider than the width (0: no limit), broken
/// between words; a word longer than the width stands on a line of its own.
/// A character advances by `advance` times its stroke width.
void wrapParagraph(const std::string& paragraph, double width, double advance,
                   std::vector<std::string>& lines)
{
  if (width <= 0.0) {
    lines.push_back(paragraph);
    return;
  }
  std::string line;
  std::size_t start = 0;
  while (start <= paragraph.size()) {
    const std::size_t space = std::min(paragraph.find(' ', start), paragraph.size());
    const std::string word = paragraph.substr(start, space - start);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && kygiStrokeTextWidth(longer) * advance > width) {
      lines.push_back(std::move(line));
      line = word;
    } else {
      line = longer;
    }
    start = space + 1;
  }
  lines.push_back(std::move(line));
}

/// The width factor and obliquing angle of a text's style; plain without one.
std::pair<double, double> styleShape(KyDbObjectId styleId)
{
  KyDbOpenGuard<KyDbTextStyleTableRecord> style(styleId, KyDbOpenMode::eForRead);
  if (!style || !(style->xScale() > 0.0))
    return {1.0, 0.0};
  return {style->xScale(), style->obliquingAngle()};
}

/// Lines 5/3 of the height apart, the box placed by its attachment point
/// and each line aligned in it as the attachment's column says; the
/// glyphs as wide and slanted as the text's style says.
bool drawMText(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  constexpr double kLinePitch = 5.0 / 3.0;
  const auto& text = static_cast<const KyDbMText&>(entity);
  const double height = text.textHeight();
  const auto [widthFactor, oblique] = styleShape(text.textStyle());
  std::vector<std::string> lines;
  for (const auto& paragraph : mtextParagraphs(text.contents()))
    wrapParagraph(paragraph, text.width(), height * widthFactor, lines);
  const int column = (text.attachment() - 1) % 3, row = (text.attachment() - 1) / 3;
  const double boxHeight = height * (1.0 + kLinePitch * double(lines.size() - 1));
  const KyGeVector3d up = text.normal().crossProduct(text.direction()).normal();
  const double top = boxHeight * row / 2.0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double advance = kygiStrokeTextWidth(lines[i]) * height * widthFactor;
    const KyGePoint3d start = text.location() - text.direction() * (advance * column / 2.0) +
                              up * (top - height - kLinePitch * height * double(i));
    wd.geometry().text(start, text.normal(), text.direction(), height, widthFactor, oblique,
                       lines[i].c_str());
  }
  return true;
}

/// A construction line both ways, a ray one way: the picture shows what
/// falls in its view.
bool drawXline(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& line = static_cast<const KyDbXline&>(entity);
  wd.geometry().xline(line.basePoint(), line.basePoint() + line.unitDir());
  return true;
}

bool drawRay(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& ray = static_cast<const KyDbRay&>(entity);
  wd.geometry().ray(ray.basePoint(), ray.basePoint() + ray.unitDir());
  return true;
}

bool drawAttribute(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& attribute = static_cast<const KyDbAttribute&>(entity);
  if (attribute.isShown())
    drawTextOf(attribute, attribute.textString(), wd);
  return true;
}

/// A definition shows its tag, as in the block's own drawing.
bool drawAttributeDefinition(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& definition = static_cast<const KyDbAttributeDefinition&>(entity);
  drawTextOf(definition, definition.tag(), wd);
  return true;
}

bool drawPoint(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& point = static_cast<const KyDbPoint&>(entity);
  wd.subEntityTraits().setThickness(point.thickness());
  wd.geometry().polyline(1, &point.position(), &point.normal());
  return true;
}

/// A curve as a polyline no chord of which strays further than the view allows.
void drawSampled(const KyGeCurve3d& curve, const KyGePoint3d& near, KyGiWorldDraw& wd)
{
  std::vector<KyGePoint3d> points;
  if (curve.getSamplePoints(wd.deviation(kKyGiMaxDevForCurve, near), points) == Kymo::eOk &&
      points.size() > 1)
    wd.geometry().polyline(std::uint32_t(points.size()), points.data());
}

/// The first shape file the drawing loads that has a shape of the name.
std::pair<std::shared_ptr<const KyGiShapeFont>, const KyGiShape*> findShape(const KyDbShape& shape)
{
  KyDbOpenGuard<KyDbTextStyleTable> styles(shape.database() ? shape.database()->textStyleTableId()
                                                            : KyDbObjectId(),
                                           KyDbOpenMode::eForRead);
  if (!styles)
    return {};
  for (KyDbIdIterator it = styles->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbTextStyleTableRecord> style(it.objectId(), KyDbOpenMode::eForRead);
    if (!style || !style->isShapeFile())
      continue;
    const std::string path = KyGiShapeFont::findFile(style->fileName());
    auto font = path.empty() ? nullptr : kygiShapeFileAt(path);
    if (const KyGiShape* found = font ? font->shapeNamed(shape.name()) : nullptr)
      return {std::move(font), found};
  }
  return {};
}

/// A shape draws its definition from the shape file that has it: the size is
/// the height of the file's characters (in a library without one, of a unit
/// step), then stretched by the width factor, slanted and turned.
bool drawShape(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& shape = static_cast<const KyDbShape&>(entity);
  const auto [font, found] = findShape(shape);
  if (!found) {
    wd.context()->noteNotDrawn("no shape file of the drawing has the shape");
    return true;
  }
  KyGiShapeFont::Curves curves;
  font->drawShapes(std::span(&found->code, 1), curves, false, 1.0);
  const double scale = shape.size() / (font->above() > 0 ? font->above() : 1);
  const KyGeVector3d x = planeDirection(shape.normal(), shape.rotation());
  const KyGeVector3d y = shape.normal().crossProduct(x).normal();
  const double slant = std::tan(shape.oblique());
  const auto place = [&](const KyGePoint3d& p) {
    return shape.position() + x * (scale * (p.x * shape.widthFactor() + p.y * slant)) +
           y * (scale * p.y);
  };
  const double deviation = wd.deviation(kKyGiMaxDevForCurve, shape.position()) / scale;
  wd.subEntityTraits().setThickness(shape.thickness());
  std::vector<KyGePoint3d> points;
  for (const auto& curve : curves) {
    points.clear();
    if (curve->getSamplePoints(deviation, points) != Kymo::eOk || points.size() < 2)
      continue;
    std::ranges::transform(points, points.begin(), place);
    wd.geometry().polyline(std::uint32_t(points.size()), points.data(), &shape.normal());
  }
  return true;
}

bool drawEllipse(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& ellipse = static_cast<const KyDbEllipse&>(entity);
  double from = 0.0, to = 0.0;
  if (ellipse.getStartParam(from) != Kymo::eOk || ellipse.getEndParam(to) != Kymo::eOk)
    return true;
  const double major = ellipse.majorAxis().length();
  const KyGeEllipArc3d curve(ellipse.center(), ellipse.majorAxis().normal(),
                             ellipse.minorAxis().normal(), major, major * ellipse.radiusRatio(),
                             from, to);
  drawSampled(curve, ellipse.center(), wd);
  return true;
}

bool drawSpline(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& spline = static_cast<const KyDbSpline&>(entity);
  if (spline.controlPoints().empty())
    return true;
  const KyGeNurbCurve3d curve(spline.degree(), KyGeKnotVector(spline.knots()),
                              spline.controlPoints(), spline.weights(), spline.isPeriodic());
  drawSampled(curve, spline.controlPoints().front(), wd);
  return true;
}

KyGePoint3d onPlane(const KyGePoint2d& point)
{
  return {point.x, point.y, 0.0};
}

std::vector<KyGePoint3d> onPlane(const std::vector<KyGePoint2d>& points)
{
  std::vector<KyGePoint3d> result;
  for (const auto& p : points)
    result.push_back(onPlane(p));
  return result;
}

/// A segment without width: a line or the arc its bulge makes, in plane coordinates.
void drawThinSegment(const KyGiWideVertex& from, const KyGePoint2d& to, KyGiWorldDraw& wd)
{
  KyGePoint2d center;
  double radius = 0.0, startAngle = 0.0, sweep = 0.0;
  if (!kygiBulgeArc(from.point, to, from.bulge, center, radius, startAngle, sweep)) {
    const KyGePoint3d points[2] = {onPlane(from.point), onPlane(to)};
    wd.geometry().polyline(2, points);
    return;
  }
  wd.geometry().circularArc(onPlane(center), radius, KyGeVector3d::kZAxis,
                            {std::cos(startAngle), std::sin(startAngle), 0.0}, sweep);
}

/// A polyline in its plane: segments with a width are filled outlines, the
/// others lines and arcs.
void drawPlanarPolyline(const KyDbOcs& ocs, const std::vector<KyGiWideVertex>& vertices,
                        bool closed, KyGiWorldDraw& wd)
{
  if (vertices.empty())
    return;
  const double deviation = wd.deviation(kKyGiMaxDevForCurve, ocs.toWorld(vertices.front().point));
  const auto outlines = kygiWideSegmentOutlines(vertices, closed, deviation);
  KyGiSubEntityTraits& traits = wd.subEntityTraits();
  const KyGiFillType fill = traits.fillType();
  wd.geometry().pushModelTransform(ocs.toWorld());
  if (vertices.size() == 1)
    wd.geometry().polyline(1, std::vector{onPlane(vertices.front().point)}.data());
  for (std::size_t i = 0; i < outlines.size(); ++i) {
    if (outlines[i].empty()) {
      drawThinSegment(vertices[i], vertices[(i + 1) % vertices.size()].point, wd);
      continue;
    }
    const auto outline = onPlane(outlines[i]);
    traits.setFillType(kKyGiFillAlways);
    wd.geometry().polygon(std::uint32_t(outline.size()), outline.data());
    traits.setFillType(fill);
  }
  wd.geometry().popModelTransform();
}

bool drawPolyline(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& polyline = static_cast<const KyDbPolyline&>(entity);
  wd.subEntityTraits().setThickness(polyline.thickness());
  const auto& source = polyline.vertices();
  if (std::none_of(source.begin(), source.end(),
                   [](const auto& v) { return v.startWidth > 0.0 || v.endWidth > 0.0; })) {
    wd.geometry().pline(polyline);
    return true;
  }
  std::vector<KyGiWideVertex> vertices;
  for (const auto& v : source)
    vertices.push_back({v.point, v.bulge, v.startWidth, v.endWidth});
  drawPlanarPolyline({polyline.normal(), polyline.elevation()}, vertices, polyline.isClosed(), wd);
  return true;
}

/// Opens each vertex that shapes the curve (frame vertices of a smoothed
/// polyline are left out) and hands it to `visit`.
template <class Vertex, class Visit>
void forEachCurveVertex(const KyDbVertexPolyline& polyline, Visit visit)
{
  for (KyDbIdIterator it = polyline.vertexIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<Vertex> vertex(it.objectId(), KyDbOpenMode::eForRead);
    if (vertex && vertex->vertexType() != KyDbVertex::kSplineControl)
      visit(*vertex.get());
  }
}

bool draw2dPolyline(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& polyline = static_cast<const KyDb2dPolyline&>(entity);
  const KyDbOcs ocs{polyline.normal(), polyline.elevation()};
  std::vector<KyGiWideVertex> vertices;
  forEachCurveVertex<KyDb2dVertex>(polyline, [&](const KyDb2dVertex& vertex) {
    vertices.push_back({ocs.toPlane(polyline.vertexPosition(vertex)), vertex.bulge(),
                        vertex.startWidth(), vertex.endWidth()});
  });
  wd.subEntityTraits().setThickness(polyline.thickness());
  drawPlanarPolyline(ocs, vertices, polyline.isClosed(), wd);
  return true;
}

bool draw3dPolyline(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& polyline = static_cast<const KyDb3dPolyline&>(entity);
  std::vector<KyGePoint3d> points;
  forEachCurveVertex<KyDb3dPolylineVertex>(
      polyline, [&](const KyDb3dPolylineVertex& vertex) { points.push_back(vertex.position()); });
  if (polyline.isClosed() && points.size() > 2)
    points.push_back(points.front());
  if (!points.empty())
    wd.geometry().polyline(std::uint32_t(points.size()), points.data());
  return true;
}

/// A 2d solid or trace fills its corners in the order 0, 1, 3, 2 (the file's
/// order crosses over); a triangle's last two corners are the same.
bool drawQuad(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& quad = static_cast<const KyDbQuadEntity&>(entity);
  KyGePoint3d corners[4];
  for (int i = 0; i < 4; ++i)
    quad.getPointAt(i, corners[i]);
  const KyGePoint3d outline[4] = {corners[0], corners[1], corners[3], corners[2]};
  wd.subEntityTraits().setFillType(kKyGiFillAlways);
  wd.geometry().polygon(corners[2] == corners[3] ? 3 : 4, outline);
  return true;
}

/// A face is a shell of one face, so hidden and shaded pictures fill it; a
/// triangle (last two corners the same) has three edges.
bool drawFace(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& face = static_cast<const KyDbFace&>(entity);
  KyGePoint3d corners[4];
  bool visible[4] = {};
  for (int i = 0; i < 4; ++i) {
    face.getVertexAt(i, corners[i]);
    face.isEdgeVisibleAt(i, visible[i]);
  }
  const bool triangle = corners[2] == corners[3];
  const std::int32_t count = triangle ? 3 : 4;
  const std::int32_t faceList[5] = {count, 0, 1, 2, 3};
  // The triangle's closing edge is the face's last edge, from corner 3 back to 0.
  const std::uint8_t edges[4] = {visible[0], visible[1], triangle ? visible[3] : visible[2],
                                 visible[3]};
  KyGiEdgeData edgeData;
  edgeData.setVisibility(edges);
  const bool allVisible = std::all_of(edges, edges + count, [](std::uint8_t v) { return v; });
  wd.geometry().shell(std::uint32_t(count), corners, std::uint32_t(count + 1), faceList,
                      allVisible ? nullptr : &edgeData);
  return true;
}

/// The control grid; a closed direction repeats its first row or column at the end.
bool drawPolygonMesh(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& mesh = static_cast<const KyDbPolygonMesh&>(entity);
  const std::vector<KyGePoint3d> grid = mesh.grid();
  if (grid.empty() || mesh.mSize() < 2 || mesh.nSize() < 2)
    return true;
  const auto rows = std::uint32_t(mesh.mSize() + (mesh.isMClosed() ? 1 : 0));
  const auto columns = std::uint32_t(mesh.nSize() + (mesh.isNClosed() ? 1 : 0));
  std::vector<KyGePoint3d> points;
  points.reserve(std::size_t(rows) * columns);
  for (std::uint32_t m = 0; m < rows; ++m)
    for (std::uint32_t n = 0; n < columns; ++n)
      points.push_back(
          grid[std::size_t(m % std::uint32_t(mesh.mSize())) * std::size_t(mesh.nSize()) +
               n % std::uint32_t(mesh.nSize())]);
  wd.geometry().mesh(rows, columns, points.data());
  return true;
}

/// Faces naming vertices the mesh lacks are left out.
bool drawPolyFaceMesh(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& mesh = static_cast<const KyDbPolyFaceMesh&>(entity);
  std::vector<KyGePoint3d> points;
  std::vector<std::int32_t> faceList;
  std::vector<std::uint8_t> edges;
  mesh.getShell(points, faceList, edges);
  if (faceList.empty())
    return true;
  KyGiEdgeData edgeData;
  edgeData.setVisibility(edges.data());
  const bool allVisible = std::all_of(edges.begin(), edges.end(), [](std::uint8_t v) { return v; });
  wd.geometry().shell(std::uint32_t(points.size()), points.data(), std::uint32_t(faceList.size()),
                      faceList.data(), allVisible ? nullptr : &edgeData);
  return true;
}

/// The host shows no pixels: an image is its frame.
bool drawImage(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto corners = static_cast<const KyDbImage&>(entity).corners();
  const KyGePoint3d frame[5] = {corners[0], corners[1], corners[2], corners[3], corners[0]};
  wd.geometry().polyline(5, frame);
  return true;
}

bool drawFcf(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& fcf = static_cast<const KyDbFcf&>(entity);
  for (const KyDbFcf::Box& box : fcf.boxes()) {
    const KyGePoint3d frame[5] = {box.corners[0], box.corners[1], box.corners[2], box.corners[3],
                                  box.corners[0]};
    wd.geometry().polyline(5, frame);
    if (!box.text.empty())
      wd.geometry().text(box.textPosition, fcf.normal(), fcf.direction(), fcf.textHeight(), 1.0,
                         0.0, box.text.c_str());
  }
  return true;
}

/// The elements, and at open ends the caps joining the outermost ones.
bool drawMline(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& mline = static_cast<const KyDbMline&>(entity);
  const auto paths = mline.elementPaths();
  if (mline.numVertices() < 2)
    return true;
  for (const auto& path : paths)
    wd.geometry().polyline(std::uint32_t(path.size()), path.data());
  if (mline.closedMline())
    return true;
  const auto [low, high] =
      std::minmax_element(mline.elementOffsets().begin(), mline.elementOffsets().end());
  const auto& outer = paths[std::size_t(low - mline.elementOffsets().begin())];
  const auto& inner = paths[std::size_t(high - mline.elementOffsets().begin())];
  if (!mline.suppressStartCaps()) {
    const KyGePoint3d cap[2] = {outer.front(), inner.front()};
    wd.geometry().polyline(2, cap);
  }
  if (!mline.suppressEndCaps()) {
    const KyGePoint3d cap[2] = {outer.back(), inner.back()};
    wd.geometry().polyline(2, cap);
  }
  return true;
}

/// The modeller's bytes are not read here: a body shows as the box the
/// modeller gave with it, where the body's transform puts it.
bool drawModelerGeometry(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& body = static_cast<const KyDbModelerGeometry&>(entity);
  const KyDbExtents& box = body.bodyBox();
  if (body.isNull() || box.isEmpty())
    return true;
  const KyGePoint3d& a = box.minPoint();
  const KyGePoint3d& b = box.maxPoint();
  KyGePoint3d corners[8];
  for (int i = 0; i < 8; ++i)
    corners[i] = KyGePoint3d(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z)
                     .transformBy(body.bodyTransform());
  // Six faces, each wound outwards.
  const std::int32_t faceList[] = {4, 0, 2, 3, 1, 4, 4, 5, 7, 6, 4, 0, 1, 5, 4,
                                   4, 2, 6, 7, 3, 4, 0, 4, 6, 2, 4, 1, 3, 7, 5};
  wd.geometry().shell(8, corners, std::uint32_t(std::size(faceList)), faceList);
  return true;
}

/// A hatch loop as a closed polygon in the hatch's plane (last point not repeated).
std::vector<KyGePoint2d> loopPolygon(const KyDbHatch::Loop& loop, double deviation)
{
  std::vector<KyGePoint2d> polygon;
  auto append = [&polygon](const std::vector<KyGePoint2d>& points) {
    for (const auto& p : points)
      if (polygon.empty() || p != polygon.back())
        polygon.push_back(p);
  };
  // Elliptical arcs and splines are sampled in the plane.
  auto appendCurve = [&](std::unique_ptr<KyGeCurve3d> curve) {
    std::vector<KyGePoint3d> samples;
    if (!curve || curve->getSamplePoints(deviation, samples) != Kymo::eOk)
      return;
    std::vector<KyGePoint2d> points;
    for (const KyGePoint3d& p : samples)
      points.emplace_back(p.x, p.y);
    append(points);
  };
  if (loop.type & KyDbHatch::kPolyline) {
    const std::size_t n = loop.vertices.size();
    for (std::size_t i = 0; i < n; ++i)
      append(kygiBulgePoints(loop.vertices[i], loop.vertices[(i + 1) % n],
                             loop.bulges.empty() ? 0.0 : loop.bulges[i], deviation));
  } else {
    for (const auto& edge : loop.edges) {
      if (edge.kind == KyDbHatch::Edge::kLine) {
        append({edge.start, edge.end});
        continue;
      }
      if (edge.kind != KyDbHatch::Edge::kCirArc) {
        appendCurve(edge.planeCurve());
        continue;
      }
      double sweep =
          std::fmod(edge.ccw ? edge.endAngle - edge.startAngle : edge.startAngle - edge.endAngle,
                    2 * std::numbers::pi);
      sweep = sweep <= 0.0 ? sweep + 2 * std::numbers::pi : sweep;
      append(kygiArcPoints(edge.center, edge.radius, edge.startAngle, edge.ccw ? sweep : -sweep,
                           deviation));
    }
  }
  if (polygon.size() > 1 && polygon.front() == polygon.back())
    polygon.pop_back();
  return polygon;
}

/// The line families of a pattern. This host knows no pattern files: a user
/// pattern is lines at its angle and spacing (crossed when double), any named
/// pattern the 45-degree lines 1/8 inch apart of "ANSI31", turned and scaled.
std::vector<KyGiLineFamily> patternFamilies(const KyDbHatch& hatch)
{
  if (hatch.patternType() == KyDbHatch::kUserDefined) {
    std::vector<KyGiLineFamily> families{{hatch.patternAngle(), {}, hatch.patternSpace()}};
    if (hatch.patternDouble())
      families.push_back({hatch.patternAngle() + std::numbers::pi / 2, {}, hatch.patternSpace()});
    return families;
  }
  return {{hatch.patternAngle() + std::numbers::pi / 4, {}, 3.175 * hatch.patternScale()}};
}

/// A solid hatch is one filled face whose further loops are holes (filled by
/// the even-odd rule); a pattern is the loops and the pattern's lines inside them.
bool drawHatch(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  // Past the evaluation's limit the boundary alone shows.
  constexpr int kMaxPatternLines = int(KyDbHatch::kMaxPatternLines);
  const auto& hatch = static_cast<const KyDbHatch&>(entity);
  const KyDbOcs ocs{hatch.normal(), hatch.elevation()};
  const double deviation = wd.deviation(kKyGiMaxDevForBoundary, ocs.toWorld(KyGePoint2d()));
  std::vector<std::vector<KyGePoint2d>> loops;
  for (int i = 0; i < hatch.numLoops(); ++i) {
    KyDbHatch::Loop loop;
    if (hatch.getLoopAt(i, loop) == Kymo::eOk)
      if (auto polygon = loopPolygon(loop, deviation); polygon.size() > 2)
        loops.push_back(std::move(polygon));
  }
  if (loops.empty())
    return true;
  wd.geometry().pushModelTransform(ocs.toWorld());
  if (hatch.isSolidFill()) {
    std::vector<KyGePoint3d> points;
    std::vector<std::int32_t> faceList;
    for (const auto& loop : loops) {
      faceList.push_back(points.empty() ? std::int32_t(loop.size()) : -std::int32_t(loop.size()));
      for (const auto& p : loop) {
        faceList.push_back(std::int32_t(points.size()));
        points.push_back(onPlane(p));
      }
    }
    KyGiSubEntityTraits& traits = wd.subEntityTraits();
    const KyGiFillType fill = traits.fillType();
    traits.setFillType(kKyGiFillAlways);
    wd.geometry().shell(std::uint32_t(points.size()), points.data(), std::uint32_t(faceList.size()),
                        faceList.data());
    traits.setFillType(fill);
  } else {
    for (const auto& loop : loops) {
      auto points = onPlane(loop);
      points.push_back(points.front());
      wd.geometry().polyline(std::uint32_t(points.size()), points.data());
    }
    for (const auto& family : patternFamilies(hatch)) {
      const auto ends = kygiClipLineFamily(loops, family, kMaxPatternLines);
      for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
        const KyGePoint3d line[2] = {onPlane(ends[i]), onPlane(ends[i + 1])};
        wd.geometry().polyline(2, line);
      }
    }
  }
  wd.geometry().popModelTransform();
  return true;
}

/// A definition in a reference shows as an attribute would: a constant one
/// its text, the others nothing (the reference's attributes show instead).
bool drawDefinitionInReference(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& definition = static_cast<const KyDbAttributeDefinition&>(entity);
  if (definition.isConstant() && !definition.isInvisible())
    drawTextOf(definition, definition.textString(), wd);
  return true;
}

/// Draws each entity of the ids as a nested drawable (its by-block traits
/// take the reference's).
void drawNested(KyDbIdIterator it, KyGiWorldDraw& wd)
{
  for (; !it.done(); it.step()) {
    KyDbOpenGuard<KyDbEntity> nested(it.objectId(), KyDbOpenMode::eForRead);
    if (!nested || !nested->visible())
      continue;
    KyGiEntityDrawable drawable(*nested.get(), KyDbAttributeDefinition::cast(nested.get())
                                                   ? drawDefinitionInReference
                                                   : nullptr);
    wd.geometry().draw(&drawable);
  }
}

/// The sign that stands for what can't be drawn: a ring crossed by a bar
/// from its lower right to its upper left.
void drawDefectSign(const KyGePoint3d& center, const KyGeVector3d& normal, double radius,
                    KyGiWorldDraw& wd)
{
  wd.geometry().circle(center, radius, normal);
  const KyGeVector3d x = planeDirection(normal, 0.0) * (radius * std::numbers::sqrt2 / 2);
  const KyGeVector3d y = normal.crossProduct(x);
  const KyGePoint3d bar[2] = {center + x - y, center - x + y};
  wd.geometry().polyline(2, bar);
}

/// Which rows or columns of a grid are drawn: every stride-th, and the last,
/// so the grid's extent stays whole.
struct GridSteps {
  int count = 1, stride = 1;
  int at(int step) const { return std::min(step * stride, count - 1); }
  int steps() const { return (count - 1 + stride - 1) / stride + 1; }
};

/// Copies closer than a pixel would land on one another: the grid is thinned
/// to a pixel's spacing, and further until at most `kMaxCopies` are drawn, so
/// the work of a grid is bounded whatever its size.
std::pair<GridSteps, GridSteps> gridSteps(const KyDbMInsertBlock& grid, KyGiWorldDraw& wd)
{
  constexpr double kMaxCopies = 1 << 16;
  const double pixel = 2 * wd.deviation(kKyGiMaxDevForCurve, grid.position());
  auto stride = [pixel](double spacing, int count) {
    const double apart = std::fabs(spacing) / pixel;
    return apart >= 1.0  ? 1
           : apart > 0.0 ? int(std::min(double(count), std::ceil(1.0 / apart)))
                         : count;
  };
  GridSteps columns{grid.columns(), stride(grid.columnSpacing(), grid.columns())};
  GridSteps rows{grid.rows(), stride(grid.rowSpacing(), grid.rows())};
  const double copies = double(columns.steps()) * rows.steps();
  if (copies > kMaxCopies) {
    const double thin = std::sqrt(copies / kMaxCopies);
    columns.stride = int(std::min<double>(columns.count, std::ceil(columns.stride * thin)));
    rows.stride = int(std::min<double>(rows.count, std::ceil(rows.stride * thin)));
  }
  return {columns, rows};
}

/// Marks a block as being drawn while it lives: a block met again inside
/// itself would draw without end.
/// With the reference it is drawn for.
class BlockBeingDrawn {
public:
  BlockBeingDrawn(KyDbObjectId block, KyDbObjectId reference)
  {
    blocks().push_back(block);
    referencesBeingDrawn().push_back(reference);
  }
  ~BlockBeingDrawn()
  {
    blocks().pop_back();
    referencesBeingDrawn().pop_back();
  }
  BlockBeingDrawn(const BlockBeingDrawn&) = delete;
  BlockBeingDrawn& operator=(const BlockBeingDrawn&) = delete;
  static bool isDrawing(KyDbObjectId block)
  {
    return std::ranges::find(blocks(), block) != blocks().end();
  }
  static std::size_t depth() { return blocks().size(); }

private:
  /// Outermost first.
  static std::vector<KyDbObjectId>& blocks()
  {
    static std::vector<KyDbObjectId> drawing;
    return drawing;
  }
};

/// The block's entities under the reference's transform, then its attributes,
/// which are placed in world coordinates already.
void drawCopy(const KyDbBlockReference& reference, const KyDbBlockTableRecord* block,
              const KyGeVector3d& offset, KyGiWorldDraw& wd)
{
  wd.geometry().pushModelTransform(KyGeMatrix3d::translation(offset));
  if (block) {
    wd.geometry().pushModelTransform(reference.blockTransform());
    drawNested(block->newIterator(), wd);
    wd.geometry().popModelTransform();
  }
  drawNested(reference.attributeIterator(), wd);
  wd.geometry().popModelTransform();
}

/// A reference draws its block once, or for each copy of a grid of rows and
/// columns in its plane, turned with it. A block met inside itself draws the
/// defect sign instead.
bool drawBlockReference(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  // Nesting deeper than this is no real drawing: it stops there.
  constexpr std::size_t kMaxNesting = 64;
  const auto& reference = static_cast<const KyDbBlockReference&>(entity);
  if (BlockBeingDrawn::isDrawing(reference.blockTableRecord())) {
    drawDefectSign(reference.position(), reference.normal(), 1.0, wd);
    return true;
  }
  if (BlockBeingDrawn::depth() >= kMaxNesting)
    return true;
  KyDbOpenGuard<KyDbBlockTableRecord> block(reference.blockTableRecord(), KyDbOpenMode::eForRead);
  const BlockBeingDrawn marked(reference.blockTableRecord(), reference.objectId());
  const auto* grid = KyDbMInsertBlock::cast(&reference);
  if (!grid) {
    drawCopy(reference, block.get(), {}, wd);
  } else {
    const KyGeVector3d x = planeDirection(reference.normal(), reference.rotation());
    const KyGeVector3d y = reference.normal().crossProduct(x).normal();
    const auto [columns, rows] = gridSteps(*grid, wd);
    for (int row = 0; row < rows.steps(); ++row)
      for (int column = 0; column < columns.steps(); ++column)
        drawCopy(reference, block.get(),
                 x * (columns.at(column) * grid->columnSpacing()) +
                     y * (rows.at(row) * grid->rowSpacing()),
                 wd);
  }
  return true;
}

/// A dimension draws the block a file brought with it as it is, else its own graphics.
bool drawDimension(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& dimension = static_cast<const KyDbDimension&>(entity);
  const KyDbObjectId blockId = dimension.dimBlockId();
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead);
  if (!block) {
    kygiDrawDimensionGraphics(dimension, wd);
    return true;
  }
  if (BlockBeingDrawn::isDrawing(blockId))
    return true;
  const BlockBeingDrawn marked(blockId, dimension.objectId());
  drawNested(block->newIterator(), wd);
  return true;
}

/// A multileader's block content stands at its position, scaled and turned
/// in the multileader's plane.
bool drawMLeader(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& leader = static_cast<const KyDbMLeader&>(entity);
  kygiDrawMLeaderLines(leader, wd);
  const KyDbMLeader::Geometry g = leader.geometry();
  KyDbOpenGuard<KyDbBlockTableRecord> block(g.hasBlock ? g.block : KyDbObjectId(),
                                            KyDbOpenMode::eForRead);
  if (!block || BlockBeingDrawn::isDrawing(g.block))
    return true;
  const BlockBeingDrawn marked(g.block, leader.objectId());
  KyGeMatrix3d scale;
  scale(0, 0) = g.blockScale.x, scale(1, 1) = g.blockScale.y, scale(2, 2) = g.blockScale.z;
  KyGeMatrix3d plane;
  plane.setToPlaneToWorld(g.normal);
  wd.geometry().pushModelTransform(KyGeMatrix3d::translation(g.blockPosition.asVector()) * plane *
                                   KyGeMatrix3d::rotation(g.blockRotation, KyGeVector3d::kZAxis) *
                                   scale);
  drawNested(block->newIterator(), wd);
  wd.geometry().popModelTransform();
  return true;
}

bool drawLeader(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  kygiDrawLeader(static_cast<const KyDbLeader&>(entity), wd);
  return true;
}

/// An entity whose class is not loaded shows the graphics it was saved with;
/// damaged graphics show nothing.
bool drawProxyEntity(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& proxy = static_cast<const KyDbProxyEntity&>(entity);
  kygiDrawProxyGraphics(proxy.proxyGraphics(), wd);
  return true;
}

std::map<std::string, KyGiEntityDrawFunction>& table()
{
  static std::map<std::string, KyGiEntityDrawFunction> functions = {
      {"KyDbLine", drawLine},
      {"KyDbCircle", drawCircle},
      {"KyDbArc", drawArc},
      {"KyDbText", drawText},
      {"KyDbMText", drawMText},
      {"KyDbXline", drawXline},
      {"KyDbRay", drawRay},
      {"KyDbAttribute", drawAttribute},
      {"KyDbAttributeDefinition", drawAttributeDefinition},
      {"KyDbProxyEntity", drawProxyEntity},
      {"KyDbPolyline", drawPolyline},
      {"KyDbBlockReference", drawBlockReference},
      {"KyDbPoint", drawPoint},
      {"KyDbEllipse", drawEllipse},
      {"KyDbSpline", drawSpline},
      {"KyDb2dPolyline", draw2dPolyline},
      {"KyDb3dPolyline", draw3dPolyline},
      {"KyDbFace", drawFace},
      {"KyDbSolid", drawQuad},
      {"KyDbTrace", drawQuad},
      {"KyDbHatch", drawHatch},
      {"KyDb3dSolid", drawModelerGeometry},
      {"KyDbRegion", drawModelerGeometry},
      {"KyDbBody", drawModelerGeometry},
      {"KyDbPolygonMesh", drawPolygonMesh},
      {"KyDbPolyFaceMesh", drawPolyFaceMesh},
      {"KyDbImage", drawImage},
      {"KyDbFcf", drawFcf},
      {"KyDbMline", drawMline},
      {"KyDbDimension", drawDimension},
      {"KyDbLeader", drawLeader},
      {"KyDbShape", drawShape},
      {"KyDbMLeader", drawMLeader},
  };
  return functions;
}

} // namespace

namespace {
/// The function found for each class drawn so far, so a drawing pass looks
/// each class up once; emptied whenever a function is set. A class record
/// made anew may reuse an old one's address: its name tells them apart.
struct FoundFunction {
  std::string className;
  KyGiEntityDrawFunction function = nullptr;
};
std::unordered_map<const KyRxClass*, FoundFunction>& found()
{
  static std::unordered_map<const KyRxClass*, FoundFunction> functions;
  return functions;
}
} // namespace

void kygiRegisterEntityDraw(const KyRxClass* cls, KyGiEntityDrawFunction function)
{
  if (!cls)
    return;
  found().clear();
  if (function)
    table()[cls->name()] = function;
  else
    table().erase(cls->name());
}

KyGiEntityDrawFunction kygiEntityDrawFunction(const KyDbEntity& entity)
{
  FoundFunction& entry = found()[entity.isA()];
  if (entry.className == entity.isA()->name())
    return entry.function;
  entry = {entity.isA()->name(), nullptr};
  for (const KyRxClass* cls = entity.isA(); cls; cls = cls->myParent())
    if (auto it = table().find(cls->name()); it != table().end())
      return entry.function = it->second;
  return nullptr;
}

namespace {
std::map<std::string, KyGiEntityViewportDrawFunction>& viewportTable()
{
  static std::map<std::string, KyGiEntityViewportDrawFunction> functions;
  return functions;
}
} // namespace

void kygiRegisterEntityViewportDraw(const KyRxClass* cls, KyGiEntityViewportDrawFunction function)
{
  if (!cls)
    return;
  if (function)
    viewportTable()[cls->name()] = function;
  else
    viewportTable().erase(cls->name());
}

KyGiEntityViewportDrawFunction kygiEntityViewportDrawFunction(const KyDbEntity& entity)
{
  // Only entities whose world draw asks for a viewport draw come here: few
  // enough that the walk up the classes needs no cache.
  for (const KyRxClass* cls = entity.isA(); cls; cls = cls->myParent())
    if (auto it = viewportTable().find(cls->name()); it != viewportTable().end())
      return it->second;
  return nullptr;
}

std::uint32_t KyGiEntityDrawable::setAttributes(KyGiDrawableTraits* traits)
{
  if (traits)
    traits->setupForEntity(&mEntity);
  return kDrawableIsAnEntity;
}

bool KyGiEntityDrawable::worldDraw(KyGiWorldDraw* worldDraw)
{
  const KyGiEntityDrawFunction function = mDrawAs ? mDrawAs : kygiEntityDrawFunction(mEntity);
  return !worldDraw || !function || function(mEntity, *worldDraw);
}

void KyGiEntityDrawable::viewportDraw(KyGiViewportDraw* viewportDraw)
{
  if (const KyGiEntityViewportDrawFunction function = kygiEntityViewportDrawFunction(mEntity);
      function && viewportDraw)
    function(mEntity, *viewportDraw);
}

bool KyGiEntityDrawable::isPersistent() const
{
  return !mEntity.objectId().isNull();
}

KyDbObjectId KyGiEntityDrawable::id() const
{
  return mEntity.objectId();
}

const std::vector<KyDbObjectId>& kygiReferencesBeingDrawn()
{
  return referencesBeingDrawn();
}
