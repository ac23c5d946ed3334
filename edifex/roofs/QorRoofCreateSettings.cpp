// QorRoofCreateSettings.cpp - the registry values of the roof prompts with
// their defaults.
#include "QorRoofCreateSettings.h"

#include "KyRxClass.h"
#include "QorCommonResources.h"
#include "QorDbRoof.h"
#include "QorGeTolerance.h"
#include "QorRegDefs.h"
#include "QorRoofAutomation.h"

namespace {

/// A length in the registry's unit: its inch default in inch and foot
/// drawings, else its millimetre one.
double roofUnitLength(const QorRegDefsUi& registry, const char* name, double inches,
                      double millimetres)
{
  return registry.getUnitDouble(name, registry.isImperial() ? inches : millimetres);
}

double roofSlopeSetting(const QorRegDefsUi& registry, const char* name)
{
  constexpr double kDefaultDegrees = 45.0;
  return qorDegreesToRadians(registry.getDouble(name, kDefaultDegrees));
}

} // namespace

std::string qorRoofSettingsSection()
{
  return "RoofCreate";
}

int qorRoofSettingsShapeName(const QorRegDefsUi& registry)
{
  // A gable is never remembered: any value but the double slope's is the
  // single slope, so a damaged setting can't make every edge a gable.
  return registry.getUInt("ShapeName", kQorRoofShapeSingle) == kQorRoofShapeDouble
             ? kQorRoofShapeDouble
             : kQorRoofShapeSingle;
}

double qorRoofSettingsOverhang(const QorRegDefsUi& registry)
{
  return roofUnitLength(registry, "Overhang", 12.0, 75.0);
}

double qorRoofSettingsPlateHeight(const QorRegDefsUi& registry)
{
  return roofUnitLength(registry, "PlateHeight", 96.0, 2400.0);
}

double qorRoofSettingsUpperHeight(const QorRegDefsUi& registry)
{
  return roofUnitLength(registry, "UpperHeight", 120.0, 3000.0);
}

double qorRoofSettingsPlateSlope(const QorRegDefsUi& registry)
{
  return roofSlopeSetting(registry, "PlateSlope");
}

double qorRoofSettingsUpperSlope(const QorRegDefsUi& registry)
{
  return roofSlopeSetting(registry, "UpperSlope");
}

CComPtr<IDynamicProperty2> qorRoofCreationProperty(DISPID id)
{
  CComPtr<IQorCommonResourcesService> service;
  CComPtr<IUnknown> handler;
  if (!qorGetCommonResources(service, true) || !service ||
      service->getPropertyHandler(CComBSTR::fromUtf8(QorDbRoof::desc()->name()), id, &handler) !=
          S_OK ||
      !handler)
    return nullptr;
  return kyComQuery<IDynamicProperty2>(handler);
}
