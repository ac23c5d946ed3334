// QorGsSampledCircle.h - the geometry helpers of the viewer's overlays: a
// full circle sampled into a closed point list, and an arrow mesh of a
// cylinder with a cone on top.
#pragma once
#include <vector>

#include "KyGeCircArc3d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

/// A full circle and the points last sampled on it.
class QorGsSampledCircle {
public:
  QorGsSampledCircle() = default;
  QorGsSampledCircle(const KyGePoint3d& centre, const KyGeVector3d& normal, double radius);
  /// n points of the circle by count, then the first again: n + 1 points
  /// that close on themselves. Nothing for n below 1.
  void samplePoints(int n);
  /// Points (with their parameters) no further than the deviation off the
  /// circle, over its whole interval.
  void sampleByDeviation(double deviation);
  const std::vector<KyGePoint3d>& points() const { return mPoints; }
  const std::vector<double>& parameters() const { return mParameters; }
  const KyGeCircArc3d& arc() const { return mArc; }

private:
  std::vector<KyGePoint3d> mPoints;
  std::vector<double> mParameters;
  KyGeCircArc3d mArc;
};

/// A unit arrow along z: a cylinder of n sides from 0 to 1, a bottom fan at
/// the origin and a cone to the tip at 1.25. Every triangle is written as 3
/// followed by its three vertex indices.
class QorGsArrowMesh {
public:
  explicit QorGsArrowMesh(int sides) : mSides(sides) {}
  /// Nothing for fewer than 3 sides.
  void build();
  int vertexCount() const { return int(mVertices.size()); }
  const std::vector<KyGePoint3d>& vertices() const { return mVertices; }
  const std::vector<KyGeVector3d>& normals() const { return mNormals; }
  const std::vector<int>& side() const { return mSide; }
  const std::vector<int>& bottom() const { return mBottom; }
  const std::vector<int>& tip() const { return mTip; }

private:
  int mSides;
  std::vector<KyGePoint3d> mVertices;
  std::vector<KyGeVector3d> mNormals;
  std::vector<int> mSide, mBottom, mTip;
};
