// FormixSurface.cpp - surfaces and curves, and how transforms carry them.
#include "FormixSurface.h"

#include "FormixErrors.h"

#include <cmath>

namespace Formix {

// Copies and transforms surfaces and curves, and cuts surfaces of revolution with planes.
// Transforming a surface of revolution works on a copy: carry moves the axis and start direction
// and reports the scale, then the caller multiplies its radii by it. RevolutionSurface::circle
// finds the centre and leaves the radius to the virtual radiusAt, while Curve::transform changes
// its object in place.
std::unique_ptr<Surface> UnspecifiedSurface::clone() const
{
  return std::make_unique<UnspecifiedSurface>(*this);
}

std::unique_ptr<Surface> UnspecifiedSurface::transformed(const Transf3d&) const
{
  return clone();
}

namespace {

/// An unspecified surface keeping the tag and flags of the one it replaces.
std::unique_ptr<Surface> demoted(const Surface& from)
{
  auto s = std::make_unique<UnspecifiedSurface>();
  s->setTag(from.tag());
  s->setFlags(from.flags());
  return s;
}

} // namespace

// Tests t before moving anything, so on false the axis and start direction are unchanged.
bool RevolutionSurface::carry(const Transf3d& t, double& scale)
{
  if (!t.isSimilarity(scale))
    return false;
  const Point3d p = t * mAxis.point;
  mAxis = Line3d(p, t * mAxis.vector);
  mStartDir = (t * mStartDir).unit();
  return true;
}

std::unique_ptr<Surface> CylinderSurface::clone() const
{
  return std::make_unique<CylinderSurface>(*this);
}

std::unique_ptr<Surface> CylinderSurface::transformed(const Transf3d& t) const
{
  auto s = std::make_unique<CylinderSurface>(*this);
  double scale = 1.0;
  if (!s->carry(t, scale))
    return demoted(*this);
  s->mRadius *= scale;
  return s;
}

std::unique_ptr<Surface> ConeSurface::clone() const
{
  return std::make_unique<ConeSurface>(*this);
}

std::unique_ptr<Surface> ConeSurface::transformed(const Transf3d& t) const
{
  auto s = std::make_unique<ConeSurface>(*this);
  double scale = 1.0;
  if (!s->carry(t, scale))
    return demoted(*this);
  // The axis vector scales with the radius, so the slope per unit of it stays.
  s->mRadius *= scale;
  return s;
}

std::unique_ptr<Surface> SphereSurface::clone() const
{
  return std::make_unique<SphereSurface>(*this);
}

std::unique_ptr<Surface> SphereSurface::transformed(const Transf3d& t) const
{
  auto s = std::make_unique<SphereSurface>(*this);
  double scale = 1.0;
  if (!s->carry(t, scale))
    return demoted(*this);
  s->mRadius *= scale;
  return s;
}

std::unique_ptr<Surface> TorusSurface::clone() const
{
  return std::make_unique<TorusSurface>(*this);
}

std::unique_ptr<Surface> TorusSurface::transformed(const Transf3d& t) const
{
  auto s = std::make_unique<TorusSurface>(*this);
  double scale = 1.0;
  if (!s->carry(t, scale))
    return demoted(*this);
  // Both radii are lengths and scale; the facet counts stay.
  s->mMajorRadius *= scale;
  s->mMinorRadius *= scale;
  return s;
}

Circle3d Surface::circle(const Plane&, const Line3d&) const
{
  throwError(eBadSurfaceType);
}

Circle3d RevolutionSurface::circle(const Plane& plane, const Line3d& line) const
{
  const Vector3d axis = mAxis.vector.unit();
  // Near zero the plane runs along the axis, and the division below would blow up.
  const double along = plane.normal % axis;
  if (std::fabs(along) < 1e-12)
    throwError(eBadPlane);
  // The axis point moved along the axis into the plane.
  const double h = -plane.dist(mAxis.point) / along;
  // With the axis along +z from z = 2 and the plane z = 5 facing +z, dist is -3 and h is 3.
  const Point3d centre = mAxis.point + axis * h;
  const double near = line.isValid() ? (line.point - centre).cross(axis).length() : HUGE_VAL;
  // Past a cone's apex the radius comes out negative: radius 2, slope -1 and h 3 give -1, so the
  // circle gets 1.
  return {centre, axis, std::fabs(radiusAt(h, near))};
}

double ConeSurface::radiusAt(double h, double) const
{
  return mRadius + mTanAngle * h;
}

double SphereSurface::radiusAt(double h, double) const
{
  // Radius 5 and h 3 give 4; an h beyond the radius gives 0 instead of NaN.
  return std::sqrt(std::max(0.0, mRadius * mRadius - h * h));
}

// A sphere's cut is round about the plane's own normal, so planes parallel to the axis work too.
Circle3d SphereSurface::circle(const Plane& plane, const Line3d&) const
{
  const double d = plane.dist(centre());
  if (std::fabs(d) > mRadius)
    throwError(eBadPlane);
  return {plane.project(centre()), plane.normal, radiusAt(d, 0.0)};
}

double TorusSurface::radiusAt(double h, double near) const
{
  if (std::fabs(h) > mMinorRadius)
    throwError(eBadPlane);
  const double across = std::sqrt(std::max(0.0, mMinorRadius * mMinorRadius - h * h));
  const double outer = mMajorRadius + across, inner = mMajorRadius - across;
  // Major 10, minor 5 and h 3 give 14 and 6; near 7 picks 6. A tie or an infinite near, from a
  // null line, picks the outer.
  return std::fabs(near - inner) < std::fabs(near - outer) ? inner : outer;
}

void Curve::transform(const Transf3d& t)
{
  if (mType != kCircle)
    return;
  double scale = 1.0;
  if (!t.isSimilarity(scale)) {
    // The object stays, keeping its tag and flags, so edges pointing to it remain valid.
    mType = kUnspecified;
    mCircle = Circle3d();
    return;
  }
  mCircle = Circle3d(t * mCircle.centre, (t * mCircle.normal).unit(), mCircle.radius * scale);
}

} // namespace Formix
