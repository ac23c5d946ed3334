// QorBrepFacets.h - the faceted mesh older free-form records stored their
// body in: points, a face list of counts and point indices, and optional
// edge visibility flags. It converts to and from modeller bodies. Counts
// and indices read from a drawing are checked before anything uses them.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "FormixCallbacks.h"
#include "KyGePoint3d.h"
#include "QorImpObj.h"

class KyGeBoundBlock3d;
class KyGeVector3d;
class QorBrepFacets;
namespace Formix {
class Body;
class Vertex;
} // namespace Formix

/// One flag per face-list vertex entry: 1 the edge starting there is visible.
class VisibilityVector : public std::vector<std::uint8_t> {
public:
  VisibilityVector() = default;
  VisibilityVector(std::size_t length, std::uint8_t value)
      : std::vector<std::uint8_t>(length, value)
  {
  }
};

/// Adds the triangulation's pieces as faces of the facet set.
class ShellFaceCallback : public Formix::OutputTriangleCallback {
public:
  /// `numbers` gives each vertex's 1-based point number.
  ShellFaceCallback(QorBrepFacets& facets, std::unordered_map<const Formix::Vertex*, int> numbers);
  void outputTriangle(Formix::Edge* const* edges, int count) override;
  void outputTriStrip(Formix::Edge* const*, int) override {}

private:
  QorBrepFacets& mFacets;
  // Found by the vertex, not by comparing points: a mesh of n faces stays O(n).
  std::unordered_map<const Formix::Vertex*, int> mNumbers;
};

class QorBrepFacets : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorBrepFacets)

  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;

  QorBrepFacets();
  explicit QorBrepFacets(const Formix::Body& body);
  ~QorBrepFacets() override;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// Counts and indices that don't fit the points are refused (eInvalidInput).
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  /// eOutOfRange for entries beyond Int16 or more flags than a UInt16 counts.
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// A face list that does not fit its points is an error (not fixable).
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;

  std::vector<KyGePoint3d>& points() { return mPoints; }
  const std::vector<KyGePoint3d>& points() const { return mPoints; }
  std::vector<std::int32_t>& faceList() { return mFaceList; }
  const std::vector<std::int32_t>& faceList() const { return mFaceList; }
  const VisibilityVector* visibility() const { return mVisibility.get(); }

  /// A triangle (d = 0) or quadrilateral of signed 1-based numbers.
  void addFace(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
  /// 0 adds nothing; negative numbers mark the edge starting there hidden.
  void addFaceVertex(std::int32_t v);
  int faceCount() const;
  /// Never more than the positions that follow each count.
  int vertexEntryCount() const;
  /// Every point within the coordinate bound, every count at least 3 and
  /// within the list, every index a point.
  bool isWellFormed() const;

  /// Points of the body's vertices and its faces as triangles and
  /// quadrilaterals; false for a null, negated or invalid body.
  bool setFromBody(const Formix::Body& body, bool append);
  /// The faces stitched into a body; false (body empty) for a malformed
  /// list or a result that is no valid solid.
  bool buildBody(Formix::Body& body) const;
  Kymo::ErrorStatus getExtents(KyGeBoundBlock3d& extents) const;
  void scalePoints(const KyGeVector3d& factors);
  void translatePoints(const KyGeVector3d& offset);

private:
  std::vector<KyGePoint3d> mPoints;
  std::vector<std::int32_t> mFaceList;
  std::unique_ptr<VisibilityVector> mVisibility;
};
