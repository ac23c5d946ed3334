// QorOpeningShape.cpp - shape codes, their names, their rise and their
// outlines.
#include "QorOpeningShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "QorGeCompCurve2d.h"

namespace {

constexpr double kOpeningShapeChord = std::numbers::pi / 18.0;

using ShapeRing = QorOpeningShape::Ring;

/// The chords of an arc of the ellipse: within the deviation of its larger
/// radius, or of at most the chord angle.
int shapeArcSteps(const QorOpeningShape::Facets& facets, double radiusX, double radiusY,
                  double sweep)
{
  if (facets.deviation > 0.0)
    return qorGeArcFacetCount(facets.deviation, std::max(radiusX, radiusY), sweep,
                              facets.maxFacets);
  return std::max(1, int(std::ceil(std::abs(sweep) / kOpeningShapeChord)));
}

/// Points of the ellipse arc round the centre from angle `from` (left out:
/// the ring holds it already) to `to`.
void appendShapeArc(ShapeRing& ring, const QorOpeningShape::Facets& facets, KyGePoint2d centre,
                    double radiusX, double radiusY, double from, double to)
{
  const int steps = shapeArcSteps(facets, radiusX, radiusY, to - from);
  for (int i = 1; i <= steps; ++i) {
    const double angle = from + (to - from) * i / steps;
    ring.emplace_back(centre.x + radiusX * std::cos(angle), centre.y + radiusY * std::sin(angle));
  }
}

/// Drops points equal to the one before, and a last point equal to the
/// first: a ring closes by itself.
ShapeRing withoutRepeats(const ShapeRing& ring)
{
  ShapeRing kept;
  for (const KyGePoint2d& point : ring)
    if (kept.empty() || !kept.back().isEqualTo(point))
      kept.push_back(point);
  while (kept.size() > 1 && kept.back().isEqualTo(kept.front()))
    kept.pop_back();
  return kept;
}

ShapeRing ovalRing(const QorOpeningShape::Facets& facets, double w, double h)
{
  ShapeRing ring;
  const double pi = std::numbers::pi;
  if (w >= h) {
    const double r = h / 2.0;
    ring = {{r, 0.0}, {w - r, 0.0}};
    appendShapeArc(ring, facets, {w - r, r}, r, r, -pi / 2.0, pi / 2.0);
    ring.emplace_back(r, h);
    appendShapeArc(ring, facets, {r, r}, r, r, pi / 2.0, 1.5 * pi);
    return ring;
  }
  const double r = w / 2.0;
  ring = {{w, r}, {w, h - r}};
  appendShapeArc(ring, facets, {r, h - r}, r, r, 0.0, pi);
  ring.emplace_back(0.0, r);
  appendShapeArc(ring, facets, {r, r}, r, r, pi, 2.0 * pi);
  return ring;
}

/// Two arcs from the springing line that meet in a point at the top. A
/// rise of half the width or more centres each arc on the springing line; a
/// lower one below it, on the far jamb's line, so that neither arc bulges
/// past its jamb or above the point.
ShapeRing gothicArchRing(const QorOpeningShape::Facets& facets, double w, double h, double r)
{
  const double spring = h - r;
  KyGePoint2d centre(w, spring + r / 2.0 - 3.0 * w * w / (8.0 * r));
  if (r >= w / 2.0)
    centre = {(w * w / 4.0 + r * r) / w, spring};
  const double radius = std::hypot(centre.x, spring - centre.y);
  const KyGePoint2d mirrored(w - centre.x, centre.y);
  ShapeRing ring{{0.0, 0.0}, {w, 0.0}, {w, spring}};
  appendShapeArc(ring, facets, mirrored, radius, radius, std::atan2(spring - centre.y, centre.x),
                 std::atan2(h - centre.y, centre.x - w / 2.0));
  appendShapeArc(ring, facets, centre, radius, radius, std::atan2(h - centre.y, w / 2.0 - centre.x),
                 std::atan2(spring - centre.y, -centre.x));
  return ring;
}

ShapeRing octagonRing(double w, double h)
{
  const double c = std::min(w, h) / (2.0 + std::numbers::sqrt2);
  return {{c, 0.0}, {w - c, 0.0}, {w, c}, {w, h - c}, {w - c, h}, {c, h}, {0.0, h - c}, {0.0, c}};
}

} // namespace

QorOpeningShape::QorOpeningShape(int code, double width, double height, double rise, double leaf,
                                 double offset, int window)
    : mCode(isValidCode(code) ? code : kRectangle), mWidth(width), mHeight(height), mRise(rise),
      mLeaf(leaf), mOffset(offset), mWindow(window != 0)
{
}

bool QorOpeningShape::hasRise() const
{
  switch (mCode) {
  case kArch:
  case kGothicArch:
  case kPeakPentagon:
  case kTrapezoid:
    return true;
  default:
    return false;
  }
}

void QorOpeningShape::riseLimits(int code, double width, double height, double& lowest,
                                 double& highest)
{
  lowest = code == 7 ? width / 2.0 + 0.1 : 1.0;
  highest = code == 5 ? std::min(width / 2.0, height - 1.0) : height - 1.0;
}

const char* QorOpeningShape::name(int code)
{
  static constexpr std::array<const char*, 14> kNames = {
      "Rectangular", "Round",       "Half Round",         "Quarter Round",  "Oval",
      "Arch",        "Gothic Arch", "Isosceles Triangle", "Right Triangle", "Peak Pentagon",
      "Octagon",     "Hexagon",     "Trapezoid",          "Custom"};
  return isValidCode(code) ? kNames[std::size_t(code)] : "";
}

std::vector<QorOpeningShape::Ring> QorOpeningShape::rings() const
{
  return rings(Facets{});
}

std::vector<QorOpeningShape::Ring> QorOpeningShape::rings(const Facets& facets) const
{
  const bool sized =
      std::isfinite(mWidth) && std::isfinite(mHeight) && mWidth > 0.0 && mHeight > 0.0;
  const bool riseFits = !hasRise() || (std::isfinite(mRise) && mRise >= 0.0 && mRise < mHeight);
  if (mCode == kCustom || !sized || !riseFits)
    return {};
  return {withoutRepeats(outline(facets))};
}

QorOpeningShape::Ring QorOpeningShape::outline(const Facets& facets) const
{
  const double w = mWidth, h = mHeight, pi = std::numbers::pi;
  // A top that does not rise is flat, whatever the shape that has a rise.
  const bool rises = hasRise() && mRise > 0.0;
  const double r = rises ? mRise : 0.0;
  Ring ring;
  switch (rises ? mCode : (hasRise() ? int(kRectangle) : mCode)) {
  case kRound:
    ring = {{w / 2.0, 0.0}};
    appendShapeArc(ring, facets, {w / 2.0, h / 2.0}, w / 2.0, h / 2.0, -pi / 2.0, 1.5 * pi);
    return ring;
  case kHalfRound:
    ring = {{0.0, 0.0}, {w, 0.0}};
    appendShapeArc(ring, facets, {w / 2.0, 0.0}, w / 2.0, h, 0.0, pi);
    return ring;
  case kQuarterRound:
    ring = {{0.0, 0.0}, {w, 0.0}};
    appendShapeArc(ring, facets, {0.0, 0.0}, w, h, 0.0, pi / 2.0);
    return ring;
  case kOval:
    return ovalRing(facets, w, h);
  case kArch:
    ring = {{0.0, 0.0}, {w, 0.0}, {w, h - r}};
    appendShapeArc(ring, facets, {w / 2.0, h - r}, w / 2.0, r, 0.0, pi);
    return ring;
  case kGothicArch:
    return gothicArchRing(facets, w, h, r);
  case kIsoscelesTriangle:
    return {{0.0, 0.0}, {w, 0.0}, {w / 2.0, h}};
  case kRightTriangle:
    return {{0.0, 0.0}, {w, 0.0}, {0.0, h}};
  case kPeakPentagon:
    return {{0.0, 0.0}, {w, 0.0}, {w, h - r}, {w / 2.0, h}, {0.0, h - r}};
  case kOctagon:
    return octagonRing(w, h);
  case kHexagon:
    return {{w / 4.0, 0.0}, {0.75 * w, 0.0}, {w, h / 2.0},
            {0.75 * w, h},  {w / 4.0, h},    {0.0, h / 2.0}};
  case kTrapezoid:
    return {{0.0, 0.0}, {w, 0.0}, {w, h - r}, {0.0, h}};
  default:
    return {{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}};
  }
}
