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
#include "KyDbText.h"
#include "KyRxClass.h"

namespace {
/// Said of a place no reader takes: past the bound sums of it overflow.
constexpr const char* kPastBound = "it lies outside the drawing's coordinate range";

const char* whyCircleInvalid(const KyDbCircle& circle)
{
  // The comparison is negated so that a radius that is not a number fails too, as "radius <= 0"
  // would not catch it. An infinite radius needs the second test.
  if (!(circle.radius() > 0.0) || !std::isfinite(circle.radius()))
    return "circle radius is not a positive number";
  if (!kydbIsFinite(circle.center()) || !kydbIsDirection(circle.normal()))
    return "circle center or normal is invalid";
  if (!kydbIsWithinBound(circle.radius()) || !kydbIsWithinBound(circle.center()))
    return kPastBound;
  // Arcs are checked as circles first and then for their angles; the cast gives null for a plain
  // circle. Any finite angle passes, whatever its size or order.
  if (const auto* arc = KyDbArc::cast(&circle);
      arc && (!std::isfinite(arc->startAngle()) || !std::isfinite(arc->endAngle())))
    return "arc angle is not a number";
  return nullptr;
}

const char* whyReferenceInvalid(const KyDbBlockReference& reference)
{
  // The scale test covers zero factors as well as ones past the bound, so only the position needs
  // the separate bound test below.
  if (!kydbIsValidScale(reference.scaleFactors()) || !kydbIsDirection(reference.normal()) ||
      !std::isfinite(reference.rotation()) || !kydbIsFinite(reference.position()))
    return "block reference position, scale, normal or rotation is invalid";
  if (!kydbIsWithinBound(reference.position()))
    return kPastBound;
  return nullptr;
}

const char* whyLineInvalid(const KyDbLine& line)
{
  // Values that are not finite are told apart from those merely too far out, so the report names
  // the right reason. A line whose ends coincide passes.
  if (!kydbIsFinite(line.startPoint()) || !kydbIsFinite(line.endPoint()))
    return "line end is not a number";
  if (!kydbIsWithinBound(line.startPoint()) || !kydbIsWithinBound(line.endPoint()))
    return kPastBound;
  return nullptr;
}
const char* whyTextInvalid(const KyDbText& text)
{
  // Its setters refuse such sizes; a file must not bring them in either.
  if (!kydbIsWithinBound(text.position()) || !kydbIsWithinBound(text.alignmentPoint()) ||
      !kydbIsWithinBound(text.height()) || !kydbIsWithinBound(text.widthFactor()))
    return kPastBound;
  return nullptr;
}
} // namespace

Kymo::ErrorStatus kydbCheckWithinBound(const KyDbEntity& entity)
{
  KyDbExtents extents;
  // An entity whose extents cannot be had counts as within the bound, not as an error. Otherwise
  // the two corners are enough, since the rest of the box lies between them.
  if (entity.getGeomExtents(extents) != Kymo::eOk || extents.isEmpty())
    return Kymo::eOk;
  return kydbIsWithinBound(extents.minPoint()) && kydbIsWithinBound(extents.maxPoint())
             ? Kymo::eOk
             : Kymo::eOutOfRange;
}

bool kydbIsValidScale(const KyGeScale3d& s)
{
  // Zero is tested apart from the bound because a zero factor would flatten the block along that
  // axis and leave a transform that cannot be inverted.
  return kydbIsWithinBound(s.sx) && kydbIsWithinBound(s.sy) && kydbIsWithinBound(s.sz) &&
         s.sx != 0.0 && s.sy != 0.0 && s.sz != 0.0;
}

// The list must follow the order of the enum from kCircle on, since ruleOf turns a position in it
// into a rule. A new ruled class needs its enum value, its place here, a larger array and a case
// in whyInvalid.
KyDbEntityRules::KyDbEntityRules()
    : mEntity(KyDbEntity::desc()), mRuled{KyDbCircle::desc(), KyDbBlockReference::desc(),
                                          KyDbLine::desc(), KyDbPoint::desc(), KyDbText::desc()}
{
}

KyDbEntityRules::Rule KyDbEntityRules::ruleOf(const KyRxClass* cls) const
{
  // Every ruled class derives from the entity class: the walk ends there.
  Rule rule = kEntity;
  // Walks up from the object's class, and the nearest ruled ancestor wins because a rule once
  // found is not replaced. An arc so gets the circle's rule. The position gives the value: the
  // line is at index 2, and kCircle + 2 is kLine.
  for (; cls && cls != mEntity; cls = cls->myParent())
    if (const auto* at = std::find(std::begin(mRuled), std::end(mRuled), cls);
        rule == kEntity && at != std::end(mRuled))
      rule = Rule(kCircle + (at - std::begin(mRuled)));
  // The walk ran out of parents without meeting the entity class, so the object is no entity.
  return cls ? rule : kNotEntity;
}

const char* KyDbEntityRules::whyInvalid(const KyDbObject& object)
{
  // Objects come in long runs of one class: its rule is found once a run.
  if (const KyRxClass* cls = object.isA(); cls != mLastClass) {
    // The class and its rule change together, as later calls trust the pair. Because a check
    // alters this object, threads must not share one without a lock.
    mLastClass = cls;
    mLastRule = ruleOf(cls);
  }
  // Objects that are not entities have no rules here and pass. This return also makes the cast to
  // an entity below valid.
  if (mLastRule == kNotEntity)
    return nullptr;
  if (static_cast<const KyDbEntity&>(object).layerId().isNull())
    return "entity has no layer";
  switch (mLastRule) {
  case kCircle:
    return whyCircleInvalid(static_cast<const KyDbCircle&>(object));
  case kReference:
    return whyReferenceInvalid(static_cast<const KyDbBlockReference&>(object));
  case kLine:
    return whyLineInvalid(static_cast<const KyDbLine&>(object));
  case kText:
    return whyTextInvalid(static_cast<const KyDbText&>(object));
  case kPoint: {
    const KyGePoint3d& position = static_cast<const KyDbPoint&>(object).position();
    if (!kydbIsFinite(position))
      return "point position is not a number";
    return kydbIsWithinBound(position) ? nullptr : kPastBound;
  }
  // Entities without a rule of their own need only a layer.
  default:
    return nullptr;
  }
}

const char* kydbWhyInvalid(const KyDbObject& object)
{
  return KyDbEntityRules().whyInvalid(object);
}
