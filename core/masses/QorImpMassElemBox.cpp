// QorImpMassElemBox.cpp - box, isosceles and right triangle prisms and
// pyramid: dimensions, extents, outline, filing and their bodies.
#include "QorImpMassElemBox.h"

#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyGeContext.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDesc.h"
#include "QorFaceTags.h"
#include "QorFilingConvention.h"
#include "QorGePoints.h"
#include "QorGeTolerance.h"
#include "QorScaleInfo.h"

#define QOR_WDH_SHAPE(CLASS)                                                                       \
  KYRX_DEFINE_MEMBERS(CLASS, QorImpMassElem, QorImpMassElem::kCurrentVersion,                      \
                      []() -> KyRxObject* { return new CLASS; })                                   \
  QOR_CLASS_INFO(CLASS, QorImpMassElem, gQorCoreModule, -1, -1);                                   \
  CLASS::CLASS() = default;                                                                        \
  CLASS::~CLASS()                                                                                  \
  {                                                                                                \
    releaseEntry();                                                                                \
  }                                                                                                \
  QorImpMassElemWdhShape::Cache& CLASS::shapeCache()                                               \
  {                                                                                                \
    static Cache cache;                                                                            \
    return cache;                                                                                  \
  }

QOR_WDH_SHAPE(QorImpMassElemBox)
QOR_WDH_SHAPE(QorImpMassElemIsoc)
QOR_WDH_SHAPE(QorImpMassElemRightTriangle)
QOR_WDH_SHAPE(QorImpMassElemPyramid)

namespace {
constexpr int kWidthGroup = 42;
constexpr int kDepthGroup = 44;
constexpr int kHeightGroup = 41;
constexpr unsigned kWidthLabel = 14244;
constexpr unsigned kDepthLabel = 14239;
constexpr unsigned kHeightLabel = 14240;

const KyGeVector3d kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

bool withinRange(double value)
{
  return std::fabs(value) > qorMinimumDistance && std::fabs(value) < qorMaximumDistance;
}

/// A triangle in the plane y = -d/2 swept along +Y by the depth.
void triangularPrism(Formix::Body& body, const Formix::Point3d (&triangle)[3], double depth)
{
  const double sweep = std::fabs(depth) < qorTinyDistance ? qorTinyDistance : depth;
  const Formix::Vector3d along(0, sweep, 0);
  body = Formix::Body::extrusion(triangle, nullptr, 3, along, along);
  qorTagFacesByLeaning(kX, kY, kZ, body);
}
} // namespace

void QorImpMassElemWdhShape::footprint(Formix::Point3d corners[4]) const
{
  const double x = width() / 2, y = depth() / 2;
  corners[0] = {-x, -y, 0};
  corners[1] = {x, -y, 0};
  corners[2] = {x, y, 0};
  corners[3] = {-x, y, 0};
}

const Formix::Body* QorImpMassElemWdhShape::body() const
{
  return lookUpShapeBody(cache(), key());
}

Kymo::ErrorStatus QorImpMassElemWdhShape::getWidth(double& value) const
{
  value = width();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemWdhShape::setWidth(double value)
{
  return setDimension(value, 0);
}

Kymo::ErrorStatus QorImpMassElemWdhShape::getDepth(double& value) const
{
  value = depth();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemWdhShape::setDepth(double value)
{
  return setDimension(value, 1);
}

Kymo::ErrorStatus QorImpMassElemWdhShape::getHeight(double& value) const
{
  value = height();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemWdhShape::setHeight(double value)
{
  return setDimension(value, 2);
}

Kymo::ErrorStatus QorImpMassElemWdhShape::setDimension(double value, int index)
{
  if (!withinRange(value) || index < 0 || index > 2)
    return Kymo::eInvalidInput;
  if (qorIsEqualWithinTolerance(value, mSizes[index], KyGeContext::gTol.equalPoint()))
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  releaseEntry();
  mSizes[index] = value;
  return Kymo::eOk;
}

void QorImpMassElemWdhShape::storeDimensions(double width, double depth, double height)
{
  releaseEntry();
  mSizes = {width, depth, height};
}

Kymo::ErrorStatus QorImpMassElemWdhShape::getLocalExtents(KyGeBoundBlock3d& extents) const
{
  extents.set(KyGePoint3d(-width() / 2, -depth() / 2, std::min(height(), 0.0)),
              KyGeVector3d(width(), 0, 0), KyGeVector3d(0, depth(), 0),
              KyGeVector3d(0, 0, std::fabs(height())));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemWdhShape::setLocalExtents(const KyGeBoundBlock3d& extents,
                                                          int flags)
{
  double x = 0.0, y = 0.0, z = 0.0;
  qorGetBoundBlockSideLengths(extents, x, y, z);
  if (std::fabs(x) > qorMaximumDistance || std::fabs(y) > qorMaximumDistance ||
      std::fabs(z) > qorMaximumDistance)
    return Kymo::eOutOfRange;
  if (flags & 1)
    x = width();
  if (flags & 2)
    y = depth();
  if (flags & 4)
    z = height();
  if (!(std::fabs(x) > qorMinimumDistance && std::fabs(y) > qorMinimumDistance &&
        z > qorMinimumDistance))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  storeDimensions(x, y, z);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemWdhShape::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpGeo::scaleBy(scale); es != Kymo::eOk)
    return es;
  if (auto es = setWidth(std::fabs(width() * scale.scale.sx)); es != Kymo::eOk)
    return es;
  if (auto es = setDepth(std::fabs(depth() * scale.scale.sy)); es != Kymo::eOk)
    return es;
  return setHeight(height() * scale.scale.sz);
}

std::unique_ptr<KyDbCurve> QorImpMassElemWdhShape::createCurve() const
{
  auto outline = std::make_unique<KyDbPolyline>();
  Formix::Point3d corners[4];
  footprint(corners);
  for (unsigned i = 0; i < 4; ++i)
    outline->addVertexAt(i, KyGePoint2d(corners[i].x, corners[i].y));
  outline->setClosed(true);
  outline->transformBy(ecs());
  return outline;
}

Kymo::ErrorStatus QorImpMassElemWdhShape::copyFrom(const KyRxObject* other)
{
  QorImpMassElem::copyFrom(other);
  if (!other || other->isA() != isA())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const auto& source = static_cast<const QorImpMassElemWdhShape&>(*other);
  storeDimensions(source.width(), source.depth(), source.height());
  return Kymo::eOk;
}

void QorImpMassElemWdhShape::describe(QorDesc& list) const
{
  QorImpMassElem::describe(list);
  list.addLength(qorCoreLabel(kWidthLabel, "Width"), width());
  list.addLength(qorCoreLabel(kDepthLabel, "Depth"), depth());
  list.addLength(qorCoreLabel(kHeightLabel, "Height"), height());
}

Kymo::ErrorStatus QorImpMassElemWdhShape::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpMassElem::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  filer->writeDouble(width());
  filer->writeDouble(depth());
  return filer->writeDouble(height());
}

Kymo::ErrorStatus QorImpMassElemWdhShape::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpMassElem::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  double read[3] = {};
  for (double& value : read)
    filer->readDouble(&value);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // Damaged sizes would reach the modeller and the shared cache.
  if (!std::isfinite(read[0]) || !std::isfinite(read[1]) || !std::isfinite(read[2]))
    return qorQdfFail(filer, Kymo::eInvalidInput);
  const KyGePoint3d now(width(), depth(), height());
  if (!now.isEqualTo(KyGePoint3d(read[0], read[1], read[2])))
    storeDimensions(read[0], read[1], read[2]);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemWdhShape::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpMassElem::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, isA()->name().c_str(), kCurrentVersion);
  filer->writeDouble(kWidthGroup, width());
  filer->writeDouble(kDepthGroup, depth());
  return filer->writeDouble(kHeightGroup, height());
}

Kymo::ErrorStatus QorImpMassElemWdhShape::dxfInFields(KyDbDxfFiler* filer)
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
  // The setters judge each value; one they refuse keeps the dimension.
  return qorDxfInGroups(filer, [this](const KyDbDxfItem& item) {
    if (item.code == kWidthGroup)
      setWidth(item.asDouble());
    else if (item.code == kDepthGroup)
      setDepth(item.asDouble());
    else if (item.code == kHeightGroup)
      setHeight(item.asDouble());
    else
      return false;
    return true;
  });
}

std::unique_ptr<Formix::Body> QorImpMassElemBox::createBody() const
{
  return guardedBody([this](Formix::Body& body) {
    body = Formix::Body::box({-width() / 2, -depth() / 2, 0}, {width(), depth(), height()});
    qorTagFacesXyz(kX, kY, kZ, body);
  });
}

std::unique_ptr<Formix::Body> QorImpMassElemIsoc::createBody() const
{
  return guardedBody([this](Formix::Body& body) {
    const double x = width() / 2, y = -depth() / 2;
    triangularPrism(body, {{-x, y, 0}, {x, y, 0}, {0, y, height()}}, depth());
  });
}

std::unique_ptr<Formix::Body> QorImpMassElemRightTriangle::createBody() const
{
  return guardedBody([this](Formix::Body& body) {
    const double x = width() / 2, y = -depth() / 2;
    triangularPrism(body, {{-x, y, 0}, {x, y, 0}, {-x, y, height()}}, depth());
  });
}

std::unique_ptr<Formix::Body> QorImpMassElemPyramid::createBody() const
{
  return guardedBody([this](Formix::Body& body) {
    Formix::Point3d base[4];
    footprint(base);
    const Formix::Point3d apex(0, 0, height());
    body = Formix::Body::pyramid(base, nullptr, 4, {0, 0, height()}, apex);
    qorTagFacesByLeaning(kX, kY, kZ, body);
  });
}
