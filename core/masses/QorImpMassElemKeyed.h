// QorImpMassElemKeyed.h - what the keyed shapes of round and roofed forms
// share: their distances are the key of their class's shape body cache, the
// five named dimensions map onto them, and a layout table tells their labels,
// native order and DXF groups, so filing, copying and describing are written once.
#pragma once
#include <array>
#include <memory>
#include <tuple>
#include <vector>

#include "KyGePoint2d.h"
#include "QorCacheKey.h"
#include "QorImpMassElem.h"

class KyGeMatrix3d;

/// One distance of a keyed shape.
struct QorKeyedDistance {
  unsigned label;   // resource id of its name in descriptions
  const char* name; // the name when the resource is missing
  int dxfGroup;     // group code in DXF records
  bool radius;      // checked by the diameter
};

/// The distances most shapes have.
inline constexpr QorKeyedDistance kQorWidthDistance{14244, "Width", 42, false};
inline constexpr QorKeyedDistance kQorDepthDistance{14239, "Depth", 44, false};
inline constexpr QorKeyedDistance kQorHeightDistance{14240, "Height", 41, false};
inline constexpr QorKeyedDistance kQorRadiusDistance{14242, "Radius", 43, true};

/// What a side the new extents leave out is set to.
inline constexpr double kQorLeftOutSide = 1e300;

/// How a shape's distances are named, filed and reached. The five dimension
/// entries (width, depth, height, radius, rise) give a distance index or -1.
template <std::size_t N> struct QorKeyedLayout {
  std::array<int, 5> dimensions;
  std::array<QorKeyedDistance, N> distances;
  /// Distance indices in native record order.
  std::array<int, N> nativeOrder;
  /// Distance indices in DXF record order and in description order.
  std::array<int, N> dxfOrder;
  std::vector<int> described;
};

template <class Key> class QorImpMassElemKeyed : public QorImpMassElem {
public:
  using Cache = QorShapeBodyCache<Key>;
  static constexpr std::size_t kCount =
      std::tuple_size_v<std::remove_cvref_t<decltype(std::declval<Key>().distances())>>;
  using Layout = QorKeyedLayout<kCount>;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// The other's distances when it is of this class (eInvalidInput otherwise).
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void describe(QorDesc& list) const override;
  /// Shared with every element of this class, size and facet settings.
  const Formix::Body* body() const override { return lookUpShapeBody(cache(), key()); }
  Kymo::ErrorStatus getWidth(double& value) const override { return getAt(0, value); }
  Kymo::ErrorStatus setWidth(double value) override { return setAt(0, value); }
  Kymo::ErrorStatus getDepth(double& value) const override { return getAt(1, value); }
  Kymo::ErrorStatus setDepth(double value) override { return setAt(1, value); }
  Kymo::ErrorStatus getHeight(double& value) const override { return getAt(2, value); }
  Kymo::ErrorStatus setHeight(double value) override { return setAt(2, value); }
  Kymo::ErrorStatus getRadius(double& value) const override { return getAt(3, value); }
  Kymo::ErrorStatus setRadius(double value) override { return setAt(3, value); }
  Kymo::ErrorStatus getRise(double& value) const override { return getAt(4, value); }
  Kymo::ErrorStatus setRise(double value) override { return setAt(4, value); }

  double distance(std::size_t index) const { return mDistances[index]; }
  /// eInvalidInput unless qorMinimumDistance < |value| and |check| <
  /// qorMaximumDistance; a value equal within tolerance changes nothing.
  Kymo::ErrorStatus setDimension(double value, double check, std::size_t index);

protected:
  using Distances = std::array<double, kCount>;

  virtual Cache& cache() const = 0;
  virtual const Layout& layout() const = 0;
  /// A distance through its setter's rule (radii checked by their diameter).
  virtual Kymo::ErrorStatus setDistance(std::size_t index, double value);
  /// Gives up this element's use of its cache entry.
  void releaseEntry() const { releaseShapeCacheEntry(cache(), key()); }
  /// Releases the cache entry and takes the values as they are.
  void storeDistances(const Distances& distances);
  void storeDistance(std::size_t index, double value)
  {
    releaseEntry();
    mDistances[index] = value;
  }
  /// Distances read natively, after the change test; the cone completes its second radius.
  virtual void takeReadDistances(Distances& read) { (void)read; }
  /// Write access, then the values.
  Kymo::ErrorStatus resize(const Distances& distances);

private:
  Key key() const
  {
    Key key;
    for (std::size_t i = 0; i < kCount; ++i)
      key.setDistance(i, mDistances[i]);
    return key;
  }
  Kymo::ErrorStatus getAt(int dimension, double& value) const;
  Kymo::ErrorStatus setAt(int dimension, double value);

  Distances mDistances{};
};

/// Side lengths of a block: eOutOfRange when one exceeds qorMaximumDistance.
Kymo::ErrorStatus qorBlockSides(const KyGeBoundBlock3d& block, double& x, double& y, double& z);
/// The block from the corner with sides along the axes.
void qorSetExtentsBlock(KyGeBoundBlock3d& block, const KyGePoint3d& corner, double x, double y,
                        double z);
/// The box rule of resizing by extents: flags 1, 2, 4 keep w, d, h; eOutOfRange
/// above the maximum, eInvalidInput unless the sides exceed the minimum (the
/// height itself, so a kept negative height is refused).
Kymo::ErrorStatus qorBoxSides(const KyGeBoundBlock3d& extents, int flags, double w, double d,
                              double h, double& x, double& y, double& z);
/// The rectangle (-w/2, -d/2) to (w/2, d/2), counter-clockwise.
std::vector<KyGePoint2d> qorCentredRectangle(double w, double d);
/// A closed lightweight polyline through the points, placed by the matrix.
std::unique_ptr<KyDbCurve> qorClosedOutline(const std::vector<KyGePoint2d>& points,
                                            const KyGeMatrix3d& placement);

extern template class QorImpMassElemKeyed<QorDistanceRCKey>;
extern template class QorImpMassElemKeyed<QorTwoDistancesRCKey>;
extern template class QorImpMassElemKeyed<QorThreeDistancesRCKey>;
extern template class QorImpMassElemKeyed<QorFourDistancesRCKey>;

/// Registration, construction, the cache release at destruction and the cache of a keyed shape.
#define QOR_KEYED_SHAPE(CLASS)                                                                     \
  KYRX_DEFINE_MEMBERS(CLASS, QorImpMassElem, QorImpMassElem::kCurrentVersion,                      \
                      []() -> KyRxObject* { return new CLASS; })                                   \
  QOR_CLASS_INFO(CLASS, QorImpMassElem, gQorCoreModule, -1, -1);                                   \
  CLASS::CLASS() = default;                                                                        \
  CLASS::~CLASS()                                                                                  \
  {                                                                                                \
    releaseEntry();                                                                                \
  }                                                                                                \
  CLASS::Cache& CLASS::shapeCache()                                                                \
  {                                                                                                \
    static Cache cache;                                                                            \
    return cache;                                                                                  \
  }

/// The declarations QOR_KEYED_SHAPE defines, and the shape's kind.
#define QOR_KEYED_SHAPE_MEMBERS(CLASS, KIND)                                                       \
public:                                                                                            \
  KYRX_DECLARE_MEMBERS(CLASS)                                                                      \
  CLASS();                                                                                         \
  ~CLASS() override;                                                                               \
  int shapeType() const override                                                                   \
  {                                                                                                \
    return KIND;                                                                                   \
  }                                                                                                \
  std::unique_ptr<Formix::Body> createBody() const override;                                       \
  static Cache& shapeCache();                                                                      \
                                                                                                   \
protected:                                                                                         \
  Cache& cache() const override                                                                    \
  {                                                                                                \
    return shapeCache();                                                                           \
  }                                                                                                \
  const Layout& layout() const override;                                                           \
                                                                                                   \
public:
