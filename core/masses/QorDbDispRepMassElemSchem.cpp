// QorDbDispRepMassElemSchem.cpp - mass elements in plan: footprints in the
// element's XY plane, hatched with the hatch component, then outlined.
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbDispRepMassElem.h"
#include "QorDbMassElem.h"
#include "QorDbProfileDef.h"
#include "QorDispComp.h"
#include "QorFilingConvention.h"
#include "QorGeProfile.h"
#include "QorStreamKymo.h"

// Draws a mass element's footprint in plan: a rectangle, a circle, the two legs of an arch or a
// fitted profile, with free forms falling back to their body. The per-kind operations read the
// sizes from the element, build the outline centred on the element's origin and pass it to the
// hatch first and the shape component second, so that the lines land over the fill. Outline
// corners stay in the element's coordinates until strokeOutline places them in the world. A size
// getter that fails ends the operation with its status before anything is drawn.
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepMassElemSchem, QorDbDispRepMassElem, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepMassElemSchem; }, "QOR_DISP_REP_MASS_ELEM_SCHEM",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepMassElemSchem, QorDbDispRepMassElem, gQorCoreModule, -1, -1);

namespace {

/// The material kind footprints take from the material.
constexpr int kFootprintMaterialKind = 1;

} // namespace

void QorDbDispRepMassElemSchem::hatchOutline(QorDispRepTDataMassElem& data,
                                             const KyGePoint3d* points, const double* bulges,
                                             int count) const
{
  // The points go in unplaced; the element is handed over with them to supply the coordinate
  // system. Transforming them first would place the hatch twice.
  data.stream->hatchOutlineInEcsWithComponent(*data.element, data.hatch, data.materialId,
                                              std::uint32_t(count), points, bulges);
}

void QorDbDispRepMassElemSchem::strokeOutline(QorDispRepTDataMassElem& data,
                                              const KyGePoint3d* corners, int count) const
{
  // Works on a copy because transformBy changes a point in place and the caller's corners have to
  // stay local. The results are world points, so no model transform may be pushed around this
  // call.
  std::vector<KyGePoint3d> placed(corners, corners + count);
  for (KyGePoint3d& point : placed)
    point.transformBy(*data.element->ecsMatrix());
  if (data.stream->shadeMode() == kQorDrawShaded) {
    data.stream->polyline3d(placed.data(), std::uint32_t(count), true, 0, nullptr);
    return;
  }
  // The modulo closes the outline: with 4 corners the last line runs from corner 3 back to corner
  // 0. A count of 0 never reaches it.
  for (int i = 0; i < count; ++i)
    data.stream->line3d(placed[std::size_t(i)], placed[std::size_t((i + 1) % count)]);
}

Kymo::ErrorStatus QorDbDispRepMassElemSchem::drawOutline(QorDispRepTDataMassElem& data,
                                                         const KyGePoint3d* corners, int count,
                                                         bool hatched) const
{
  if (hatched) {
    // One zero bulge per corner makes each edge straight.
    const std::vector<double> bulges(std::size_t(count), 0.0);
    hatchOutline(data, corners, bulges.data(), count);
  }
  // The hatch is already out by now, so an outline component that doesn't begin leaves the
  // hatching in place.
  if (!beginDispComp(data.stream, data.shape, data.materialId, kFootprintMaterialKind))
    return Kymo::eOk;
  strokeOutline(data, corners, count);
  endDispComp(data.stream, data.shape, data.materialId);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepMassElemSchem::drawRectangle(QorDispRepTDataMassElem& data,
                                                           double width, double depth) const
{
  const double hw = width / 2, hd = depth / 2;
  // Counterclockwise from the lower left corner. Width 6 and depth 4 give (-3, -2), (3, -2), (3,
  // 2) and (-3, 2).
  const KyGePoint3d corners[4] = {{-hw, -hd, 0}, {hw, -hd, 0}, {hw, hd, 0}, {-hw, hd, 0}};
  return drawOutline(data, corners, 4, true);
}

Kymo::ErrorStatus
QorDbDispRepMassElemSchem::drawFootprintRectangle(QorDispRepTDataMassElem& data) const
{
  double w = 0.0, d = 0.0;
  if (auto es = data.element->getWidth(w); es != Kymo::eOk)
    return es;
  if (auto es = data.element->getDepth(d); es != Kymo::eOk)
    return es;
  return drawRectangle(data, w, d);
}

Kymo::ErrorStatus
QorDbDispRepMassElemSchem::drawFootprintCircle(QorDispRepTDataMassElem& data) const
{
  double r = 0.0;
  if (auto es = data.element->getRadius(r); es != Kymo::eOk)
    return es;
  // Two half circles make the disc.
  const KyGePoint3d ends[2] = {{-r, 0, 0}, {r, 0, 0}};
  // A bulge is the tangent of a quarter of the arc's angle, so magnitude 1 means 180 degrees. Both
  // edges turn the same way, one from -r to r and the other back, and so enclose the full circle.
  const double bulges[2] = {-1.0, -1.0};
  hatchOutline(data, ends, bulges, 2);
  if (!beginDispComp(data.stream, data.shape, data.materialId, kFootprintMaterialKind))
    return Kymo::eOk;
  // The circle is given in local coordinates and needs the transform, whereas the hatch above
  // takes the element itself. The push sits inside the component bracket so that each early return
  // leaves the transform stack balanced.
  data.stream->pushModelTransform(*data.element->ecsMatrix());
  data.stream->circle(KyGePoint3d::kOrigin, r, KyGeVector3d::kZAxis);
  data.stream->popModelTransform();
  endDispComp(data.stream, data.shape, data.materialId);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepMassElemSchem::drawBox(QorDispRepTDataMassElem& data)
{
  return drawFootprintRectangle(data);
}

Kymo::ErrorStatus QorDbDispRepMassElemSchem::drawPyramid(QorDispRepTDataMassElem& data)
{
  return drawFootprintRectangle(data);
}

Kymo::ErrorStatus QorDbDispRepMassElemSchem::drawGable(QorDispRepTDataMassElem& data)
{
  return drawFootprintRectangle(data);
}

Kymo::ErrorStatus QorDbDispRepMassElemSchem::drawIsoc(QorDispRepTDataMassElem& data)
{
  return drawFootprintRectangle(data);
}

Kymo::ErrorStatus QorDbDispRepMassElemSchem::drawRightTriangle(QorDispRepTDataMassElem& data)
{
  return drawFootprintRectangle(data);
}

Kymo::ErrorStatus QorDbDispRepMassElemSchem::drawCylinder(QorDispRepTDataMassElem& data)
{
  return drawFootprintCircle(data);
}

Kymo::ErrorStatus QorDbDispRepMassElemSchem::drawSphere(QorDispRepTDataMassElem& data)
{
  return drawFootprintCircle(data);
}

Kymo::ErrorStatus QorDbDispRepMassElemSchem::drawDome(QorDispRepTDataMassElem& data)
{
  return drawFootprintCircle(data);
}

Kymo::ErrorStatus QorDbDispRepMassElemSchem::drawCone(QorDispRepTDataMassElem& data)
{
  return drawFootprintCircle(data);
}

// The radius stands for the whole revolved shape; its profile isn't consulted in plan.
Kymo::ErrorStatus QorDbDispRepMassElemSchem::drawRevolution(QorDispRepTDataMassElem& data)
{
  return drawFootprintCircle(data);
}

Kymo::ErrorStatus QorDbDispRepMassElemSchem::drawDoric(QorDispRepTDataMassElem& data)
{
  return drawFootprintCircle(data);
}

Kymo::ErrorStatus QorDbDispRepMassElemSchem::drawBarrelVault(QorDispRepTDataMassElem& data)
{
  double w = 0.0, r = 0.0;
  if (auto es = data.element->getWidth(w); es != Kymo::eOk)
    return es;
  if (auto es = data.element->getRadius(r); es != Kymo::eOk)
    return es;
  // A vault has no depth of its own here: it spans the diameter. Width 10 and radius 2 give a 10
  // by 4 rectangle.
  return drawRectangle(data, w, 2 * r);
}

Kymo::ErrorStatus QorDbDispRepMassElemSchem::drawArch(QorDispRepTDataMassElem& data)
{
  double w = 0.0, d = 0.0, r = 0.0;
  // The three getters need identical signatures, since the braced list can hold pairs of one type
  // only.
  for (auto [get, value] :
       {std::pair{&QorDbMassElem::getWidth, &w}, std::pair{&QorDbMassElem::getDepth, &d},
        std::pair{&QorDbMassElem::getRadius, &r}})
    if (auto es = (data.element->*get)(*value); es != Kymo::eOk)
      return es;
  const double hw = w / 2, hd = d / 2;
  if (r > hw) {
    // The opening is wider than the element: only its two sides are left.
    const KyGePoint3d sides[2][2] = {{{-hw, -hd, 0}, {-hw, hd, 0}}, {{hw, -hd, 0}, {hw, hd, 0}}};
    // This branch strokes two separate lines and hatches nothing, as no area is left on either
    // side of the opening.
    if (!beginDispComp(data.stream, data.shape, data.materialId, kFootprintMaterialKind))
      return Kymo::eOk;
    for (const auto& side : sides) {
      KyGePoint3d from = side[0], to = side[1];
      from.transformBy(*data.element->ecsMatrix());
      to.transformBy(*data.element->ecsMatrix());
      data.stream->line3d(from, to);
    }
    endDispComp(data.stream, data.shape, data.materialId);
    return Kymo::eOk;
  }
  // Two legs flank an opening 2r wide. With width 10, depth 2 and radius 3 the left one covers x
  // from -5 to -3 and the right one 3 to 5, both with y from -1 to 1.
  const KyGePoint3d left[4] = {{-hw, -hd, 0}, {-r, -hd, 0}, {-r, hd, 0}, {-hw, hd, 0}};
  const KyGePoint3d right[4] = {{r, -hd, 0}, {hw, -hd, 0}, {hw, hd, 0}, {r, hd, 0}};
  // Dropping this status loses nothing: drawOutline returns eOk on both its paths.
  drawOutline(data, left, 4, true);
  return drawOutline(data, right, 4, true);
}

Kymo::ErrorStatus QorDbDispRepMassElemSchem::drawFreeForm(QorDispRepTDataMassElem& data)
{
  // Free forms have no outline to hatch, so the body is drawn under the shape component alone.
  if (!beginDispComp(data.stream, data.shape, data.materialId, kFootprintMaterialKind))
    return Kymo::eOk;
  drawElementBody(data);
  endDispComp(data.stream, data.shape, data.materialId);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepMassElemSchem::drawExtrusion(QorDispRepTDataMassElem& data)
{
  const QorDbMassElem& element = *data.element;
  QorGeProfile footprint;
  if (element.profileSource() == 0) {
    element.profile(footprint);
  } else if (element.profileSource() == 1) {
    QorDbProfileDef* definition = nullptr;
    if (QorDbProfileDef::open(definition, element.profileDefIdOrNull(), KyDbOpenMode::eForRead) !=
        Kymo::eOk)
      return Kymo::eOk;
    // The rings are copied so that the definition can be closed at once; the failing size getters
    // below then can't return with it still open.
    footprint.appendRingCopies(*definition->profile());
    definition->close();
  } else {
    return Kymo::eOk;
  }
  double w = 0.0, d = 0.0;
  if (auto es = element.getWidth(w); es != Kymo::eOk)
    return es;
  if (auto es = element.getDepth(d); es != Kymo::eOk)
    return es;
  // Scaling comes first because the centring offset is taken from the scaled extents. Extents of 0
  // to 6 by 0 to 4 give a shift of (-3, -2). Averaging opposite corners works whichever corner is
  // which.
  footprint.scaleToSize(w, d);
  KyGePoint2d upperLeft, lowerRight;
  footprint.getExtents(upperLeft, lowerRight);
  footprint.translateBy(
      -KyGeVector2d((upperLeft.x + lowerRight.x) / 2, (upperLeft.y + lowerRight.y) / 2));
  // The hatch places itself by the element's coordinates.
  data.stream->hatchProfileInEcsWithComponent(element, data.hatch, data.materialId, footprint);
  if (!beginDispComp(data.stream, data.shape, data.materialId, kFootprintMaterialKind))
    return Kymo::eOk;
  data.stream->pushModelTransform(*element.ecsMatrix());
  footprint.draw(*data.stream);
  data.stream->popModelTransform();
  endDispComp(data.stream, data.shape, data.materialId);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepMassElemSchem::drawExtents(QorDispRepTDataMassElem& data)
{
  // The box is already in world coordinates, so no element transform is pushed.
  return drawWorldExtents(data);
}
