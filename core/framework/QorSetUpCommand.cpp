// QorSetUpCommand.cpp - QorQdfUnitsSetup: the working drawing's set-up
// variables listed, then changed one at a time by keyword.
#include "QorSetUpCommand.h"

#include <string>

#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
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

struct UnitWord {
  const char* keyword;      // the unit's word in capitals: the whole word is required
  int linear, area, volume; // the code of the unit, its square and its cube
};
constexpr UnitWord kUnitWords[] = {
    {"MM", QorUnitCode::kMillimeter, QorUnitCode::kSquareMillimeter, QorUnitCode::kCubicMillimeter},
    {"CM", QorUnitCode::kCentimeter, QorUnitCode::kSquareCentimeter, QorUnitCode::kCubicCentimeter},
    {"DM", QorUnitCode::kDecimeter, QorUnitCode::kSquareDecimeter, 0},
    {"M", QorUnitCode::kMeter, QorUnitCode::kSquareMeter, QorUnitCode::kCubicMeter},
    {"IN", QorUnitCode::kInch, QorUnitCode::kSquareInch, QorUnitCode::kCubicInch},
    {"FT", QorUnitCode::kFoot, QorUnitCode::kSquareFoot, QorUnitCode::kCubicFoot},
    {"YD", QorUnitCode::kYard, QorUnitCode::kSquareYard, QorUnitCode::kCubicYard},
};

/// A unit by word (its length unit: "m" gives square meters at AreaUnit) or by code.
int askUnit(const std::string& keyword, int& code)
{
  const int UnitWord::*which = keyword == "AreaUnit"     ? &UnitWord::area
                               : keyword == "VolumeUnit" ? &UnitWord::volume
                                                         : &UnitWord::linear;
  std::string words, keywords;
  for (const UnitWord& unit : kUnitWords)
    if (unit.*which) {
      words += (words.empty() ? "" : "/") + qorLengthUnitWord(unit.linear);
      keywords += std::string(unit.keyword) + " ";
    }
  const std::string prompt = "\n" + keyword + " [" + words + "] or unit code: ";
  kyedInitGet(kKyEdNoNegative, keywords.c_str());
  const int result = kyedGetInt(prompt.c_str(), code);
  if (result != kKyEdKeyword)
    return result;
  char word[8];
  kyedGetInput(word, sizeof word);
  for (const UnitWord& unit : kUnitWords)
    if (unit.*which && std::string(unit.keyword) == word)
      code = unit.*which;
  return kKyEdNormal;
}

/// Asks for the keyword's new value and hands it to its setter.
Kymo::ErrorStatus change(QorDbVarsQdfSetup& setUp, const std::string& keyword)
{
  if (keyword == "SaveDefaults")
    return setUp.saveAsDefaults();
  if (keyword == "LinearUnit" || keyword == "AreaUnit" || keyword == "VolumeUnit") {
    int value = 0;
    if (askUnit(keyword, value) != kKyEdNormal)
      return Kymo::eInvalidInput;
    if (keyword == "LinearUnit")
      return setUp.setLinearUnit(value);
    if (keyword == "AreaUnit")
      return setUp.setAreaDisplayUnit(value);
    return setUp.setVolumeDisplayUnit(value);
  }
  if (keyword == "MaxFacets") {
    int value = 0;
    kyedInitGet(kKyEdNoNegative, nullptr);
    if (kyedGetInt(("\n" + keyword + ": ").c_str(), value) != kKyEdNormal)
      return Kymo::eInvalidInput;
    return setUp.setMaxFacetsOnCircle(std::uint16_t(value));
  }
  double value = 0.0;
  // A negative facet deviation would ask for facets finer than none.
  if (keyword == "FacetDev")
    kyedInitGet(kKyEdNoNegative, nullptr);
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
      kyutPrintf("\n%s not changed: %s.", keyword.c_str(), kymoErrorStatusWords(es));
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
