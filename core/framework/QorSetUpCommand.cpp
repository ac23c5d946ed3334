// QorSetUpCommand.cpp - QorQdfUnitsSetup: the working drawing's set-up
// variables listed, then changed one at a time by keyword.
#include "QorSetUpCommand.h"

#include <string>

#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdUi.h"
#include "KyRxHost.h"
#include "QorCoreTexts.h"
#include "QorDbVarsQdfSetup.h"
#include "QorTextUtils.h"
#include "QorUnitType.h"

namespace {

constexpr const char* kGroup = "QOR_CORE";
constexpr const char* kKeywords = "LinearUnit FacetDev MaxFacets DrawingScale TextHeight "
                                  "AreaUnit VolumeUnit SaveDefaults";

void list(const QorDbVarsQdfSetup& setUp)
{
  kyutPrintf("\nDrawing set-up (%s):", setUp.isMetric() ? "metric" : "imperial");
  kyutPrintf("\n  Linear unit       %d (%s)", setUp.linearUnit(),
             qorUnitName(setUp.linearUnit()).c_str());
  kyutPrintf("\n  Facet deviation   %g", setUp.facetDev());
  kyutPrintf("\n  Facets on circle  %u", unsigned(setUp.maxFacetsOnCircle()));
  kyutPrintf("\n  Drawing scale     %g", setUp.drawingScale());
  kyutPrintf("\n  Vertical scale    %g", setUp.verticalScale());
  kyutPrintf("\n  Text height       %g", setUp.textHeight());
  kyutPrintf("\n  Area unit         %d (%s) \"%s\", %d places", setUp.areaDisplayUnit(),
             qorUnitName(setUp.areaDisplayUnit()).c_str(), setUp.areaSuffix().c_str(),
             setUp.areaPrec());
  kyutPrintf("\n  Volume unit       %d (%s) \"%s\", %d places", setUp.volumeDisplayUnit(),
             qorUnitName(setUp.volumeDisplayUnit()).c_str(), setUp.volumeSuffix().c_str(),
             setUp.volumePrec());
  kyutPrintf("\n  Layer key standard \"%s\"", setUp.layerKeyStandard().c_str());
}

/// Asks for the keyword's new value and hands it to its setter.
Kymo::ErrorStatus change(QorDbVarsQdfSetup& setUp, const std::string& keyword)
{
  if (keyword == "SaveDefaults")
    return setUp.saveAsDefaults();
  const bool whole = keyword == "LinearUnit" || keyword == "MaxFacets" || keyword == "AreaUnit" ||
                     keyword == "VolumeUnit";
  if (whole) {
    int value = 0;
    if (kyedGetInt(("\n" + keyword + ": ").c_str(), value) != kKyEdNormal)
      return Kymo::eInvalidInput;
    if (keyword == "LinearUnit")
      return setUp.setLinearUnit(value);
    if (keyword == "AreaUnit")
      return setUp.setAreaDisplayUnit(value);
    if (keyword == "VolumeUnit")
      return setUp.setVolumeDisplayUnit(value);
    return value < 0 ? Kymo::eInvalidInput : setUp.setMaxFacetsOnCircle(std::uint16_t(value));
  }
  double value = 0.0;
  if (kyedGetReal(("\n" + keyword + ": ").c_str(), value) != kKyEdNormal)
    return Kymo::eInvalidInput;
  if (keyword == "FacetDev")
    return setUp.setFacetDev(value);
  if (keyword == "DrawingScale")
    return setUp.setDrawingScale(value);
  return setUp.setTextHeight(value);
}

void unitsSetup()
{
  // A drawing of a newer release keeps settings this one can't read.
  if (qorWorkingDbIsFromNewerRelease()) {
    kyutPrintf("%s", qorCoreMessage(14018).c_str());
    return;
  }
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite);
  if (!setUp) {
    kyutPrintf("\nThe drawing's set-up can't be opened.");
    return;
  }
  list(*setUp);
  while (true) {
    std::string keyword;
    kyedInitGet(0, kKeywords);
    if (kyedGetKword("\nSetting to change [LinearUnit/FacetDev/MaxFacets/DrawingScale/"
                     "TextHeight/AreaUnit/VolumeUnit/SaveDefaults] <done>: ",
                     keyword) != kKyEdNormal)
      break;
    if (const Kymo::ErrorStatus es = change(*setUp, keyword); es != Kymo::eOk) {
      kyutPrintf("\n%s not changed: %s.", keyword.c_str(), qorErrorStatusText(es).c_str());
      continue;
    }
    list(*setUp);
  }
  setUp->close();
}

} // namespace

void qorAddSetUpCommand()
{
  kyedRegCmds()->addCommand(kGroup, "QorQdfUnitsSetup", "QorQdfUnitsSetup", 0, unitsSetup);
  kyedSetCommandHelp("QorQdfUnitsSetup",
                     "Lists and changes the drawing's units, scales and facet deviation.",
                     "Setting to change [LinearUnit/FacetDev/MaxFacets/DrawingScale/TextHeight/"
                     "AreaUnit/VolumeUnit/SaveDefaults] <done>:\nthen the setting's new value "
                     "(units by word: mm, cm, m, in, ft, ...)");
}

void qorRemoveSetUpCommand()
{
  kyedRegCmds()->removeGroup(kGroup);
}
