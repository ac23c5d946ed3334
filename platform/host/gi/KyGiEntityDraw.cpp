// KyGiEntityDraw.cpp - the drawing functions of the host's entities and the
// table that finds them by class name (class records may be made anew, names stay).
#include "KyGiEntityDraw.h"

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "KyDbBlockReference.h"
#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbProxy.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyGiProxyGraphics.h"
#include "KyGiStrokeFont.h"
#include "KyRxClass.h"

namespace {

bool drawLine(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& line = static_cast<const KyDbLine&>(entity);
  wd.subEntityTraits().setThickness(line.thickness());
  const KyGePoint3d points[2] = {line.startPoint(), line.endPoint()};
  wd.geometry().polyline(2, points, &line.normal());
  return true;
}

/// The x axis of the entity's plane, turned by the angle about its normal.
KyGeVector3d planeDirection(const KyGeVector3d& normal, double angle)
{
  KyGeMatrix3d toWorld;
  toWorld.setToPlaneToWorld(normal);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  toWorld.getCoordSystem(origin, x, y, z);
  return x.rotateBy(angle, normal);
}

bool drawCircle(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& circle = static_cast<const KyDbCircle&>(entity);
  wd.subEntityTraits().setThickness(circle.thickness());
  wd.geometry().circle(circle.center(), circle.radius(), circle.normal());
  return true;
}

bool drawArc(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& arc = static_cast<const KyDbArc&>(entity);
  double sweep = arc.endAngle() - arc.startAngle();
  while (sweep <= 0.0)
    sweep += 2 * std::numbers::pi;
  wd.subEntityTraits().setThickness(arc.thickness());
  wd.geometry().circularArc(arc.center(), arc.radius(), arc.normal(),
                            planeDirection(arc.normal(), arc.startAngle()), sweep);
  return true;
}

/// Where the base line of a text starts, and its height and width factor,
/// after its alignment: aligned texts fit between their two points.
struct TextPlacement {
  KyGePoint3d start;
  KyGeVector3d direction;
  double height;
  double widthFactor;
};

TextPlacement placeText(const KyDbText& text, const std::string& message)
{
  TextPlacement place{text.position(), planeDirection(text.normal(), text.rotation()),
                      text.height(), text.widthFactor()};
  const double advance = kygiStrokeTextWidth(message);
  const KyGeVector3d up = text.normal().crossProduct(place.direction).normal();
  const KyGePoint3d anchor = text.alignmentPoint();
  const auto mode = text.horizontalMode();
  if ((mode == KyDbText::kTextAlign || mode == KyDbText::kTextFit) && advance > 0.0) {
    const KyGeVector3d span = anchor - text.position();
    if (!span.isZeroLength()) {
      place.direction = span.normal();
      const double factor = span.length() / (advance * place.height);
      if (mode == KyDbText::kTextAlign)
        place.height *= factor / place.widthFactor;
      else
        place.widthFactor = factor;
    }
    return place;
  }
  if (mode == KyDbText::kTextLeft && text.verticalMode() == KyDbText::kTextBase)
    return place;
  const double width = advance * place.height * place.widthFactor;
  const double shift = mode == KyDbText::kTextCenter || mode == KyDbText::kTextMid ? width / 2
                       : mode == KyDbText::kTextRight                              ? width
                                                                                   : 0.0;
  const double lift = mode == KyDbText::kTextMid                      ? place.height / 2
                      : text.verticalMode() == KyDbText::kTextBottom  ? -place.height / 6
                      : text.verticalMode() == KyDbText::kTextVertMid ? place.height / 2
                      : text.verticalMode() == KyDbText::kTextTop     ? place.height
                                                                      : 0.0;
  place.start = anchor - place.direction * shift - up * lift;
  return place;
}

void drawTextOf(const KyDbText& text, const std::string& message, KyGiWorldDraw& wd)
{
  const TextPlacement place = placeText(text, message);
  wd.subEntityTraits().setThickness(text.thickness());
  wd.geometry().text(place.start, text.normal(), place.direction, place.height, place.widthFactor,
                     text.oblique(), message.c_str());
}

bool drawText(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& text = static_cast<const KyDbText&>(entity);
  drawTextOf(text, text.textString(), wd);
  return true;
}

bool drawAttribute(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& attribute = static_cast<const KyDbAttribute&>(entity);
  if (!attribute.isInvisible())
    drawTextOf(attribute, attribute.textString(), wd);
  return true;
}

/// A definition shows its tag, as in the block's own drawing.
bool drawAttributeDefinition(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& definition = static_cast<const KyDbAttributeDefinition&>(entity);
  drawTextOf(definition, definition.tag(), wd);
  return true;
}

bool drawPolyline(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& polyline = static_cast<const KyDbPolyline&>(entity);
  wd.subEntityTraits().setThickness(polyline.thickness());
  wd.geometry().pline(polyline);
  return true;
}

/// Draws each entity of the ids as a nested drawable (its by-block traits
/// take the reference's).
void drawNested(KyDbIdIterator it, KyGiWorldDraw& wd)
{
  for (; !it.done(); it.step()) {
    KyDbOpenGuard<KyDbEntity> nested(it.objectId(), KyDbOpenMode::eForRead);
    if (!nested || !nested->visible())
      continue;
    KyGiEntityDrawable drawable(*nested.get());
    wd.geometry().draw(&drawable);
  }
}

/// The block's entities under the reference's transform, then its attributes,
/// which are placed in world coordinates already.
bool drawBlockReference(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  // A block that holds a reference to itself, directly or deeper, would
  // recurse without end: nesting stops at a depth no real drawing reaches.
  constexpr int kMaxNesting = 64;
  static int nesting = 0;
  if (nesting >= kMaxNesting)
    return true;
  const auto& reference = static_cast<const KyDbBlockReference&>(entity);
  KyDbOpenGuard<KyDbBlockTableRecord> block(reference.blockTableRecord(), KyDbOpenMode::eForRead);
  ++nesting;
  if (block) {
    wd.geometry().pushModelTransform(reference.blockTransform());
    drawNested(block->newIterator(), wd);
    wd.geometry().popModelTransform();
  }
  drawNested(reference.attributeIterator(), wd);
  --nesting;
  return true;
}

/// An entity whose class is not loaded shows the graphics it was saved with;
/// damaged graphics show nothing.
bool drawProxyEntity(const KyDbEntity& entity, KyGiWorldDraw& wd)
{
  const auto& proxy = static_cast<const KyDbProxyEntity&>(entity);
  kygiDrawProxyGraphics(proxy.proxyGraphics(), wd);
  return true;
}

std::map<std::string, KyGiEntityDrawFunction>& table()
{
  static std::map<std::string, KyGiEntityDrawFunction> functions = {
      {"KyDbLine", drawLine},
      {"KyDbCircle", drawCircle},
      {"KyDbArc", drawArc},
      {"KyDbText", drawText},
      {"KyDbAttribute", drawAttribute},
      {"KyDbAttributeDefinition", drawAttributeDefinition},
      {"KyDbProxyEntity", drawProxyEntity},
      {"KyDbPolyline", drawPolyline},
      {"KyDbBlockReference", drawBlockReference},
  };
  return functions;
}

} // namespace

void kygiRegisterEntityDraw(const KyRxClass* cls, KyGiEntityDrawFunction function)
{
  if (!cls)
    return;
  if (function)
    table()[cls->name()] = function;
  else
    table().erase(cls->name());
}

KyGiEntityDrawFunction kygiEntityDrawFunction(const KyDbEntity& entity)
{
  for (const KyRxClass* cls = entity.isA(); cls; cls = cls->myParent())
    if (auto it = table().find(cls->name()); it != table().end())
      return it->second;
  return nullptr;
}

std::uint32_t KyGiEntityDrawable::setAttributes(KyGiDrawableTraits* traits)
{
  if (traits)
    traits->setupForEntity(&mEntity);
  return kDrawableIsAnEntity;
}

bool KyGiEntityDrawable::worldDraw(KyGiWorldDraw* worldDraw)
{
  const KyGiEntityDrawFunction function = kygiEntityDrawFunction(mEntity);
  return !worldDraw || !function || function(mEntity, *worldDraw);
}

bool KyGiEntityDrawable::isPersistent() const
{
  return !mEntity.objectId().isNull();
}

KyDbObjectId KyGiEntityDrawable::id() const
{
  return mEntity.objectId();
}
