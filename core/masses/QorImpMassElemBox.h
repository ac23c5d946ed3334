// QorImpMassElemBox.h - the mass-element shapes of width, depth and height:
// box, isosceles and right triangle prisms and pyramid. They differ only in
// their kind, their class's shape body cache and the body they build; the
// footprint is centred on the origin and the shape stands on Z = 0.
#pragma once
#include <array>
#include <memory>

#include "QorCacheKey.h"
#include "QorImpMassElem.h"

/// What the four shapes share. Width, depth and height make the key of the
/// class's shape body cache; each class gives its entry up in its destructor,
/// while its cache is still known.
class QorImpMassElemWdhShape : public QorImpMassElem {
public:
  using Cache = QorShapeBodyCache<QorThreeDistancesRCKey>;

  /// The other's dimensions when it is of this class (eInvalidInput otherwise).
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void describe(QorDesc& list) const override;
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
  /// Shared with every element of this class, size and facet settings.
  const Formix::Body* body() const override;
  Kymo::ErrorStatus getWidth(double& value) const override;
  Kymo::ErrorStatus setWidth(double value) override;
  Kymo::ErrorStatus getDepth(double& value) const override;
  Kymo::ErrorStatus setDepth(double value) override;
  Kymo::ErrorStatus getHeight(double& value) const override;
  Kymo::ErrorStatus setHeight(double value) override;

  /// Index 0 width, 1 depth, 2 height: eInvalidInput unless the magnitude
  /// lies between the minimum and maximum distance.
  Kymo::ErrorStatus setDimension(double value, int index);
  double width() const { return mSizes[0]; }
  double depth() const { return mSizes[1]; }
  double height() const { return mSizes[2]; }

protected:
  /// The shape body cache of the element's class.
  virtual Cache& cache() const = 0;
  /// Gives up this element's use of its cache entry.
  void releaseEntry() const { releaseShapeCacheEntry(cache(), key()); }
  /// The footprint's corners, counter-clockwise from (-w/2, -d/2).
  void footprint(Formix::Point3d corners[4]) const;

private:
  QorThreeDistancesRCKey key() const
  {
    return QorThreeDistancesRCKey(KyGePoint3d(width(), depth(), height()));
  }
  /// Releases the cache entry and takes the three values.
  void storeDimensions(double width, double depth, double height);

  // Kept bare: every element holds them, the key object only the cache.
  std::array<double, 3> mSizes{};
};

class QorImpMassElemBox : public QorImpMassElemWdhShape {
public:
  KYRX_DECLARE_MEMBERS(QorImpMassElemBox)
  QorImpMassElemBox();
  ~QorImpMassElemBox() override;
  int shapeType() const override { return kQorMassElemBox; }
  std::unique_ptr<Formix::Body> createBody() const override;
  static Cache& shapeCache();

protected:
  Cache& cache() const override { return shapeCache(); }
};

class QorImpMassElemIsoc : public QorImpMassElemWdhShape {
public:
  KYRX_DECLARE_MEMBERS(QorImpMassElemIsoc)
  QorImpMassElemIsoc();
  ~QorImpMassElemIsoc() override;
  int shapeType() const override { return kQorMassElemIsoc; }
  std::unique_ptr<Formix::Body> createBody() const override;
  static Cache& shapeCache();

protected:
  Cache& cache() const override { return shapeCache(); }
};

class QorImpMassElemRightTriangle : public QorImpMassElemWdhShape {
public:
  KYRX_DECLARE_MEMBERS(QorImpMassElemRightTriangle)
  QorImpMassElemRightTriangle();
  ~QorImpMassElemRightTriangle() override;
  int shapeType() const override { return kQorMassElemRightTriangle; }
  std::unique_ptr<Formix::Body> createBody() const override;
  static Cache& shapeCache();

protected:
  Cache& cache() const override { return shapeCache(); }
};

class QorImpMassElemPyramid : public QorImpMassElemWdhShape {
public:
  KYRX_DECLARE_MEMBERS(QorImpMassElemPyramid)
  QorImpMassElemPyramid();
  ~QorImpMassElemPyramid() override;
  int shapeType() const override { return kQorMassElemPyramid; }
  std::unique_ptr<Formix::Body> createBody() const override;
  static Cache& shapeCache();

protected:
  Cache& cache() const override { return shapeCache(); }
};
