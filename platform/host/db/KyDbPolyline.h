// KyDbPolyline.h - the lightweight polyline: 2d vertices in the plane of its
// normal at an elevation, each with the bulge and widths of the segment it
// starts. Its parameter at vertex i is i; along a segment it runs linearly in
// the segment's own parameter (length on lines, angle on arcs).
#pragma once
#include <vector>

#include "KyDbGeCurveEntity.h"
#include "KyDbOcs.h"
#include "KyGePoint2d.h"

class KyGeCircArc3d;
class KyGeLineSeg3d;

class KyDbPolyline : public KyDbGeCurveEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbPolyline)
  enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };
  struct Vertex {
    KyGePoint2d point;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
    bool operator==(const Vertex&) const = default;
  };

  unsigned numVerts() const { return static_cast<unsigned>(mVertices.size()); }
  const std::vector<Vertex>& vertices() const { return mVertices; }
  /// Inserts before the index (numVerts() appends). eInvalidIndex beyond the end;
  /// eInvalidInput for values past the coordinate bound or negative widths.
  Kymo::ErrorStatus addVertexAt(unsigned index, const KyGePoint2d& point, double bulge = 0.0,
                                double startWidth = 0.0, double endWidth = 0.0);
  Kymo::ErrorStatus removeVertexAt(unsigned index);
  Kymo::ErrorStatus getPointAt(unsigned index, KyGePoint2d& point) const;
  /// The vertex in world coordinates.
  Kymo::ErrorStatus getPointAt(unsigned index, KyGePoint3d& point) const;
  Kymo::ErrorStatus setPointAt(unsigned index, const KyGePoint2d& point);
  Kymo::ErrorStatus getBulgeAt(unsigned index, double& bulge) const;
  Kymo::ErrorStatus setBulgeAt(unsigned index, double bulge);
  Kymo::ErrorStatus getWidthsAt(unsigned index, double& startWidth, double& endWidth) const;
  Kymo::ErrorStatus setWidthsAt(unsigned index, double startWidth, double endWidth);
  /// eNotApplicable when the widths differ.
  Kymo::ErrorStatus getConstantWidth(double& width) const;
  Kymo::ErrorStatus setConstantWidth(double width);

  Kymo::ErrorStatus setClosed(bool closed) { return setField(mClosed, closed); }
  bool hasPlinegen() const { return mPlinegen; }
  Kymo::ErrorStatus setPlinegen(bool plinegen) { return setField(mPlinegen, plinegen); }
  const KyGeVector3d& normal() const { return mOcs.normal; }
  Kymo::ErrorStatus setNormal(const KyGeVector3d& normal);
  double elevation() const { return mOcs.elevation; }
  Kymo::ErrorStatus setElevation(double elevation);
  double thickness() const { return mThickness; }
  Kymo::ErrorStatus setThickness(double thickness);

  /// The kind of the segment that starts at the vertex (the last vertex of an
  /// open polyline starts none: kPoint; an index beyond the end: kEmpty).
  SegType segType(unsigned index) const;
  /// eInvalidIndex beyond the segments; eNotApplicable for a segment of the other kind.
  Kymo::ErrorStatus getLineSegAt(unsigned index, KyGeLineSeg3d& segment) const;
  Kymo::ErrorStatus getArcSegAt(unsigned index, KyGeCircArc3d& arc) const;

  bool isClosed() const override { return mClosed; }
  bool isPlanar() const override { return true; }
  void getEcs(KyGeMatrix3d& ecs) const override;
  Kymo::ErrorStatus getPlane(KyGePlane& plane) const override;
  /// Any non-degenerate transform without arcs; with arcs only similarities
  /// (eInvalidInput). A mirror reverses the bulges.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  /// The area inside the vertices and arcs (an open polyline closed by a chord).
  Kymo::ErrorStatus getArea(double& area) const override;
  /// A translated copy onto a parallel plane; at a slant straight polylines only
  /// (eNotApplicable with arcs).
  Kymo::ErrorStatus getProjectedCurve(const KyGePlane& plane, const KyGeVector3d& direction,
                                      std::unique_ptr<KyDbCurve>& projected) const override;
  /// One polyline: each segment moved aside (arcs keep their centres) and
  /// neighbours run on or cut back to where they cross. eNotApplicable where
  /// neighbours no longer meet; eDegenerateGeometry where a segment would vanish
  /// or turn round.
  Kymo::ErrorStatus getOffsetCurves(double distance, KyDbCurves& curves) const override;
  using KyDbCurve::getSplitCurves;
  /// Open pieces; a closed polyline opens at each cut (at its start only when asked).
  Kymo::ErrorStatus getSplitCurves(const std::vector<double>& params,
                                   KyDbCurves& curves) const override;
  /// The first or last segment runs on; eNotApplicable when closed.
  Kymo::ErrorStatus extend(double newParam) override;
  Kymo::ErrorStatus extend(bool extendStart, const KyGePoint3d& toPoint) override;
  /// The same path as a spline whose knots fall on the vertex parameters:
  /// degree 1 for straight polylines, else 2 with each arc in rational
  /// pieces of at most a quarter turn. eInvalidInput without a segment.
  Kymo::ErrorStatus getSpline(std::unique_ptr<KyDbSpline>& spline) const override;
  /// Every vertex's end point, each segment's midpoint and each arc segment's
  /// centre, besides a curve's nearest and perpendicular snaps.
  Kymo::ErrorStatus getOsnapPoints(int snapMode, std::intptr_t selectionMarker,
                                   const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                                   const KyGeMatrix3d& viewTransform,
                                   std::vector<KyGePoint3d>& points, std::vector<int>& geometryIds,
                                   const KyGeMatrix3d& insertion) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  std::unique_ptr<KyGeCurve3d> geCurve() const override;
  void listData() const override;

private:
  /// The segment from the vertex to the next one (eInvalidIndex when there is none).
  Kymo::ErrorStatus segmentAt(unsigned index, std::unique_ptr<KyGeCurve3d>& segment) const;
  unsigned numSegments() const;
  /// The vertex that starts the part of a segment between two fractions of it.
  Vertex vertexAt(unsigned segment, double from, double to) const;
  /// The vertices between two parameters (past the end a closed polyline wraps).
  std::vector<Vertex> piece(double from, double to) const;
  /// A copy with other vertices.
  std::unique_ptr<KyDbPolyline> withVertices(std::vector<Vertex> vertices, bool closed) const;
  Kymo::ErrorStatus setVertexField(unsigned index, const Vertex& vertex);
  std::vector<Vertex> mVertices;
  KyDbOcs mOcs;
  double mThickness = 0.0;
  bool mClosed = false;
  bool mPlinegen = false;
};
