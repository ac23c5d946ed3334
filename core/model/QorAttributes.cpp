// QorAttributes.cpp - filling an attribute from its definition.
#include "QorAttributes.h"

#include <functional>
#include <initializer_list>

#include "KyDbText.h"

namespace {

using Step = std::function<Kymo::ErrorStatus()>;

Kymo::ErrorStatus runSteps(std::initializer_list<Step> steps)
{
  for (const Step& step : steps)
    if (const Kymo::ErrorStatus es = step(); es != Kymo::eOk)
      return es;
  return Kymo::eOk;
}

// Text style, oblique angle, mirroring and width factor: what an update
// leaves alone unless every property is asked for.
Kymo::ErrorStatus copyStyling(const KyDbAttributeDefinition& d, KyDbAttribute& a)
{
  return runSteps({
      [&] { return a.setOblique(d.oblique()); },
      [&] { return a.setTextStyle(d.textStyle()); },
      [&] { return a.mirrorInX(d.isMirroredInX()); },
      [&] { return a.mirrorInY(d.isMirroredInY()); },
  });
}

// The host's text positions are world points, so the points are copied as
// they stand: moving them into the plane of a tilted normal would place the
// attribute away from its definition.
Kymo::ErrorStatus fill(const KyDbAttributeDefinition& d, KyDbAttribute& a, bool withTagAndText,
                       bool allProperties)
{
  return runSteps({
      [&] { return a.setPropertiesFrom(d); },
      [&] { return a.setInvisible(d.isInvisible()); },
      [&] { return a.setFieldLength(d.fieldLength()); },
      [&] { return withTagAndText ? a.setTag(d.tag()) : Kymo::eOk; },
      [&] { return a.setHorizontalMode(d.horizontalMode()); },
      [&] { return a.setVerticalMode(d.verticalMode()); },
      [&] { return a.setPosition(d.position()); },
      [&] { return a.setAlignmentPoint(d.alignmentPoint()); },
      [&] { return a.setThickness(d.thickness()); },
      [&] { return allProperties ? copyStyling(d, a) : Kymo::eOk; },
      [&] { return a.setRotation(d.rotation()); },
      [&] { return a.setHeight(d.height()); },
      [&] { return withTagAndText ? a.setTextString(d.textString()) : Kymo::eOk; },
      [&] { return allProperties ? a.setWidthFactor(d.widthFactor()) : Kymo::eOk; },
      [&] { return a.setNormal(d.normal()); },
  });
}

} // namespace

Kymo::ErrorStatus qorSetAttributeFromDefinition(const KyDbAttributeDefinition& definition,
                                                KyDbAttribute& attribute)
{
  return fill(definition, attribute, true, true);
}

Kymo::ErrorStatus qorUpdateAttributeFromDefinition(const KyDbAttributeDefinition& definition,
                                                   KyDbAttribute& attribute, bool allProperties)
{
  return fill(definition, attribute, false, allProperties);
}
