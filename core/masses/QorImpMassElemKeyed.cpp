// QorImpMassElemKeyed.cpp - the keyed shapes' common dimension rule, copy,
// description and filing, driven by each shape's layout table.
#include "QorImpMassElemKeyed.h"

#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyGeContext.h"
#include "KyRxClass.h"
#include "QorCoreTexts.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGePoints.h"
#include "QorGeTolerance.h"

// Keeps a fixed array of distances that doubles as the key of the shape body cache, and reads,
// changes, copies, describes and files that array through indices from the shape's layout table. A
// named dimension is turned into an array index by getAt and setAt, and a set value passes
// setDistance and the range rule of setDimension before it is stored. Each store first gives up
// the cache entry held under the old values. The free functions at the end turn extents into sides
// and sides into blocks and outlines for the shapes.
template <class Key>
Kymo::ErrorStatus QorImpMassElemKeyed<Key>::getAt(int dimension, double& value) const
{
  const int index = layout().dimensions[dimension];
  if (index < 0)
    return Kymo::eDimensionNotApplicable;
  value = mDistances[index];
  return Kymo::eOk;
}

template <class Key> Kymo::ErrorStatus QorImpMassElemKeyed<Key>::setAt(int dimension, double value)
{
  const int index = layout().dimensions[dimension];
  return index < 0 ? Kymo::eDimensionNotApplicable : setDistance(index, value);
}

template <class Key>
Kymo::ErrorStatus QorImpMassElemKeyed<Key>::setDistance(std::size_t index, double value)
{
  // For a radius r the upper limit applies to 2r, while the lower limit still applies to r itself.
  return setDimension(value, layout().distances[index].radius ? 2 * value : value, index);
}

template <class Key>
Kymo::ErrorStatus QorImpMassElemKeyed<Key>::setDimension(double value, double check,
                                                         std::size_t index)
{
  // NaN fails both comparisons.
  if (!(std::fabs(value) > qorMinimumDistance && std::fabs(check) < qorMaximumDistance) ||
      index >= kCount)
    return Kymo::eInvalidInput;
  // Compared before write access is asked for, so setting the present value again succeeds without
  // it and keeps the cache entry.
  if (qorIsEqualWithinTolerance(value, mDistances[index], KyGeContext::gTol.equalPoint()))
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // key() is computed from mDistances, so the release must come before the assignment; afterwards
  // it would name the entry of the new size.
  releaseEntry();
  mDistances[index] = value;
  return Kymo::eOk;
}

// Checks neither range nor write access; resize and copyFrom ask for access before they call it.
template <class Key> void QorImpMassElemKeyed<Key>::storeDistances(const Distances& distances)
{
  releaseEntry();
  mDistances = distances;
}

template <class Key> Kymo::ErrorStatus QorImpMassElemKeyed<Key>::resize(const Distances& distances)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  storeDistances(distances);
  return Kymo::eOk;
}

template <class Key> Kymo::ErrorStatus QorImpMassElemKeyed<Key>::copyFrom(const KyRxObject* other)
{
  QorImpMassElem::copyFrom(other);
  // The class must match exactly, which is what makes the cast below valid: a box and a pyramid
  // share this template but not their class.
  if (!other || other->isA() != isA())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  storeDistances(static_cast<const QorImpMassElemKeyed&>(*other).mDistances);
  return Kymo::eOk;
}

template <class Key> void QorImpMassElemKeyed<Key>::describe(QorDesc& list) const
{
  QorImpMassElem::describe(list);
  for (int index : layout().described) {
    const QorKeyedDistance& d = layout().distances[index];
    list.addLength(qorCoreLabel(d.label, d.name), mDistances[index]);
  }
}

template <class Key>
Kymo::ErrorStatus QorImpMassElemKeyed<Key>::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpMassElem::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The version and then the distances in native order; qdfInFields has to read in the same
  // sequence.
  filer->writeInt16(kCurrentVersion);
  for (int index : layout().nativeOrder)
    filer->writeDouble(mDistances[index]);
  return filer->filerStatus();
}

template <class Key> Kymo::ErrorStatus QorImpMassElemKeyed<Key>::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpMassElem::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Read into a local array, so that a failing filer or a non-finite number leaves the distances
  // and the cache entry as they were.
  Distances read{};
  for (int index : layout().nativeOrder)
    filer->readDouble(&read[index]);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // Damaged sizes would reach the modeller and the shared cache.
  for (double value : read)
    if (!std::isfinite(value))
      return qorQdfFail(filer, Kymo::eInvalidInput);
  // Neither array being less than the other means they are equal, so the key stays the same and
  // the entry is kept.
  if (!qorDistancesLess(read.data(), mDistances.data(), kCount) &&
      !qorDistancesLess(mDistances.data(), read.data(), kCount))
    return Kymo::eOk;
  // The hook may still change the values, so it runs before they are stored.
  takeReadDistances(read);
  storeDistances(read);
  return Kymo::eOk;
}

template <class Key>
Kymo::ErrorStatus QorImpMassElemKeyed<Key>::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpMassElem::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, isA()->name().c_str(), kCurrentVersion);
  for (int index : layout().dxfOrder)
    filer->writeDouble(layout().distances[index].dxfGroup, mDistances[index]);
  return filer->filerStatus();
}

template <class Key> Kymo::ErrorStatus QorImpMassElemKeyed<Key>::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpMassElem::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, isA()->name().c_str(), kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // The setters judge each value; one they refuse keeps the distance.
  return qorDxfInGroups(filer, [this](const KyDbDxfItem& item) {
    for (std::size_t index = 0; index < kCount; ++index)
      if (layout().distances[index].dxfGroup == item.code) {
        // The group counts as taken even when the setter refuses its value; only a code that no
        // distance has returns false.
        setDistance(index, item.asDouble());
        return true;
      }
    return false;
  });
}

// The header declares these four as extern templates, so the members defined above are
// instantiated here; another key type needs a line in both places.
template class QorImpMassElemKeyed<QorDistanceRCKey>;
template class QorImpMassElemKeyed<QorTwoDistancesRCKey>;
template class QorImpMassElemKeyed<QorThreeDistancesRCKey>;
template class QorImpMassElemKeyed<QorFourDistancesRCKey>;

Kymo::ErrorStatus qorBlockSides(const KyGeBoundBlock3d& block, double& x, double& y, double& z)
{
  qorGetBoundBlockSideLengths(block, x, y, z);
  if (std::fabs(x) > qorMaximumDistance || std::fabs(y) > qorMaximumDistance ||
      std::fabs(z) > qorMaximumDistance)
    return Kymo::eOutOfRange;
  return Kymo::eOk;
}

void qorSetExtentsBlock(KyGeBoundBlock3d& block, const KyGePoint3d& corner, double x, double y,
                        double z)
{
  block.set(corner, KyGeVector3d(x, 0, 0), KyGeVector3d(0, y, 0), KyGeVector3d(0, 0, z));
}

std::unique_ptr<KyDbCurve> qorClosedOutline(const std::vector<KyGePoint2d>& points,
                                            const KyGeMatrix3d& placement)
{
  auto outline = std::make_unique<KyDbPolyline>();
  for (unsigned i = 0; i < points.size(); ++i)
    outline->addVertexAt(i, points[i]);
  outline->setClosed(true);
  outline->transformBy(placement);
  return outline;
}

Kymo::ErrorStatus qorBoxSides(const KyGeBoundBlock3d& extents, int flags, double w, double d,
                              double h, double& x, double& y, double& z)
{
  if (auto es = qorBlockSides(extents, x, y, z); es != Kymo::eOk)
    return es;
  // The maximum was tested on the block's sides; values kept by a flag come in afterwards and meet
  // only the minimum below. With flags 5, x and z are w and h, and only y comes from the block.
  if (flags & 1)
    x = w;
  if (flags & 2)
    y = d;
  if (flags & 4)
    z = h;
  // Negated as a whole, so that a NaN side is refused too.
  if (!(std::fabs(x) > qorMinimumDistance && std::fabs(y) > qorMinimumDistance &&
        z > qorMinimumDistance))
    return Kymo::eInvalidInput;
  return Kymo::eOk;
}

std::vector<KyGePoint2d> qorCentredRectangle(double w, double d)
{
  // For w = 4 and d = 2 the corners are (-2, -1), (2, -1), (2, 1) and (-2, 1).
  return {{-w / 2, -d / 2}, {w / 2, -d / 2}, {w / 2, d / 2}, {-w / 2, d / 2}};
}
