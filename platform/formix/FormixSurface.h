// FormixSurface.h - the smooth surfaces that faceted faces approximate and the
// curves that edges approximate; both are owned by a body and listed in it.
#pragma once
#include "FormixEntity.h"
#include "FormixValues.h"

#include <memory>

namespace Formix {

class Surface : public Entity {
public:
  enum Type { kUnspecified = 0, kCylinder = 1, kCone = 2, kSphere = 3, kTorus = 4 };

  virtual ~Surface() = default;
  virtual int type() const = 0;
  virtual std::unique_ptr<Surface> clone() const = 0;
  /// The surface carried by t; a transform that is not a similarity turns a
  /// surface of revolution into an unspecified one, since circles would not stay circles.
  virtual std::unique_ptr<Surface> transformed(const Transf3d& t) const = 0;
  /// Next in the body's circular surface list.
  Surface* next() const { return mNext; }
  /// The circle where the plane cuts the surface: about the axis through its
  /// point in the plane, with the surface's radius there (a sphere's circle
  /// lies in the plane). Of a torus's two circles the one nearer the line's
  /// point, the outer one for a null line. Throws eBadSurfaceType for an
  /// unspecified surface and eBadPlane for a plane the axis does not cross
  /// or that misses the sphere.
  virtual Circle3d circle(const Plane& plane, const Line3d& line = Line3d::kNull) const;

private:
  friend class Body;
  friend class BodyBuilder;
  Surface* mNext = nullptr;
};

/// Facets of some smooth surface without a known equation.
class UnspecifiedSurface final : public Surface {
public:
  int type() const override { return kUnspecified; }
  std::unique_ptr<Surface> clone() const override;
  std::unique_ptr<Surface> transformed(const Transf3d& t) const override;
};

/// A surface of revolution about an axis; startDir is the direction from the
/// axis to the first facet vertex, so facets are placed deterministically.
class RevolutionSurface : public Surface {
public:
  const Line3d& axis() const { return mAxis; }
  const Vector3d& startDir() const { return mStartDir; }
  /// Number of facets around the axis.
  int approx() const { return mApprox; }
  Circle3d circle(const Plane& plane, const Line3d& line = Line3d::kNull) const override;

protected:
  RevolutionSurface(const Line3d& axis, const Vector3d& startDir, int approx)
      : mAxis(axis), mStartDir(startDir), mApprox(approx)
  {
  }
  /// Moves axis and start direction; false when t is not a similarity.
  bool carry(const Transf3d& t, double& scale);
  /// Distance of the surface from its axis at the signed distance h along it
  /// from the axis point, nearest to the given distance from the axis.
  virtual double radiusAt(double h, double near) const = 0;

private:
  Line3d mAxis;
  Vector3d mStartDir;
  int mApprox;
};

class CylinderSurface final : public RevolutionSurface {
public:
  CylinderSurface(const Line3d& axis, const Vector3d& startDir, double radius, int approx)
      : RevolutionSurface(axis, startDir, approx), mRadius(radius)
  {
  }
  int type() const override { return kCylinder; }
  std::unique_ptr<Surface> clone() const override;
  std::unique_ptr<Surface> transformed(const Transf3d& t) const override;
  double radius() const { return mRadius; }

private:
  double radiusAt(double, double) const override { return mRadius; }
  double mRadius;
};

/// Radius at the axis point, growing by tanAngle per unit of length along the axis.
class ConeSurface final : public RevolutionSurface {
public:
  ConeSurface(const Line3d& axis, const Vector3d& startDir, double radius, double tanAngle,
              int approx)
      : RevolutionSurface(axis, startDir, approx), mRadius(radius), mTanAngle(tanAngle)
  {
  }
  int type() const override { return kCone; }
  std::unique_ptr<Surface> clone() const override;
  std::unique_ptr<Surface> transformed(const Transf3d& t) const override;
  double radius() const { return mRadius; }
  double tanAngle() const { return mTanAngle; }

private:
  double radiusAt(double h, double) const override;
  double mRadius;
  double mTanAngle;
};

/// Centred at the axis point; the axis runs through the poles.
class SphereSurface final : public RevolutionSurface {
public:
  SphereSurface(const Line3d& axis, const Vector3d& startDir, double radius, int approx)
      : RevolutionSurface(axis, startDir, approx), mRadius(radius)
  {
  }
  int type() const override { return kSphere; }
  std::unique_ptr<Surface> clone() const override;
  std::unique_ptr<Surface> transformed(const Transf3d& t) const override;
  const Point3d& centre() const { return axis().point; }
  double radius() const { return mRadius; }
  Circle3d circle(const Plane& plane, const Line3d& line = Line3d::kNull) const override;

private:
  double radiusAt(double h, double) const override;
  double mRadius;
};

/// Centred at the axis point; approx counts facets around the axis, minorApprox around the tube.
class TorusSurface final : public RevolutionSurface {
public:
  TorusSurface(const Line3d& axis, const Vector3d& startDir, double majorRadius, double minorRadius,
               int approx, int minorApprox)
      : RevolutionSurface(axis, startDir, approx), mMajorRadius(majorRadius),
        mMinorRadius(minorRadius), mMinorApprox(minorApprox)
  {
  }
  int type() const override { return kTorus; }
  std::unique_ptr<Surface> clone() const override;
  std::unique_ptr<Surface> transformed(const Transf3d& t) const override;
  const Point3d& centre() const { return axis().point; }
  double majorRadius() const { return mMajorRadius; }
  double minorRadius() const { return mMinorRadius; }
  int minorApprox() const { return mMinorApprox; }

private:
  double radiusAt(double h, double near) const override;
  double mMajorRadius;
  double mMinorRadius;
  int mMinorApprox;
};

/// The curve an edge approximates: a circle, or unspecified.
class Curve : public Entity {
public:
  enum Type { kUnspecified = 0, kCircle = 1 };

  Curve() = default;
  explicit Curve(const Circle3d& circle) : mType(kCircle), mCircle(circle) {}
  int type() const { return mType; }
  /// The circle; meaningful for kCircle only.
  const Circle3d& circle() const { return mCircle; }
  /// Like surfaces, a circle stays a circle only under a similarity.
  void transform(const Transf3d& t);
  Curve* next() const { return mNext; }

private:
  friend class Body;
  friend class BodyBuilder;
  int mType = kUnspecified;
  Circle3d mCircle;
  Curve* mNext = nullptr;
};

} // namespace Formix
