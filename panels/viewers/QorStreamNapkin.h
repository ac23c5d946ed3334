// QorStreamNapkin.h - the sketch stream: each line and circular arc drawn
// into it becomes one or more hand-drawn strokes, lightweight polylines
// that wobble about the curve, overshoot its ends and swell at both ends.
#pragma once
#include <memory>
#include <vector>

#include "QorStreamKymo.h"

class KyDbEntity;

class QorStreamNapkin : public QorStreamKymo {
public:
  KYRX_DECLARE_MEMBERS(QorStreamNapkin)
  using Entities = std::vector<std::unique_ptr<KyDbEntity>>;

  /// No list: it draws nothing.
  QorStreamNapkin() = default;
  /// New strokes, in no drawing yet, are appended to the caller's list.
  QorStreamNapkin(KyDbDatabase* database, Entities* output);

  /// Mean spacing of the stroke's points, their largest sideways offset
  /// (also the largest end width), a length kept with them, strokes per
  /// curve, and whether strokes start before and end after the curve.
  int setParameters(double step, double amplitude, double thirdLength, int passes, bool overshoot);
  /// 0, 1 or 2: how much a short curve's step and amplitude shrink.
  int setStyle(int style);
  /// The strokes made so far (the list keeps them).
  std::vector<KyDbEntity*> entities() const;
  /// The stream's current layer, linetype, lineweight, linetype scale,
  /// colour and plot style on a new entity.
  void applyProperties(KyDbEntity& entity) const;
  /// Strokes the curve from its start over the parameter length; kind 1 a
  /// line segment, 2 a circular arc.
  void stroke(const KyGeCurve3d& curve, double parameterLength, int kind);

  void circArcPrimitive(const KyGeCircArc3d& arc) override;
  void polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed, int kind,
                         const KyGeVector3d* normal) override;
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override;
  bool drawsAuxiliaryGraphics() const override { return false; }

private:
  /// One pass: the stroke's points about the curve.
  std::vector<KyGePoint3d> strokePoints(const KyGeCurve3d& curve, double parameterLength, int kind,
                                        double length, double step, double amplitude) const;
  /// The points as a lightweight polyline in the curve's frame, swollen at
  /// both ends.
  std::unique_ptr<KyDbEntity> strokeEntity(const std::vector<KyGePoint3d>& points,
                                           const KyGeCurve3d& curve, double parameterLength,
                                           int kind, double amplitude) const;
  KyDbDatabase* targetDatabase() const;

  Entities* mOutput = nullptr;
  int mStyle = 1;
  double mStep = 1.0;
  double mAmplitude = 1.0;
  double mThirdLength = 1.0;
  int mPasses = 1;
  bool mOvershoot = true;
};
