// QorImpMassElemBox.h - the mass-element shapes of width, depth and height:
// box, isosceles and right triangle prisms and pyramid. They differ only in
// their kind, their class's shape body cache and the body they build; the
// footprint is centred on the origin and the shape stands on Z = 0.
#pragma once
#include "QorImpMassElemKeyed.h"

/// What the four shapes share: width, depth and height, filed and keyed alike.
class QorImpMassElemWdhShape : public QorImpMassElemKeyed<QorThreeDistancesRCKey> {
public:
  double width() const { return distance(0); }
  double depth() const { return distance(1); }
  double height() const { return distance(2); }
  /// Width and depth by the magnitude of their factors, the height keeping its sign.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  /// The box around the shape, for all four kinds.
  Kymo::ErrorStatus getLocalExtents(KyGeBoundBlock3d& extents) const override;
  /// Flags 1, 2, 4 keep the width, depth, height; eOutOfRange above the
  /// maximum, eInvalidInput for sides not above the minimum (a kept negative
  /// height too).
  Kymo::ErrorStatus setLocalExtents(const KyGeBoundBlock3d& extents, int flags) override;
  /// The footprint as a closed counter-clockwise polyline, placed in the world.
  std::unique_ptr<KyDbCurve> createCurve() const override;

protected:
  /// The footprint's corners, counter-clockwise from (-w/2, -d/2).
  void footprint(Formix::Point3d corners[4]) const;
};

class QorImpMassElemBox : public QorImpMassElemWdhShape {
  QOR_KEYED_SHAPE_MEMBERS(QorImpMassElemBox, kQorMassElemBox)
};

class QorImpMassElemIsoc : public QorImpMassElemWdhShape {
  QOR_KEYED_SHAPE_MEMBERS(QorImpMassElemIsoc, kQorMassElemIsoc)
};

class QorImpMassElemRightTriangle : public QorImpMassElemWdhShape {
  QOR_KEYED_SHAPE_MEMBERS(QorImpMassElemRightTriangle, kQorMassElemRightTriangle)
};

class QorImpMassElemPyramid : public QorImpMassElemWdhShape {
  QOR_KEYED_SHAPE_MEMBERS(QorImpMassElemPyramid, kQorMassElemPyramid)
};
