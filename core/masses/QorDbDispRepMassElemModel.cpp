// QorDbDispRepMassElemModel.cpp - mass elements in the model view: the body
// under the shape component, light stand-ins while dragged, node snaps.
#include <cmath>
#include <numbers>

#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbDispPropsMass.h"
#include "QorDbDispRepMassElem.h"
#include "QorDbMassElem.h"
#include "QorDispComp.h"
#include "QorDrawShape.h"
#include "QorFilingConvention.h"
#include "QorStreamKymo.h"
#include "QorStreamOSnap.h"

// Draws a mass element as its 3D body, or for some shape kinds as a lighter wire figure while the
// stream is dragging, and answers node snap requests. The per-kind operations reach
// withShapeComponent, directly or through drawBox or drawCylinder; it brackets the drawing with
// the shape component and picks between the two forms. They read the element, stream and component
// from the data beginDraw gathered, so they have to run between beginDraw and endDraw. Snapping
// uses none of that data: getOsnapPoints vets the entity, mode and kind, then leaves the points to
// getNodeOsnapPoints.
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepMassElemModel, QorDbDispRepMassElem, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepMassElemModel; }, "QOR_DISP_REP_MASS_ELEM_MODEL",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepMassElemModel, QorDbDispRepMassElem, gQorCoreModule, -1, -1);

namespace {

/// The material kind the shape component takes from the material.
constexpr int kShapeMaterialKind = 3;

// The zero defaults carry weight: sizesOf drops the getters' statuses, so a size the element
// doesn't have must already hold a usable value.
struct Sizes {
  double width = 0.0, depth = 0.0, height = 0.0, radius = 0.0;
};

/// Whatever the getters give: a failing one leaves its size at 0.
Sizes sizesOf(const QorDbMassElem& element)
{
  Sizes s;
  element.getWidth(s.width);
  element.getDepth(s.depth);
  element.getHeight(s.height);
  element.getRadius(s.radius);
  return s;
}

/// Draws in the element's coordinate system.
template <class Draw> void inEcs(QorStreamKymo& stream, const QorDbMassElem& element, Draw draw)
{
  // A return inside draw leaves just the lambda, so the pop still runs and later drawing keeps its
  // own coordinates.
  stream.pushModelTransform(*element.ecsMatrix());
  draw();
  stream.popModelTransform();
}

/// Kinds whose node snaps include the top of their axis.
bool hasAxisTop(int kind)
{
  // A kind left out here, such as the sphere or the cone, snaps to its location alone.
  return kind == kQorMassElemBox || kind == kQorMassElemArch || kind == kQorMassElemDoric ||
         kind == kQorMassElemCylinder || kind == kQorMassElemExtrusion;
}

} // namespace

Kymo::ErrorStatus QorDbDispRepMassElemModel::audit(KyDbAuditInfo* info)
{
  QorDbDispRepMassElem::audit(info);
  return Kymo::eOk;
}

void QorDbDispRepMassElemModel::prepareDispProps(QorDbDispProps* props)
{
  // Properties of another class make the cast null and are left as they are.
  if (auto* mass = QorDbDispPropsMassElem::cast(props))
    mass->hatchComponent()->setListed(false);
}

// Runs drag or drawBody between beginDispComp and endDispComp, so an operation passed in must not
// open the shape component itself. A component that doesn't begin counts as success with nothing
// drawn, and endDispComp is then skipped because there is nothing to end. The status returned is
// that of whichever drawing ran.
template <class Drag>
Kymo::ErrorStatus QorDbDispRepMassElemModel::withShapeComponent(QorDispRepTDataMassElem& data,
                                                                Drag drag)
{
  if (!beginDispComp(data.stream, data.shape, data.materialId, kShapeMaterialKind))
    return Kymo::eOk;
  const Kymo::ErrorStatus es = data.stream->isDragging() ? drag() : drawBody(data);
  endDispComp(data.stream, data.shape, data.materialId);
  return es;
}

Kymo::ErrorStatus QorDbDispRepMassElemModel::drawBody(QorDispRepTDataMassElem& data)
{
  drawElementBody(data);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepMassElemModel::drawBox(QorDispRepTDataMassElem& data)
{
  return withShapeComponent(data, [&] { return drawBody(data); });
}

Kymo::ErrorStatus QorDbDispRepMassElemModel::drawGable(QorDispRepTDataMassElem& data)
{
  return drawBox(data);
}

Kymo::ErrorStatus QorDbDispRepMassElemModel::drawIsoc(QorDispRepTDataMassElem& data)
{
  return drawBox(data);
}

Kymo::ErrorStatus QorDbDispRepMassElemModel::drawRightTriangle(QorDispRepTDataMassElem& data)
{
  return drawBox(data);
}

Kymo::ErrorStatus QorDbDispRepMassElemModel::drawRevolution(QorDispRepTDataMassElem& data)
{
  return drawBox(data);
}

Kymo::ErrorStatus QorDbDispRepMassElemModel::drawFreeForm(QorDispRepTDataMassElem& data)
{
  return drawBox(data);
}

Kymo::ErrorStatus QorDbDispRepMassElemModel::drawReserved(QorDispRepTDataMassElem& data)
{
  return drawBox(data);
}

// While dragging, the local extents box replaces the body, which saves drawing the curved opening.
Kymo::ErrorStatus QorDbDispRepMassElemModel::drawArch(QorDispRepTDataMassElem& data)
{
  return withShapeComponent(data, [&] { return drawExtents(data); });
}

Kymo::ErrorStatus QorDbDispRepMassElemModel::drawExtrusion(QorDispRepTDataMassElem& data)
{
  return withShapeComponent(data, [&] {
    if (data.element->profileSource() == 1)
      drawExtents(data);
    return drawBody(data);
  });
}

Kymo::ErrorStatus QorDbDispRepMassElemModel::drawSphere(QorDispRepTDataMassElem& data)
{
  return withShapeComponent(data, [&] {
    const double r = sizesOf(*data.element).radius;
    inEcs(*data.stream, *data.element, [&] {
      const KyGePoint3d centre(0, 0, r);
      for (const KyGeVector3d& normal :
           {KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis})
        data.stream->circle(centre, r, normal);
    });
    return Kymo::eOk;
  });
}

Kymo::ErrorStatus QorDbDispRepMassElemModel::drawDome(QorDispRepTDataMassElem& data)
{
  return withShapeComponent(data, [&] {
    // The signed radius places the apex and the absolute one spaces the base points. With radius
    // -3 the apex is at z = -3 while the arcs still start at +3 and end at -3 along each axis, so
    // the dome hangs below its base plane.
    const double r = sizesOf(*data.element).radius, a = std::abs(r);
    QorStreamKymo& stream = *data.stream;
    inEcs(stream, *data.element, [&] {
      const KyGePoint3d apex(0, 0, r);
      for (const KyGeVector3d& side : {KyGeVector3d::kXAxis, KyGeVector3d::kYAxis}) {
        const KyGePoint3d from = KyGePoint3d::kOrigin + side * a;
        const KyGePoint3d to = KyGePoint3d::kOrigin - side * a;
        stream.circularArcThrough3Points(from, apex, to, kKyGiArcSimple);
        stream.line3d(from, to);
      }
      // The normal follows the sign of the radius, keeping it pointed to the side the dome is on.
      stream.circle(KyGePoint3d::kOrigin, r, r > 0 ? KyGeVector3d::kZAxis : -KyGeVector3d::kZAxis);
    });
    return Kymo::eOk;
  });
}

Kymo::ErrorStatus QorDbDispRepMassElemModel::drawCone(QorDispRepTDataMassElem& data)
{
  return withShapeComponent(data, [&] {
    const Sizes s = sizesOf(*data.element);
    QorStreamKymo& stream = *data.stream;
    inEcs(stream, *data.element, [&] {
      stream.circle(KyGePoint3d::kOrigin, s.radius, KyGeVector3d::kZAxis);
      const KyGePoint3d apex(0, 0, s.height);
      // Four rim points a quarter turn apart are each joined to the apex. With radius 3 and height
      // 8, one line runs from (3, 0, 0) to (0, 0, 8).
      for (const KyGePoint3d& rim : {KyGePoint3d(s.radius, 0, 0), KyGePoint3d(-s.radius, 0, 0),
                                     KyGePoint3d(0, s.radius, 0), KyGePoint3d(0, -s.radius, 0)}) {
        const KyGePoint3d line[2] = {rim, apex};
        stream.polyline(2, line);
      }
    });
    return Kymo::eOk;
  });
}

Kymo::ErrorStatus QorDbDispRepMassElemModel::drawCylinder(QorDispRepTDataMassElem& data)
{
  return withShapeComponent(data, [&] {
    const Sizes s = sizesOf(*data.element);
    QorDrawShapeCylinder cylinder;
    // Placed by the element's location and normal instead of through inEcs. Pushing the element's
    // transform around this draw as well would place the cylinder twice.
    cylinder.baseCenter = data.element->location();
    cylinder.axis = data.element->normal() * s.height;
    cylinder.radius = s.radius;
    // Ten segments and no solid keep the figure light enough to redraw during a drag.
    cylinder.segments = 10;
    cylinder.solid = false;
    data.stream->draw(&cylinder);
    return Kymo::eOk;
  });
}

Kymo::ErrorStatus QorDbDispRepMassElemModel::drawDoric(QorDispRepTDataMassElem& data)
{
  return drawCylinder(data);
}

Kymo::ErrorStatus QorDbDispRepMassElemModel::drawPyramid(QorDispRepTDataMassElem& data)
{
  return withShapeComponent(data, [&] {
    const Sizes s = sizesOf(*data.element);
    QorDrawShapePyramid pyramid;
    pyramid.baseCenter = data.element->location();
    pyramid.apex = data.element->zAxis() * s.height;
    pyramid.halfAxisU = data.element->xAxis() * (s.width / 2);
    pyramid.halfAxisV = data.element->yAxis() * (s.depth / 2);
    pyramid.solid = false;
    data.stream->draw(&pyramid);
    return Kymo::eOk;
  });
}

Kymo::ErrorStatus QorDbDispRepMassElemModel::drawBarrelVault(QorDispRepTDataMassElem& data)
{
  return withShapeComponent(data, [&] {
    const Sizes s = sizesOf(*data.element);
    const double r = s.radius, hw = s.width / 2;
    QorStreamKymo& stream = *data.stream;
    inEcs(stream, *data.element, [&] {
      // The axis runs along X, so the base spans the width in X and twice the radius in Y. Width
      // 10 and radius 2 give corners at (±5, ±2).
      const KyGePoint3d base[4] = {{-hw, r, 0}, {-hw, -r, 0}, {hw, -r, 0}, {hw, r, 0}};
      stream.polygon(4, base);
      stream.circularArc({hw, 0, 0}, r, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis,
                         std::numbers::pi, kKyGiArcSimple);
      // Normal and start direction are both reversed against the other end. Turning from -Y about
      // -X passes through +Z, just as turning from +Y about +X does, so both half circles rise
      // above the base.
      stream.circularArc({-hw, 0, 0}, r, -KyGeVector3d::kXAxis, -KyGeVector3d::kYAxis,
                         std::numbers::pi, kKyGiArcSimple);
    });
    return Kymo::eOk;
  });
}

Kymo::ErrorStatus QorDbDispRepMassElemModel::drawExtents(QorDispRepTDataMassElem& data)
{
  return drawLocalExtents(data);
}

Kymo::ErrorStatus QorDbDispRepMassElemModel::drawBoundingBox(QorDispRepTDataMassElem& data)
{
  if (data.stream->shadeMode() != kQorDrawWireframe)
    return Kymo::eOk;
  // Goes through the virtual drawExtents, so a subclass that changes the extents box changes the
  // bounding box with it.
  return drawExtents(data);
}

Kymo::ErrorStatus
QorDbDispRepMassElemModel::getNodeOsnapPoints(const QorDbMassElem& element, int snapMode,
                                              std::vector<KyGePoint3d>& points) const
{
  // Repeats the mode test of getOsnapPoints because this method is public and can be called
  // directly.
  if (snapMode != kQorOsnapNode)
    return Kymo::eInvalidInput;
  const int kind = element.shapeType();
  if (kind == kQorMassElemFreeForm)
    return Kymo::eNotImplemented;
  // Points are appended and the vector isn't cleared, so a caller's earlier snaps stay in it.
  points.push_back(element.location());
  if (hasAxisTop(kind)) {
    double height = 0.0;
    element.getHeight(height);
    points.push_back(element.location() + element.normal().normal() * height);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepMassElemModel::getOsnapPoints(QorDbEntity* entity, int snapMode,
                                                            std::intptr_t, const KyGePoint3d&,
                                                            const KyGePoint3d&, const KyGeMatrix3d&,
                                                            std::vector<KyGePoint3d>& points,
                                                            std::vector<int>&)
{
  const auto* element = QorDbMassElem::cast(entity);
  if (!element)
    return Kymo::eInvalidInput;
  // Unsupported modes get a different status from a wrong entity, so a caller can tell the two
  // apart.
  if (snapMode != kQorOsnapNode)
    return Kymo::eNotImplemented;
  const int kind = element->shapeType();
  // The range test relies on the box having the lowest kind value and the free form the highest; a
  // kind added outside that range would be refused here.
  if (kind < kQorMassElemBox || kind > kQorMassElemFreeForm)
    return Kymo::eInvalidInput;
  return getNodeOsnapPoints(*element, snapMode, points);
}
