// QorStorageCurves.h - the line-work kinds of stored graphics: polylines
// (which also hold lines), circular arcs, planar faces and hatch lines.
#pragma once
#include <memory>

#include "KyGeCircArc3d.h"
#include "QorGraphicsStorage.h"

class KyGeEntity3d;

/// An open chain of points; a line is a chain of two.
class QorStoragePline : public QorGraphicsStorage {
public:
  KYRX_DECLARE_MEMBERS(QorStoragePline)

  const std::vector<KyGePoint3d>& points() const { return mPoints; }
  Kymo::ErrorStatus setPoints(std::vector<KyGePoint3d> points);

  Kymo::ErrorStatus addToExtents(KyDbExtents& extents) const override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  std::vector<KyGePoint3d> mPoints;
};

/// A circular arc, or none.
class QorStorageArc : public QorGraphicsStorage {
public:
  KYRX_DECLARE_MEMBERS(QorStorageArc)

  /// Null when no arc is held.
  const KyGeCircArc3d* arc() const { return mArc.get(); }
  /// Sets `arc` to the stored one; eNotApplicable (and `arc` untouched) when none.
  Kymo::ErrorStatus getArc(KyGeCircArc3d& arc) const;
  /// Keeps a copy of a circular arc; another kind of curve is refused (eInvalidInput).
  Kymo::ErrorStatus setArc(const KyGeEntity3d& curve);

  Kymo::ErrorStatus addToExtents(KyDbExtents& extents) const override;
  /// The arc scales about the world origin by the x factor.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  std::unique_ptr<KyGeCircArc3d> mArc;
};

/// A closed planar polygon; edge i runs from point i to the next, the last
/// back to the first. Only the first 32 edges can be hidden.
class QorStorageFace : public QorGraphicsStorage {
public:
  KYRX_DECLARE_MEMBERS(QorStorageFace)

  static constexpr int kHideableEdges = 32;

  const std::vector<KyGePoint3d>& points() const { return mPoints; }
  /// Bit i set: edge i is not drawn.
  std::uint32_t invisibleEdges() const { return mInvisible; }
  /// All edges visible.
  Kymo::ErrorStatus setPoints(std::vector<KyGePoint3d> points);
  /// `visibility` holds one value per edge, 0 for hidden; a list of
  /// another length than the points is refused (eInvalidInput).
  Kymo::ErrorStatus setPointsWithVisibility(std::vector<KyGePoint3d> points,
                                            std::span<const int> visibility);
  /// One value per edge: 0 hidden, 1 drawn.
  std::vector<int> edgeVisibility() const;

  Kymo::ErrorStatus addToExtents(KyDbExtents& extents) const override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  std::vector<KyGePoint3d> mPoints;
  std::uint32_t mInvisible = 0;
};

/// Hatch lines as separate segments, of kind 1 or 2 (2: lines of faces
/// that a cut volume contributed).
class QorStorageHatch : public QorGraphicsStorage {
public:
  KYRX_DECLARE_MEMBERS(QorStorageHatch)

  int kind() const { return (mFlags & kKindTwo) ? 2 : 1; }
  /// Any kind other than 1 is kind 2.
  Kymo::ErrorStatus setKind(int kind);
  Kymo::ErrorStatus addSegment(const KyGePoint3d& start, const KyGePoint3d& end);
  int segmentCount() const { return static_cast<int>(mStarts.size()); }
  /// eInvalidIndex for an index outside the segments.
  Kymo::ErrorStatus getSegment(int index, KyGePoint3d& start, KyGePoint3d& end) const;

  /// Hatch lines add nothing to extents (eInvalidInput).
  Kymo::ErrorStatus addToExtents(KyDbExtents& extents) const override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  static constexpr std::uint16_t kKindTwo = 1;
  std::vector<KyGePoint3d> mStarts;
  std::vector<KyGePoint3d> mEnds;
  std::uint16_t mFlags = 0;
};
