// KyGiDisplayList.cpp - the canonical text dump of display lists.
#include "KyGiDisplayList.h"

#include <charconv>
#include <cmath>

namespace {

// Every coordinate, length and matrix entry in the dump passes through here, so a change in this
// text changes every stored dump. The result is the shortest fixed form of the value at six
// decimals: 1.5 gives "1.5", 10 gives "10" and 0.1234567 gives "0.123457".
std::string num(double value)
{
  // Fixed with six decimals prints as printf's "%.6f" does, without its
  // cost, which a long polyline's dump pays for every coordinate.
  char buffer[400];
  // A tiny negative value rounds to negative zero: -0.0000004 becomes -0.0, which would print with
  // a minus sign. The comparison with 0.0 below holds for both zeros and puts the positive one in
  // its place.
  const double rounded = std::round(value * 1e6) / 1e6;
  // The largest finite double has 309 integer digits, so with sign, point and six decimals it
  // takes 317 characters and fits the buffer.
  const auto [end, error] = std::to_chars(
      buffer, buffer + sizeof buffer, rounded == 0.0 ? 0.0 : rounded, std::chars_format::fixed, 6);
  std::string text(buffer, error == std::errc() ? end : buffer);
  // The decimal point stops the stripping, so zeros of the integer part survive: "10.000000"
  // becomes "10." and then "10".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.')
    text.pop_back();
  return text;
}

std::string point(double x, double y, double z)
{
  return "(" + num(x) + "," + num(y) + "," + num(z) + ")";
}
std::string point(const KyGePoint3d& p)
{
  return point(p.x, p.y, p.z);
}
std::string point(const KyGeVector3d& v)
{
  return point(v.x, v.y, v.z);
}

// Each point brings its own leading space, so callers append the result straight to a keyword, and
// an empty list leaves the keyword bare.
std::string points(const std::vector<KyGePoint3d>& list)
{
  std::string text;
  for (const auto& p : list)
    text += " " + point(p);
  return text;
}

template <class T> std::string integers(const std::vector<T>& values)
{
  std::string text = "[";
  // std::to_string promotes the 8-bit visibility values to int, so they print as numbers and not
  // as characters.
  for (std::size_t i = 0; i < values.size(); ++i)
    text += (i ? "," : "") + std::to_string(values[i]);
  return text + "]";
}

std::string colorText(KyCmEntityColor color)
{
  const std::uint32_t v = color.value();
  switch (color.colorMethod()) {
  case KyCm::kByLayer:
    return "bylayer";
  case KyCm::kByBlock:
    return "byblock";
  case KyCm::kByACI:
    return std::to_string(v & 0xFFFF);
  case KyCm::kByColor:
    // The shift binds tighter than the mask, so each term is one byte, red highest: low bytes
    // 0xFF8000 give "rgb:255,128,0".
    return "rgb:" + std::to_string(v >> 16 & 0xFF) + "," + std::to_string(v >> 8 & 0xFF) + "," +
           std::to_string(v & 0xFF);
  case KyCm::kNone:
    return "none";
  default:
    return "foreground";
  }
}

std::string matrix(const KyGeMatrix3d& m)
{
  std::string text = "[";
  // Row by row, twelve numbers; the fourth row is not written.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col)
      text += (row || col ? " " : "") + num(m(row, col));
  return text + "]";
}

// Colour, layer, linetype, line weight and linetype scale are written for every primitive; the
// rest appear only when they differ from the defaults of KyGiTraitsState, which keeps ordinary
// lines short.
std::string traitsText(const KyGiTraitsState& t)
{
  std::string text = "c=" + colorText(t.color) + " la=" + t.layer.handle().text() +
                     " lt=" + t.linetype.handle().text() + " lw=" + std::to_string(t.lineWeight) +
                     " lts=" + num(t.linetypeScale);
  if (t.fill == kKyGiFillAlways)
    text += " fill";
  if (t.marker)
    text += " mk=" + std::to_string(t.marker);
  if (t.thickness != 0.0)
    text += " th=" + num(t.thickness);
  if (t.plotStyleType != KyDb::kPlotStyleNameByLayer)
    text += " ps=" + std::to_string(int(t.plotStyleType)) + ":" + t.plotStyle.handle().text();
  if (!t.material.isNull())
    text += " mat=" + t.material.handle().text();
  // Of the mapper, the tiling number and the transform are written.
  if (t.mapper)
    text += " map=" + std::to_string(int(t.mapper->tiling())) + matrix(t.mapper->transform());
  return text;
}

std::string geometryText(const KyGiPrimitive& p)
{
  switch (p.kind) {
  case KyGiPrimitiveKind::kPolyline:
    return "polyline" + points(p.points);
  case KyGiPrimitiveKind::kPolygon:
    return "polygon" + points(p.points);
  case KyGiPrimitiveKind::kPolylineDc:
    return "polyline-dc" + points(p.points);
  case KyGiPrimitiveKind::kPolygonDc:
    return "polygon-dc" + points(p.points);
  case KyGiPrimitiveKind::kXline:
    return "xline" + points(p.points);
  case KyGiPrimitiveKind::kRay:
    return "ray" + points(p.points);
  case KyGiPrimitiveKind::kCircle:
    return "circle c=" + point(p.center) + " r=" + num(p.radius) + " n=" + point(p.normal);
  case KyGiPrimitiveKind::kArc:
    return "arc c=" + point(p.center) + " r=" + num(p.radius) + " n=" + point(p.normal) +
           " s=" + point(p.direction) + " sweep=" + num(p.sweep) +
           " type=" + std::to_string(int(p.arcType));
  case KyGiPrimitiveKind::kMesh:
    // Visibility and face colours are left out when empty, so a missing "vis=" or "fc=" means the
    // primitive carries none.
    return "mesh " + std::to_string(p.rows) + "x" + std::to_string(p.columns) + points(p.points) +
           (p.edgeVisibility.empty() ? "" : " vis=" + integers(p.edgeVisibility)) +
           (p.faceColors.empty() ? "" : " fc=" + integers(p.faceColors));
  case KyGiPrimitiveKind::kShell:
    return "shell" + points(p.points) + " f=" + integers(p.faceList) +
           (p.edgeVisibility.empty() ? "" : " vis=" + integers(p.edgeVisibility)) +
           (p.faceColors.empty() ? "" : " fc=" + integers(p.faceColors));
  case KyGiPrimitiveKind::kText:
    return "text p=" + point(p.points.empty() ? KyGePoint3d() : p.points[0]) +
           " n=" + point(p.normal) + " d=" + point(p.direction) + " h=" + num(p.height) +
           " w=" + num(p.widthFactor) + " ob=" + num(p.oblique) + " \"" + p.text + "\"";
  }
  // Reached only when the kind holds a value outside the enumerators; a new kind needs its own
  // case above.
  return "?";
}

} // namespace

// Primitives come first in drawing order, then the clip boundaries they refer to. An empty list
// gives an empty string.
std::string kygiDumpDisplayList(const KyGiDisplayList& list)
{
  std::string text;
  for (const auto& p : list.primitives) {
    text += geometryText(p) + " | " + traitsText(p.traits);
    if (!p.transform.isEqualTo(KyGeMatrix3d::kIdentity))
      text += " xf=" + matrix(p.transform);
    // These are positions in list.clips and match the numbers below: "clip=[0,2]" refers to the
    // lines "clip#0" and "clip#2".
    if (!p.clips.empty())
      text += " clip=" + integers(p.clips);
    text += "\n";
  }
  for (std::size_t i = 0; i < list.clips.size(); ++i) {
    const auto& clip = list.clips[i];
    text += "clip#" + std::to_string(i);
    for (const auto& q : clip.boundary.points)
      text += " (" + num(q.x) + "," + num(q.y) + ")";
    // The flag decides, not the depth, so a front plane at z 0 still prints "front=0".
    if (clip.boundary.clippingFront)
      text += " front=" + num(clip.boundary.frontClipZ);
    if (clip.boundary.clippingBack)
      text += " back=" + num(clip.boundary.backClipZ);
    if (!clip.boundary.xToClipSpace.isEqualTo(KyGeMatrix3d::kIdentity))
      text += " toclip=" + matrix(clip.boundary.xToClipSpace);
    if (!clip.transform.isEqualTo(KyGeMatrix3d::kIdentity))
      text += " xf=" + matrix(clip.transform);
    text += "\n";
  }
  return text;
}
