// QorGeShapeBuilders.cpp - standard shapes and rings from polylines.
#include "QorGeShapeBuilders.h"

#include <cmath>
#include <vector>

#include "KyDbPolyline.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix2d.h"
#include "KyGeMatrix3d.h"
#include "QorGeCurveSampling.h"
#include "QorGeProfile.h"
#include "QorGeTolerance.h"

namespace {

using P2 = KyGePoint2d;

bool nearZero(double size)
{
  return std::abs(size) <= KyGeContext::gTol.equalPoint();
}

/// Rotates the ring about the origin, moves it and hands it to the profile.
Kymo::ErrorStatus place(std::unique_ptr<QorGeRing> ring, double angle, const KyGeVector2d& offset,
                        QorGeProfile& profile)
{
  KyGeMatrix3d matrix = KyGeMatrix3d::translation(KyGeVector3d(offset.x, offset.y, 0)) *
                        KyGeMatrix3d::rotation(angle, KyGeVector3d::kZAxis);
  ring->transformBy(matrix);
  return profile.addRing(std::move(ring));
}

Kymo::ErrorStatus placeCorners(const std::vector<P2>& corners, double angle,
                               const KyGeVector2d& offset, QorGeProfile& profile)
{
  return place(std::make_unique<QorGeRing>(corners), angle, offset, profile);
}

void addArc(QorGeRing& ring, const P2& s, const P2& m, const P2& e)
{
  ring.addSegment(std::make_unique<QorGeSegment2d>(std::make_unique<KyGeCircArc2d>(s, m, e)));
}

void addLine(QorGeRing& ring, const P2& s, const P2& e)
{
  ring.addSegment(std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(s, e)));
}

} // namespace

Kymo::ErrorStatus qorAddCircleRing(double radius, const KyGeVector2d& offset, QorGeProfile& profile)
{
  if (nearZero(radius))
    return Kymo::eInvalidInput;
  auto ring = std::make_unique<QorGeRing>();
  addArc(*ring, {radius, 0}, {0, radius}, {-radius, 0});
  addArc(*ring, {-radius, 0}, {0, -radius}, {radius, 0});
  return place(std::move(ring), 0.0, offset, profile);
}

Kymo::ErrorStatus qorAddSlotRing(double length, double width, double angle,
                                 const KyGeVector2d& offset, QorGeProfile& profile)
{
  const double a = length, b = width;
  // A slot as long as it is wide would be a full circle, not a slot.
  if (nearZero(a) || nearZero(b) || a < b || nearZero(a - b))
    return Kymo::eInvalidInput;
  auto ring = std::make_unique<QorGeRing>();
  addLine(*ring, {b / 2, 0}, {a - b / 2, 0});
  addArc(*ring, {a - b / 2, 0}, {a, b / 2}, {a - b / 2, b});
  addLine(*ring, {a - b / 2, b}, {b / 2, b});
  addArc(*ring, {b / 2, b}, {0, b / 2}, {b / 2, 0});
  return place(std::move(ring), angle, offset, profile);
}

Kymo::ErrorStatus qorAddRectangleRing(double width, double height, double angle,
                                      const KyGeVector2d& offset, QorGeProfile& profile)
{
  if (nearZero(width) || nearZero(height))
    return Kymo::eInvalidInput;
  const double w = width / 2, h = height / 2;
  return placeCorners({{-w, -h}, {w, -h}, {w, h}, {-w, h}}, angle, offset, profile);
}

Kymo::ErrorStatus qorAddIsoscelesTriangleRing(double base, double height, double angle,
                                              const KyGeVector2d& offset, QorGeProfile& profile)
{
  if (nearZero(base) || nearZero(height))
    return Kymo::eInvalidInput;
  return placeCorners({{0, 0}, {base, 0}, {base / 2, height}}, angle, offset, profile);
}

Kymo::ErrorStatus qorAddRightTriangleRing(double base, double height, double angle,
                                          const KyGeVector2d& offset, QorGeProfile& profile)
{
  if (nearZero(base) || nearZero(height))
    return Kymo::eInvalidInput;
  return placeCorners({{0, 0}, {base, 0}, {0, height}}, angle, offset, profile);
}

Kymo::ErrorStatus qorAddPolygonRing(unsigned sides, double sideLength, double angle,
                                    const KyGeVector2d& offset, QorGeProfile& profile)
{
  if (sides < 3 || nearZero(sideLength))
    return Kymo::eInvalidInput;
  const double apothem = sideLength / (2 * std::tan(qorPi / sides));
  std::vector<P2> corners{P2(-sideLength / 2, -apothem)};
  KyGeVector2d direction(1, 0);
  for (unsigned k = 1; k < sides; ++k) {
    corners.push_back(corners.back() + direction * sideLength);
    direction = direction.rotateBy(qorTwoPi / sides).normal();
  }
  return placeCorners(corners, angle, offset, profile);
}

Kymo::ErrorStatus qorAddChannelRing(double width, double height, double thickness, double angle,
                                    const KyGeVector2d& offset, QorGeProfile& profile)
{
  const double a = width, b = height, c = thickness;
  if (nearZero(a) || nearZero(b) || nearZero(c) || b < c || nearZero(b - c) || a < 2 * c ||
      nearZero(a - 2 * c))
    return Kymo::eInvalidInput;
  return placeCorners({{0, 0}, {a, 0}, {a, b}, {a - c, b}, {a - c, c}, {c, c}, {c, b}, {0, b}},
                      angle, offset, profile);
}

void qorSetCurveFromPolyline(QorGeCompCurve2d& curve, const KyDbPolyline& polyline)
{
  curve.deleteAllSegments();
  std::vector<std::unique_ptr<KyGeCurve2d>> pieces;
  qorExplodePolyline2d(polyline, pieces);
  for (auto& piece : pieces)
    curve.insertSegment(curve.numSegments(), std::make_unique<QorGeSegment2d>(std::move(piece)));
}

Kymo::ErrorStatus qorSetProfileFromPolyline(QorGeProfile& profile, const KyDbPolyline& polyline)
{
  if (auto es = profile.deleteRings(); es != Kymo::eOk)
    return es;
  auto ring = std::make_unique<QorGeRing>();
  qorSetCurveFromPolyline(*ring, polyline);
  return profile.addRing(std::move(ring));
}

std::unique_ptr<QorGeRing> qorCreateRingFromPolyline(const KyDbPolyline& polyline,
                                                     const KyGeMatrix3d& matrix, int orientation)
{
  if (!polyline.isClosed())
    return nullptr;
  auto ring = std::make_unique<QorGeRing>();
  qorSetCurveFromPolyline(*ring, polyline);
  KyGeMatrix3d plane;
  polyline.getEcs(plane);
  ring->transformBy(matrix * plane);
  ring->setOrientation(orientation);
  return ring;
}

bool qorIsArcMajor(const KyGeCircArc2d& arc)
{
  return arc.endAng() - arc.startAng() > qorPi;
}
