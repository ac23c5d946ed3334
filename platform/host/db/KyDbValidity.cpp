// KyDbValidity.cpp - the entity rules shared by the readers, AUDIT and SAVE.
#include "KyDbValidity.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "KyDbBlockReference.h"
#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyDbOcs.h"
#include "KyDbPoint.h"
#include "KyRxClass.h"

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

const char* whyLineInvalid(const KyDbLine& line)
{
  if (!kydbIsFinite(line.startPoint()) || !kydbIsFinite(line.endPoint()))
    return "line end is not a number";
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
  // One walk up the class tree finds the rule that applies, instead of a cast
  // a rule: every object each reader makes comes by here.
  const KyRxClass* const entityClass = KyDbEntity::desc();
  const KyRxClass* const ruled[] = {KyDbCircle::desc(), KyDbBlockReference::desc(),
                                    KyDbLine::desc(), KyDbPoint::desc()};
  const KyRxClass* rule = nullptr;
  bool entity = false;
  for (const KyRxClass* cls = object.isA(); cls; cls = cls->myParent()) {
    if (!rule && std::find(std::begin(ruled), std::end(ruled), cls) != std::end(ruled))
      rule = cls;
    entity = entity || cls == entityClass;
  }
  if (!entity)
    return nullptr;
  if (static_cast<const KyDbEntity&>(object).layerId().isNull())
    return "entity has no layer";
  if (!rule)
    return nullptr;
  if (rule == ruled[0])
    return whyCircleInvalid(static_cast<const KyDbCircle&>(object));
  if (rule == ruled[1])
    return whyReferenceInvalid(static_cast<const KyDbBlockReference&>(object));
  if (rule == ruled[2])
    return whyLineInvalid(static_cast<const KyDbLine&>(object));
  if (rule == ruled[3] && !kydbIsFinite(static_cast<const KyDbPoint&>(object).position()))
    return "point position is not a number";
  return nullptr;
}
