// KyDbValidity.cpp - the entity rules shared by the readers, AUDIT and SAVE.
#include "KyDbValidity.h"

#include <cmath>

#include "KyDbBlockReference.h"
#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyDbOcs.h"
#include "KyDbPoint.h"

namespace {
const char* whyCircleInvalid(const KyDbCircle& circle)
{
  if (!(circle.radius() > 0.0) || !std::isfinite(circle.radius()))
    return "circle radius is not a positive number";
  if (!kydbIsFinite(circle.center()) || !kydbIsDirection(circle.normal()))
    return "circle center or normal is invalid";
  if (const auto* arc = KyDbArc::cast(&circle);
      arc && (!std::isfinite(arc->startAngle()) || !std::isfinite(arc->endAngle())))
    return "arc angle is not a number";
  return nullptr;
}

const char* whyReferenceInvalid(const KyDbBlockReference& reference)
{
  if (!kydbIsValidScale(reference.scaleFactors()) || !kydbIsDirection(reference.normal()) ||
      !std::isfinite(reference.rotation()) || !kydbIsFinite(reference.position()))
    return "block reference position, scale, normal or rotation is invalid";
  return nullptr;
}
} // namespace

bool kydbIsValidScale(const KyGeScale3d& s)
{
  return std::isfinite(s.sx) && std::isfinite(s.sy) && std::isfinite(s.sz) && s.sx != 0.0 &&
         s.sy != 0.0 && s.sz != 0.0;
}

const char* kydbWhyInvalid(const KyDbObject& object)
{
  const auto* entity = KyDbEntity::cast(&object);
  if (!entity)
    return nullptr;
  if (entity->layerId().isNull())
    return "entity has no layer";
  if (const auto* circle = KyDbCircle::cast(entity))
    return whyCircleInvalid(*circle);
  if (const auto* reference = KyDbBlockReference::cast(entity))
    return whyReferenceInvalid(*reference);
  if (const auto* line = KyDbLine::cast(entity);
      line && (!kydbIsFinite(line->startPoint()) || !kydbIsFinite(line->endPoint())))
    return "line end is not a number";
  if (const auto* point = KyDbPoint::cast(entity); point && !kydbIsFinite(point->position()))
    return "point position is not a number";
  return nullptr;
}
