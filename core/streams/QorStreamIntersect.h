// QorStreamIntersect.h - the stream that gathers the curves an object draws,
// so that two objects' curves can be intersected.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "KyGeCurve3d.h"
#include "QorStreamKymo.h"

class KyGePlane;

/// Draws nothing: keeps the segments, circular arcs, construction lines and
/// rays that reach it, in drawing order. Texts give none.
class QorStreamIntersect : public QorStreamKymo {
public:
  KYRX_DECLARE_MEMBERS(QorStreamIntersect)
  QorStreamIntersect() : QorStreamIntersect(nullptr, 0) {}
  /// Only geometry of the sub-entity of the marker is kept; 0 keeps all.
  QorStreamIntersect(KyDbDatabase* database, std::intptr_t selectionMarker)
      : QorStreamKymo(database), mSelectionMarker(selectionMarker)
  {
  }

  std::intptr_t selectionMarker() const { return mSelectionMarker; }
  const std::vector<std::unique_ptr<KyGeCurve3d>>& curves() const { return mCurves; }
  /// Appends where this stream's curves meet the other's (not made unique);
  /// answers the array's length.
  int intersectWith(const QorStreamIntersect& other, std::vector<KyGePoint3d>& points) const;
  /// Lays every curve into the plane along its normal: arcs in planes
  /// parallel to it stay arcs, others become the segments of their samples.
  void projectOnto(const KyGePlane& plane);

  /// Host hatches only under the hatch selection-marker switch; no
  /// multiline texts, no points.
  void drawEntity(const KyDbEntity* entity, bool pushProperties) override;
  void text(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, const char*, std::int32_t,
            bool, const KyGiTextStyle&) override
  {
  }
  void textWithHeight(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, double, double,
                      double, const char*) override
  {
  }
  void text3d(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, const char*,
              std::int32_t, bool, const KyGiTextStyle&) override
  {
  }
  void circArcPrimitive(const KyGeCircArc3d& arc) override;
  /// A line of no length is no curve.
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override;
  void xlinePrimitive(const KyGePoint3d& first, const KyGePoint3d& second) override;
  void rayPrimitive(const KyGePoint3d& base, const KyGePoint3d& through) override;

  // Properties mean nothing to intersecting.
  void pushEntityProperties(const KyDbEntity*) override {}
  void pushComponentProperties(const QorDispCompEnt*) override {}
  void popProperties() override {}
  void pushLayer(KyDbObjectId) override {}
  void popLayer() override {}
  void pushColor(const KyCmColor&) override {}
  void pushColorIndex(std::uint16_t) override {}
  void popColor() override {}
  void pushLinetype(KyDbObjectId) override {}
  void popLinetype() override {}
  void pushFillType(int) override {}
  void popFillType() override {}
  void pushLineWeight(int) override {}
  void popLineWeight() override {}
  void pushLinetypeScale(double) override {}
  void popLinetypeScale() override {}
  bool drawsHatching() const override;
  bool drawsAuxiliaryGraphics() const override { return false; }
  /// Sampled curves are sampled finer than drawing needs.
  double circleDeviation(const KyGePoint3d&) const override { return 0.1; }

private:
  /// Geometry of another sub-entity than the stream's gives no curve.
  bool otherSubentity() const;

  std::intptr_t mSelectionMarker;
  std::vector<std::unique_ptr<KyGeCurve3d>> mCurves;
};
