// QorDbRoof.h - a roof made from its edges: the plate outline with a slope,
// heights and overhang per edge; the faces are computed from them and
// never filed. Setters refuse what is invalid with a status and leave the
// roof unchanged.
#pragma once
#include <memory>
#include <vector>

#include "KyGePoint3d.h"
#include "QorDbGeo.h"
#include "QorEdifexClass.h"
#include "QorRoofEdges.h"
#include "QorRoofFaces.h"

class KyDbDatabase;

/// Everything a roof files of its own, read aside before it replaces the
/// roof's so a damaged record changes nothing.
struct QOR_EDIFEX_API QorRoofData {
  enum MatchSelector { kMatchPlateHeight, kMatchSlope, kMatchOverhang, kMatchCount };
  QorRoofEdges edges;
  /// Of every face, square to it; what a roof slab made of a face takes.
  double thickness = 250.0;
  int matchSelector = kMatchSlope;
  /// How the eaves are cut: QorRoofFace::kPlumbCut or kSquareCut.
  int edgeCut = 0;
  bool damaged = false;

  /// The level whose record added the edge cut; roofs filed before it read
  /// with plumb eaves.
  static constexpr std::int16_t kGrownVersion = 42;

  bool isValid() const;
  bool operator==(const QorRoofData&) const = default;
  template <class F> void fields(F& f)
  {
    olderFields(f);
    f.integer(94, edgeCut);
  }
  template <class F> void olderFields(F& f)
  {
    edges.fields(f, damaged);
    f.real(40, thickness);
    f.integer(93, matchSelector);
  }
};

class QOR_EDIFEX_API QorDbRoof : public QorDbGeo {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbRoof, QorRoofData::kGrownVersion)

public:
  QorDbRoof();
  ~QorDbRoof() override;

  /// Copies of the edges in roof order; false for a roof without edges.
  bool getEdges(QorRoofEdges& edges) const;
  /// eInvalidInput, no change, for an outline that is not closed or whose
  /// faces cannot be made.
  Kymo::ErrorStatus setEdges(const QorRoofEdges& edges);
  /// The segments of `outline`, each edge taking the faces and overhang of
  /// the roof's edge it lies on; the default outline for none.
  Kymo::ErrorStatus setEdgesFrom(const QorRoofEdges* outline);
  /// Makes the faces again from the edges. eInvalidInput, the faces as
  /// they were, for a non-convex outline of unequal slopes, which needs a
  /// weighted skeleton this library does not have.
  Kymo::ErrorStatus recompute();
  /// The faces and lines, made again when the edges changed since.
  const QorRoofGeometry& geometry() const;

  /// Moves the edges so that `planBase` lands on `base` and sets the
  /// roof's location and normal; eInvalidInput for a normal within `tol`
  /// of zero or a point that is not finite.
  Kymo::ErrorStatus setPlacement(const KyGePoint3d& base, const KyGePoint3d& planBase,
                                 const KyGeVector3d& normal, double tol);
  /// The edge within `tol` of the point in plan; false for none.
  bool getEdgeAtPoint(QorRoofEdge& edge, const KyGePoint3d& point, double tol) const;
  /// Edge numbers from 1; others are left out. Shown in the plan until
  /// unhighlighted; not filed.
  virtual void highlightEdges(const std::vector<int>& indexes);
  virtual void unhighlightEdges(const std::vector<int>& indexes);
  const std::vector<int>& highlightedEdges() const { return mHighlighted; }

  /// Which value every edge shares that Match "All" copies.
  int matchSelector() const { return mData.matchSelector; }
  Kymo::ErrorStatus setMatchSelector(int selector);
  /// False when the edges do not share the selected value.
  bool matchValue(double& value) const;
  Kymo::ErrorStatus setMatchValue(double value);

  /// Moves the edges with the placement, in plan only (eInvalidInput for a
  /// transform that turns, scales, mirrors or lifts the roof).
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;

  double thickness() const { return mData.thickness; }
  Kymo::ErrorStatus setThickness(double thickness);
  /// QorRoofFace::kPlumbCut or kSquareCut; eInvalidInput for any other.
  int edgeCut() const { return mData.edgeCut; }
  Kymo::ErrorStatus setEdgeCut(int cut);

  /// The run rises are given over: 12 in inch and foot drawings, else 100.
  static double standardRun(const KyDbDatabase* database);
  /// |tan| times the drawing's run; 0 within 1e-7 of a right angle, where
  /// the rise has no number.
  static double riseFromSlope(double slope, const KyDbDatabase* database);
  /// The same over any run.
  static double riseOverRun(double slope, double run);
  static double slopeFromRise(double rise, double run);

  /// The class id of IQorRoof's objects, which automation makes for a roof.
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  void describe(QorDesc& list) const override;
  const QorRoofData& data() const { return mData; }

private:
  Kymo::ErrorStatus replaceEdges(QorRoofEdges edges);

  QorRoofData mData;
  std::vector<int> mHighlighted;
  // The faces and the edges they were made from, so that undo and file
  // reads, which replace the values wholesale, are seen as changes too.
  mutable QorRoofGeometry mGeometry;
  mutable QorRoofEdges mGeometryFrom;
};

QOR_EDIFEX_API Kymo::ErrorStatus qorOpenRoof(QorDbRoof*& roof, KyDbObjectId id, KyDbOpenMode mode,
                                             bool openErased = false);
