// QorClipMask.h - a mask on an output stream's clipping stack together with
// a box index over its profile's edges, so that a line or arc drawn under it
// meets only the edges near it instead of all of them.
#pragma once
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "KyGeMatrix3d.h"
#include "KyGePoint2d.h"
#include "KyGeVector2d.h"
#include "QorImpMaskProfile.h"

class KyGeCurve2d;
class QorGeSegment2d;

/// Owns the mask; the index is built once, when the mask goes on the stack,
/// and holds as long as the mask's profile and plane are left alone.
class QorClipMask {
public:
  explicit QorClipMask(std::unique_ptr<QorImpMaskProfile> mask);
  ~QorClipMask();
  QorClipMask(const QorClipMask&) = delete;
  QorClipMask& operator=(const QorClipMask&) = delete;

  const QorImpMaskProfile& mask() const { return *mMask; }
  /// World to the mask's plane coordinates, where its profile lies.
  const KyGeMatrix3d& worldToPlane() const { return mWorldToPlane; }
  /// Appends where the curve (in plane coordinates) meets the profile's edges.
  void appendCrossings(const KyGeCurve2d& curve, std::vector<KyGePoint2d>& hits) const;
  /// The mask's own rule, judged through the index.
  bool clipsPoint(const KyGePoint3d& point) const;
  /// The profile's classification of a point in plane coordinates.
  int classifyPoint(const KyGePoint2d& point) const;

private:
  /// The box index over the edges, kept in the source file: its templates
  /// would otherwise be read by every file that draws through a stream.
  struct Edges;

  bool isWithinBounds(const KyGePoint2d& point) const;
  /// How many edges a ray from the point along an axis direction crosses;
  /// empty when the ray meets a vertex, grazes an arc or starts on an edge.
  std::optional<int> countRayCrossings(const KyGePoint2d& point,
                                       const KyGeVector2d& direction) const;

  std::unique_ptr<QorImpMaskProfile> mMask;
  KyGeMatrix3d mWorldToPlane;
  std::unique_ptr<Edges> mEdges;
};
