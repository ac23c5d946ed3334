// QorGeCurveExtrusion.h - a surface swept by moving a planar path curve
// along a straight vector, like a wall face standing on its baseline:
// point tests, line hits, projections onto it and its drawing, all on a
// row of flat faces that follow the path within the facet deviation.
#pragma once
#include <memory>
#include <vector>

#include "KyErrorStatus.h"
#include "KyGeBoundedPlane.h"
#include "KyGeCurve2d.h"
#include "KyGeCurve3d.h"
#include "KyGeLinearEnt3d.h"
#include "KyGePlane.h"
#include "KyGeVector3d.h"

class QorStreamKymo;

/// A value: copies copy the path. The faces are a cache, built on first
/// use after every change. The value constructors throw eInvalidInput where
/// the matching setter refuses.
class QorGeCurveExtrusion {
public:
  QorGeCurveExtrusion();
  QorGeCurveExtrusion(const QorGeCurveExtrusion& other);
  QorGeCurveExtrusion& operator=(const QorGeCurveExtrusion& other);
  QorGeCurveExtrusion(const KyGeCurve3d& path, const KyGeVector3d& extrusion);
  QorGeCurveExtrusion(const KyGeCurve3d& path, double height);
  QorGeCurveExtrusion(const KyGeCurve2d& path, const KyGeVector3d& extrusion);
  QorGeCurveExtrusion(const KyGeCurve2d& path, double height);
  ~QorGeCurveExtrusion();

  /// eWrongObjectType, and no change, unless the path is planar and either
  /// its plane faces the vector somewhat or it is straight and not along it.
  Kymo::ErrorStatus set(const KyGeCurve3d& path, const KyGeVector3d& extrusion);
  /// Along the path plane's normal.
  Kymo::ErrorStatus setWithHeight(const KyGeCurve3d& path, double height);
  /// The path lifted into the xy plane (lines and circular arcs only); the
  /// vector must not lie in that plane.
  Kymo::ErrorStatus set2d(const KyGeCurve2d& path, const KyGeVector3d& extrusion);
  Kymo::ErrorStatus set2dWithHeight(const KyGeCurve2d& path, double height);

  const KyGeCurve3d* path() const;
  const KyGeVector3d& extrusion() const;
  bool isClosed() const;
  /// The plane the path lies in; left as it is when there is none.
  void getBasePlane(KyGePlane& plane) const;
  KyGePlane basePlane() const;
  /// The point taken along the vector onto the base plane lies on the path;
  /// the height is not considered.
  bool isOn(const KyGePoint3d& point, const KyGeTol& tol = KyGeContext::gTol) const;
  /// Whether the path is a straight segment; its one face when asked.
  bool isFlat(KyGeBoundedPlane* face = nullptr) const;
  /// Appends each new point where the line meets a face; true when any face was hit.
  bool intersectWith(const KyGeLinearEnt3d& line, std::vector<KyGePoint3d>& points) const;
  /// The nearest hit of the ray from the point along the direction.
  bool projectPoint(const KyGePoint3d& point, const KyGeVector3d& direction,
                    KyGePoint3d& onSurface) const;
  /// The curve carried onto the surface along the direction; null when it
  /// misses. The caller owns the result.
  std::unique_ptr<KyGeCurve3d> projectCurve(const KyGeCurve3d& curve,
                                            const KyGeVector3d& direction) const;
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& matrix);
  /// One quadrilateral per face, every edge visible.
  void draw(QorStreamKymo& stream) const;

private:
  struct Data;
  const std::vector<KyGeBoundedPlane>& faces() const;
  bool hasBasePlane(KyGePlane& plane) const;
  std::unique_ptr<KyGeCurve3d> projectLineExactly(const KyGeCurve3d& line,
                                                  const KyGeVector3d& direction) const;
  std::unique_ptr<KyGeCurve3d> projectBySamples(const KyGeCurve3d& curve,
                                                const KyGeVector3d& direction) const;

  std::unique_ptr<Data> mData;
};
