// KyDb2dPolyline.h - the polylines whose vertices are objects of their own:
// the 2d polyline (vertices in the plane of its normal, with bulges and widths)
// and the 3d polyline (vertices in space, straight segments). Vertices of type
// "spline control" frame a smoothed polyline and are left out of its curve;
// its parameter at the i-th other vertex is i.
#pragma once
#include <vector>

#include "KyDbGeCurveEntity.h"
#include "KyDbOcs.h"
#include "KyDbOwnedEntities.h"

/// The base of polyline vertices; they move with their polyline.
class KyDbVertex : public KyDbEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbVertex)
  enum VertexType : std::uint8_t { kSimple = 0, kSplineControl = 1, kSplineFit = 2, kCurveFit = 3 };
  VertexType vertexType() const { return mType; }
  /// eInvalidInput for a type the vertex class doesn't know.
  Kymo::ErrorStatus setVertexType(VertexType type);
  const KyGePoint3d& position() const { return mPosition; }
  Kymo::ErrorStatus setPosition(const KyGePoint3d& position);
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  virtual bool isKnownType(VertexType type) const { return type <= kSplineFit; }
  void listData() const override;
  KyGePoint3d mPosition;
  VertexType mType = kSimple;
};

/// A vertex of a 2d polyline: its position is in the polyline's plane.
class KyDb2dVertex : public KyDbVertex {
public:
  KYRX_DECLARE_MEMBERS(KyDb2dVertex)
  KyDb2dVertex() = default;
  explicit KyDb2dVertex(const KyGePoint3d& position, double bulge = 0.0, double startWidth = 0.0,
                        double endWidth = 0.0);
  double bulge() const { return mBulge; }
  Kymo::ErrorStatus setBulge(double bulge);
  double startWidth() const { return mStartWidth; }
  double endWidth() const { return mEndWidth; }
  /// Finite, not negative widths only (eInvalidInput).
  Kymo::ErrorStatus setWidths(double startWidth, double endWidth);
  /// Moves only with its polyline (eNotApplicable alone).
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  bool isKnownType(VertexType type) const override { return type <= kCurveFit; }

private:
  friend class KyDb2dPolyline;
  double mBulge = 0.0, mStartWidth = 0.0, mEndWidth = 0.0;
};

/// A vertex at a world point, as 3d polylines and meshes keep them; not a
/// class of its own at run time.
class KyDbWorldVertex : public KyDbVertex {
public:
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;

protected:
  KyDbWorldVertex() = default;
  explicit KyDbWorldVertex(const KyGePoint3d& position) { mPosition = position; }
  /// The vertex's subclass: its position and its DXF kind flags with those of its type.
  Kymo::ErrorStatus dxfOutVertex(KyDbDxfFiler* filer, const char* subclass, int kindFlags) const;
  Kymo::ErrorStatus dxfInVertex(KyDbDxfFiler* filer, const char* subclass);
};

/// A vertex of a 3d polyline.
class KyDb3dPolylineVertex : public KyDbWorldVertex {
public:
  KYRX_DECLARE_MEMBERS(KyDb3dPolylineVertex)
  KyDb3dPolylineVertex() = default;
  explicit KyDb3dPolylineVertex(const KyGePoint3d& position) : KyDbWorldVertex(position) {}
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
};

/// What the two polylines share: the vertices they own.
class KyDbVertexPolyline : public KyDbGeCurveEntity, public KyDbOwnedEntities {
public:
  std::size_t numVertices() const { return ownedCount(); }
  bool isClosed() const override { return mClosed; }
  Kymo::ErrorStatus setClosed(bool closed) { return setField(mClosed, closed); }
  Kymo::ErrorStatus subErase(bool erasing) override;
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;

protected:
  KyDbVertexPolyline() : KyDbOwnedEntities(static_cast<KyDbEntity&>(*this)) {}
  /// The live vertices that shape the curve (spline-control ones left out); none
  /// when one is not of the class the polyline takes (a damaged drawing).
  std::vector<const KyDbVertex*> curveVertices(KyRxClass* vertexClass) const;
  /// Opens every vertex for write, as a `Vertex`, then hands each to `move`.
  template <class Vertex, class Move> Kymo::ErrorStatus moveVertices(Move move)
  {
    return moveOwned<Vertex>([](KyDbObjectId) { return true; }, move);
  }
  void writeVertices(KyDbQdfFiler* filer) const;
  Kymo::ErrorStatus readVertices(KyDbQdfFiler* filer);
  bool mClosed = false;

private:
  const KyDbOwnedEntities* ownedSequence() const override { return this; }
};

class KyDb2dPolyline : public KyDbVertexPolyline {
public:
  KYRX_DECLARE_MEMBERS(KyDb2dPolyline)
  enum Poly2dType : std::uint8_t {
    k2dSimplePoly = 0,
    k2dFitCurvePoly = 1,
    k2dQuadSplinePoly = 2,
    k2dCubicSplinePoly = 3
  };
  Kymo::ErrorStatus appendVertex(KyDbObjectId& id, std::unique_ptr<KyDb2dVertex> vertex);
  bool takes(const KyDbEntity& item) const override { return KyDb2dVertex::cast(&item); }
  Poly2dType polyType() const { return mType; }
  Kymo::ErrorStatus setPolyType(Poly2dType type);
  const KyGeVector3d& normal() const { return mOcs.normal; }
  Kymo::ErrorStatus setNormal(const KyGeVector3d& normal);
  double elevation() const { return mOcs.elevation; }
  Kymo::ErrorStatus setElevation(double elevation);
  double thickness() const { return mThickness; }
  Kymo::ErrorStatus setThickness(double thickness);
  double defaultStartWidth() const { return mStartWidth; }
  double defaultEndWidth() const { return mEndWidth; }
  Kymo::ErrorStatus setDefaultWidths(double startWidth, double endWidth);
  /// A vertex's position in world coordinates.
  KyGePoint3d vertexPosition(const KyDb2dVertex& vertex) const;

  bool isPlanar() const override { return true; }
  void getEcs(KyGeMatrix3d& ecs) const override;
  Kymo::ErrorStatus getPlane(KyGePlane& plane) const override;
  /// As the lightweight polyline: similarities only when there are arcs.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  std::unique_ptr<KyGeCurve3d> geCurve() const override;
  void listData() const override;

private:
  KyDbOcs mOcs;
  double mThickness = 0.0, mStartWidth = 0.0, mEndWidth = 0.0;
  Poly2dType mType = k2dSimplePoly;
};

class KyDb3dPolyline : public KyDbVertexPolyline {
public:
  KYRX_DECLARE_MEMBERS(KyDb3dPolyline)
  enum Poly3dType : std::uint8_t {
    k3dSimplePoly = 0,
    k3dQuadSplinePoly = 1,
    k3dCubicSplinePoly = 2
  };
  KyDb3dPolyline() = default;
  /// A simple polyline through the points, made before it joins a drawing:
  /// the points become its vertices as it joins.
  KyDb3dPolyline(const std::vector<KyGePoint3d>& points, bool closed);
  Kymo::ErrorStatus appendVertex(KyDbObjectId& id, std::unique_ptr<KyDb3dPolylineVertex> vertex);
  /// Appends the vertices of the points it was made with (the drawing calls
  /// this as the polyline joins it).
  Kymo::ErrorStatus appendDetachedVertices();
  bool takes(const KyDbEntity& item) const override { return KyDb3dPolylineVertex::cast(&item); }
  Poly3dType polyType() const { return mType; }
  Kymo::ErrorStatus setPolyType(Poly3dType type);
  /// Every non-degenerate transform.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  std::unique_ptr<KyGeCurve3d> geCurve() const override;
  void listData() const override;

private:
  Poly3dType mType = k3dSimplePoly;
  std::vector<KyGePoint3d> mDetached;
};
