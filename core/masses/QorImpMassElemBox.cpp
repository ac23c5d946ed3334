// QorImpMassElemBox.cpp - box, isosceles and right triangle prisms and
// pyramid: extents, outline and their bodies.
#include "QorImpMassElemBox.h"

#include <cmath>

#include "KyDbEntity.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorFaceTags.h"
#include "QorGeTolerance.h"
#include "QorScaleInfo.h"

namespace {
// Gives four solids measured by width, depth and height one shared parameter layout, extents,
// scaling and outline, while each builds its own body. The base is centred on the origin in the
// plane Z = 0, and the height may be negative. A createBody runs when the shape cache has no entry
// for a valid key; its faces are tagged inside the guarded build, so a modeller error there yields
// an empty body.
const QorKeyedLayout<3> kWdhLayout{{0, 1, 2, -1, -1},
                                   {kQorWidthDistance, kQorDepthDistance, kQorHeightDistance},
                                   {0, 1, 2},
                                   {0, 1, 2},
                                   {0, 1, 2}};

const KyGeVector3d kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

/// A triangle in the plane y = -d/2 swept along +Y by the depth.
void triangularPrism(Formix::Body& body, const Formix::Point3d (&triangle)[3], double depth)
{
  // A depth too close to zero is replaced by the tiny distance, so the sweep vector keeps a usable
  // length. With depth 4 the triangle at y = -2 is swept to y = 2.
  const double sweep = std::fabs(depth) < qorTinyDistance ? qorTinyDistance : depth;
  const Formix::Vector3d along(0, sweep, 0);
  body = Formix::Body::extrusion(triangle, nullptr, 3, along, along);
  qorTagFacesByLeaning(kX, kY, kZ, body);
}
} // namespace

// Adds a layout() returning the shared table to the keyed shape definitions, so it suits only
// classes whose parameters are width, depth and height in that order.
#define QOR_WDH_SHAPE(CLASS)                                                                       \
  QOR_KEYED_SHAPE(CLASS)                                                                           \
  const CLASS::Layout& CLASS::layout() const                                                       \
  {                                                                                                \
    return kWdhLayout;                                                                             \
  }

QOR_WDH_SHAPE(QorImpMassElemBox)
QOR_WDH_SHAPE(QorImpMassElemIsoc)
QOR_WDH_SHAPE(QorImpMassElemRightTriangle)
QOR_WDH_SHAPE(QorImpMassElemPyramid)

void QorImpMassElemWdhShape::footprint(Formix::Point3d corners[4]) const
{
  // For positive sizes the corners run counter-clockwise seen from above: width 4 and depth 2 give
  // (-2, -1), (2, -1), (2, 1), (-2, 1).
  const double x = width() / 2, y = depth() / 2;
  corners[0] = {-x, -y, 0};
  corners[1] = {x, -y, 0};
  corners[2] = {x, y, 0};
  corners[3] = {-x, y, 0};
}

Kymo::ErrorStatus QorImpMassElemWdhShape::getLocalExtents(KyGeBoundBlock3d& extents) const
{
  // A negative height extends downwards: -3 puts the block's base at Z = -3 with a side of 3,
  // while +3 starts at Z = 0.
  qorSetExtentsBlock(extents, KyGePoint3d(-width() / 2, -depth() / 2, std::min(height(), 0.0)),
                     width(), depth(), std::fabs(height()));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpMassElemWdhShape::setLocalExtents(const KyGeBoundBlock3d& extents,
                                                          int flags)
{
  double x = 0.0, y = 0.0, z = 0.0;
  if (auto es = qorBoxSides(extents, flags, width(), depth(), height(), x, y, z); es != Kymo::eOk)
    return es;
  return resize({x, y, z});
}

Kymo::ErrorStatus QorImpMassElemWdhShape::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpGeo::scaleBy(scale); es != Kymo::eOk)
    return es;
  if (auto es = setWidth(std::fabs(width() * scale.scale.sx)); es != Kymo::eOk)
    return es;
  if (auto es = setDepth(std::fabs(depth() * scale.scale.sy)); es != Kymo::eOk)
    return es;
  // Unlike width and depth, the height keeps its sign: height 3 scaled by -1 becomes -3, turning
  // the shape below its base plane.
  return setHeight(height() * scale.scale.sz);
}

std::unique_ptr<KyDbCurve> QorImpMassElemWdhShape::createCurve() const
{
  // All four shapes share this rectangle as their outline, since each stands on a full width by
  // depth base; ecs() supplies its placement.
  return qorClosedOutline(qorCentredRectangle(width(), depth()), ecs());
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
    // The third point lies above the middle of the base: width 4 and height 3 give x, z pairs (-2,
    // 0), (2, 0), (0, 3).
    triangularPrism(body, {{-x, y, 0}, {x, y, 0}, {0, y, height()}}, depth());
  });
}

std::unique_ptr<Formix::Body> QorImpMassElemRightTriangle::createBody() const
{
  return guardedBody([this](Formix::Body& body) {
    const double x = width() / 2, y = -depth() / 2;
    // The third point stands over the left corner, which puts the right angle at x = -width / 2.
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
    // The sides slope towards the apex, so the faces are tagged by leaning, as for the prisms, and
    // not by the box's axis tagging.
    qorTagFacesByLeaning(kX, kY, kZ, body);
  });
}

#undef QOR_WDH_SHAPE
