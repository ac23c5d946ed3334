// KymoModules.cpp - the shipped modules' commands, and drawings taking over
// the objects of a module loaded after them.
#include "KymoModules.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbAccess.h"
#include "KyDbProxy.h"
#include "KyEdUi.h"
#include "KyRxDynamicLinker.h"

namespace {

struct KymoModuleCommands {
  const char* module;
  std::vector<std::string_view> commands;
};

// What each shipped module adds when it loads (QorCore40 loads QorVerbix40
// too, QorEdifex40 the two libraries). A test loads each module and holds
// this list to what it registers.
const KymoModuleCommands kShippedModules[] = {
    {"QorCore40", {"QorQdfUnitsSetup",      "QorMassElemAdd",      "QorMassElemProfileEdit",
                   "QorMassElemConvert",    "QorMassElemTrim",     "QorMassElemBoolean",
                   "QorMassGroupAdd",       "QorSliceAdd",         "QorMassElemStyle",
                   "QorProfileDefAdd",      "QorProfileDefDraw",   "QorProfileDefList",
                   "QorProfileDefEdit",     "QorMvBlockAdd",       "QorMaskBlockAdd",
                   "QorLayoutCurveAdd",     "QorAnchorToCurve",    "QorAnchorToLayout",
                   "QorAnchorLeaderToNode", "QorAnchorToGridCell", "QorGridAssemblyEdit",
                   "QorLayoutGrid2dAdd",    "QorLayoutGrid2dClip", "QorLayoutGrid3dAdd",
                   "QorCameraAdd",          "QorPolygonAdd",       "QorInplaceEditSaveAll",
                   "QorInplaceEditDiscard", "QorNestedGridDivide", "QorClassify",
                   "QorClipVolAdd",         "QorClipVolResultAdd"}},
    {"QorVerbix40",
     {"QorVersion", "QorDisplayManagerConfigsSelection", "QorStandardSetsInfo",
      "QorStandardSetChange", "-QorQdfUnits", "QorSetXrefConfig", "QorFileOpenMessage",
      "QorObjectCopyMessage", "QorFileSaveMessage", "QorObjRelShow", "QorObjRelUpdate",
      "QorObjRelDump", "QorPostDxfInFix", "QorObjRelShowEnhancedReferences",
      "QorObjRelDumpEnhancedReferences", "-QorLayerStandard", "-QorLayerSnapshot"}},
    {"QorEdifexCore40",
     {"QorEdifexSpaceAdd", "QorEdifexWallPlanProfile", "QorEdifexRailingProfileEdit",
      "QorEdifexSectionLineAdd", "QorEdifexElevationLineAdd", "QorEdifexSectionGenerate",
      "QorEdifexCeilingGridAdd", "QorEdifexSectionLineConvert", "QorEdifexLiveSectionEnable",
      "QorEdifexLiveSectionDisable", "QorEdifexSectionUpdate"}},
    {"QorEdifex40",
     {"QorWall",
      "QorWallConvert",
      "QorWallProps",
      "QorWallReverse",
      "-QorWallConvert",
      "-QorWallModify",
      "QorWallToolToLinework",
      "QorWallAdd",
      "-QorWallAdd",
      "QorWallAddSelected",
      "QorWallJoin",
      "QorWallMerge",
      "QorWallMergeAdd",
      "QorWallMergeRemoveAll",
      "QorWallApplyCleanupRadiusOverride",
      "QorWallGraphDisplayToggle",
      "QorChamfer",
      "QorFillet",
      "QorWallCleanupL",
      "QorWallCleanupT",
      "QorWallEditJustification",
      "QorWallEditGraphlinePosition",
      "QorWallReverseUsingGrip",
      "-QorWallStyle",
      "QorWallAutoEndCap",
      "QorWallEndCap",
      "QorWallEndCapStyle",
      "-QorWallEndCapStyle",
      "QorWallModifier",
      "-QorWallModifier",
      "QorWallModifierStyle",
      "QorWallModifierAdd",
      "QorWallModifierConvert",
      "QorWallModifierRemove",
      "QorWallBody",
      "QorWallBodyRestore",
      "QorWallBodyConvert",
      "QorRoofLine",
      "QorFloorLine",
      "QorWallLineEdit",
      "QorWallDim",
      "QorWallInterference",
      "QorWallInterferenceAdd",
      "QorWallOffsetCopy",
      "QorWallOffsetMove",
      "QorWallOffsetSet",
      "QorInplaceEditAddGable",
      "QorInplaceEditAddStep",
      "QorInplaceEditReverseLine",
      "QorInplaceEditProjectLine",
      "QorInplaceEditAutoProjectLine",
      "QorInplaceEditRemove",
      "QorDoor",
      "QorDoorAdd",
      "QorDoorProps",
      "-QorDoorAdd",
      "-QorDoorModify",
      "QorDoorAddSelected",
      "QorDoorStyle",
      "QorDoorStyleEdit",
      "-QorDoorStyle",
      "QorWindow",
      "QorWindowAdd",
      "QorWindowProps",
      "-QorWindowAdd",
      "-QorWindowModify",
      "QorWindowAddSelected",
      "QorWindowStyle",
      "QorWindowStyleEdit",
      "-QorWindowStyle",
      "QorOpeningFlipHinge",
      "QorRepositionAlong",
      "QorRepositionWithin",
      "QorOpeningFlipSwing",
      "QorOpeningPercent",
      "QorOpening",
      "QorOpeningProps",
      "QorOpeningAdd",
      "-QorOpeningAdd",
      "-QorOpeningModify",
      "QorOpeningAddSelected",
      "QorOpeningProfileEdit",
      "QorOpeningAddProfile",
      "QorBldgSectionLine",
      "QorBldgSectionLineAdd",
      "QorBldgSectionLineConvert",
      "QorBldgSectionLineGenerate",
      "QorBldgSectionLineProps",
      "QorBldgSectionLineReverse",
      "QorLiveSectionEnable",
      "QorLiveSectionDisable",
      "QorBldgElevationLine",
      "QorBldgElevationLineAdd",
      "QorBldgElevationLineGenerate",
      "QorBldgElevationLineProps",
      "QorBldgElevationLineReverse",
      "QorBldgSection",
      "QorBldgSectionProps",
      "QorBldgSectionUpdate",
      "QorCeilingGrid",
      "QorCeilingGridAdd",
      "QorCeilingGridProps",
      "QorCeilingGridXAdd",
      "QorCeilingGridXRemove",
      "QorCeilingGridXMode",
      "QorCeilingGridYAdd",
      "QorCeilingGridYRemove",
      "QorCeilingGridYMode",
      "QorCeilingGridDim",
      "QorCeilingGridClip",
      "QorCeilingGridAddSelected",
      "QorCustomCeilingGridAdd",
      "QorCeilingGridToolToLayoutGrid",
      "-QorCeilingGridAdd",
      "-QorCeilingGridModify",
      "QorSpace",
      "QorSpaceAdd",
      "QorSpaceConvert",
      "QorSpaceJoin",
      "QorSpaceDivide",
      "QorSpaceSwap",
      "QorSpaceInterference",
      "QorSpaceToolToLinework",
      "QorSpaceToolToQorPolygon",
      "-QorSpaceAdd",
      "-QorSpaceStyle",
      "QorSpaceAddSelected",
      "QorSpaceProps",
      "QorSpaceStyle",
      "QorSpaceQuery",
      "QorSpaceStyleEdit",
      "-QorSpaceModify",
      "QorSpaceBoundary",
      "QorSpaceBoundaryAdd",
      "QorSpaceBoundaryProps",
      "QorSpaceBoundaryAddEdges",
      "-QorSpaceBoundaryAdd",
      "-QorSpaceBoundaryModify",
      "QorSpaceBoundaryAddSelected",
      "QorSpaceBoundaryConvert",
      "QorSpaceBoundarySplit",
      "QorSpaceBoundaryRemoveEdges",
      "QorSpaceBoundaryConvertEdges",
      "QorSpaceBoundaryInsertJoint",
      "QorSpaceBoundaryMerge",
      "QorSpaceBoundaryMergeSpace",
      "QorSpaceBoundaryGenerateWalls",
      "QorSpaceBoundaryEdge",
      "QorSpaceBoundaryConvertSpace",
      "QorSpaceBoundaryConvertSlice",
      "QorSpaceBoundaryConvertEdge",
      "QorSpaceBdyToolToEdges",
      "QorSpaceBdyToolToSpace",
      "QorSpaceBdyToolToSlice",
      "QorRoof",
      "QorRoofAdd",
      "QorRoofConvert",
      "-QorRoofModify",
      "QorRoofProps",
      "QorRoofEditEdges",
      "QorRoofToolToLinework",
      "QorSlab",
      "QorSlabAdd",
      "QorSlabProps",
      "QorSlabRemoveHole",
      "QorSlabAddHole",
      "QorSlabHole",
      "QorSlabAddSelected",
      "QorSlabConvert",
      "QorSlabAddVertex",
      "QorSlabRemoveVertex",
      "QorSlabEdit",
      "QorSlabToolToLinework",
      "QorSlabStyleEdit",
      "QorSlabStyle",
      "QorSlabEdgeStyleEdit",
      "QorSlabEdgeStyle",
      "-QorSlabModify",
      "QorSlabModifyEdges",
      "QorSlabEdgeEdit",
      "QorSlabMiter",
      "QorSlabTrim",
      "QorSlabExtend",
      "QorSlabCut",
      "QorSlabXCut",
      "QorSlabBoolean",
      "QorSlabBooleanAdd",
      "QorSlabBooleanSubtract",
      "QorSlabBooleanDetach",
      "QorRoofSlab",
      "QorRoofSlabAdd",
      "QorRoofSlabConvert",
      "-QorRoofSlabModify",
      "QorRoofSlabProps",
      "QorRoofSlabAddVertex",
      "QorRoofSlabRemoveVertex",
      "QorRoofSlabEdgeEdit",
      "QorRoofSlabAddHole",
      "QorRoofSlabRemoveHole",
      "QorRoofSlabEdit",
      "QorRoofSlabHole",
      "QorRoofSlabModifyEdges",
      "QorRoofSlabToolToLinework",
      "QorRoofSlabAddSelected",
      "QorRoofSlabStyleEdit",
      "QorRoofSlabStyle",
      "QorRoofSlabEdgeStyleEdit",
      "QorRoofSlabEdgeStyle",
      "QorStair",
      "QorStairAdd",
      "QorStairConvert",
      "QorStairProps",
      "QorAnchorToStairLanding",
      "QorStairFit",
      "QorStairCalculatorLimits",
      "QorStairOffset",
      "QorStairProject",
      "QorStairGeneratePolyline",
      "QorStairRemoveCustomization",
      "QorStairCustomizeEdge",
      "QorWinderTurnAdjust",
      "QorStairWinderSelect",
      "QorStairSetProfile",
      "-QorStairAdd",
      "-QorStairConvert",
      "-QorStairModify",
      "QorStairAddSelected",
      "QorStairStyle",
      "QorStairStyleEdit",
      "-QorStairStyle",
      "QorStairWinderStyle",
      "QorRailing",
      "QorRailingAdd",
      "QorRailingConvert",
      "QorRailingRedistributePosts",
      "QorRailingPosts",
      "QorRailingPostAdd",
      "QorRailingPostRemove",
      "QorRailingPostHide",
      "QorRailingPostShow",
      "QorRailingReverse",
      "QorRailingAnchorToStair",
      "QorRailingAnchorToObjects",
      "QorRailingElevate",
      "QorRailingCleanup",
      "-QorRailingAdd",
      "-QorRailingConvert",
      "QorRailingAddSelected",
      "-QorRailingModify",
      "QorRailingProps",
      "QorCurtainWall",
      "QorCurtainWallAdd",
      "QorCurtainWallConvert",
      "QorCurtainWallReference",
      "QorCurtainWallProps",
      "QorCurtainWallConvertWall",
      "QorCurtainWallReverse",
      "QorCurtainWallAddSelected",
      "-QorCurtainWallModify",
      "QorCurtainWallToolToWalls",
      "QorCurtainWallToolToLinework",
      "QorCwUnit",
      "QorCwUnitAdd",
      "QorCwUnitProps",
      "QorDoorWinAssembly",
      "QorDoorWinAssemblyAdd",
      "QorDoorWinAssemblyProps",
      "QorDoorWinAssemblyAddSelected",
      "QorDoorWinAssemblyConvertOpenings",
      "-QorDoorWinAssemblyModify",
      "QorGridAssemblyCopyFromStyle",
      "QorGridAssemblyMakeStyleBased",
      "QorGridAssemblySetEditDepth",
      "QorGridAssemblySetEditDepth1",
      "QorGridAssemblySetEditDepth2",
      "QorGridAssemblySetEditDepth3",
      "QorGridAssemblySetEditDepthAll",
      "QorGridAssemblySetEditDepthOff",
      "QorGridAssemblyAddCellSpecifier",
      "QorGridAssemblyModifyCellSpecifier",
      "QorGridAssemblyRemoveCellSpecifier",
      "QorGridAssemblyAddEdgeSpecifier",
      "QorGridAssemblyModifyEdgeSpecifier",
      "QorGridAssemblyRemoveEdgeSpecifier",
      "QorGridAssemblyMergeCells",
      "QorGridAssemblyAddCellOverride",
      "QorGridAssemblyAddEdgeOverride",
      "QorGridAssemblyAddProfileOverride",
      "QorGridAssemblyAddDivisionOverride",
      "QorGridAssemblyProfileEdit",
      "QorGridAssemblyInterferenceAdd",
      "QorGridAssemblyInterferenceRemove",
      "QorGridAssemblyInterference",
      "QorGridAssemblySetMiterAngles",
      "GridAssemblyRestoreCustomLinework",
      "QorGridAssemblySaveChanges",
      "QorGridAssemblyConvertToManual",
      "QorGridAssemblyEditGrid",
      "QorGridAssemblyEditGridDivision",
      "QorGridAssemblyExitEditGrid",
      "QorSpaceBoundaryAnchorSetBnd",
      "QorWallAnchorSetWall",
      "QorSpaceBoundaryAnchor",
      "QorWallAnchor",
      "QorGridAssemblyAnchor",
      "QorGridAssemblyAnchorSwap"}},
    {"QorPanels40", {"QorApplyToolToObjects", "QorSetToolImageFromSelection"}},
    {"QorPanelsDemo", {"PANELDEMO"}},
    {"QorZelm40", {"-QorDisplayConfigSetCurrent", "-QorStyleInfo"}},
};

bool sameCommandName(std::string_view a, std::string_view b)
{
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::toupper(x) == std::toupper(y); });
}

/// The modules (as their class records name them, "QorCore40") whose objects
/// the drawing keeps as proxies; "" for classes that name none.
std::set<std::string> proxyModules(const KyDbDatabase& db)
{
  std::set<std::string> modules;
  KyDbAccess::contents(db).objects.forEach([&modules](const KyDbObject& object) {
    // A class record's application text leads with the module's name.
    // A record its loaded class refused was told of as the drawing was read.
    if (const KyDbProxyClassInfo* proxy = kydbProxyClassOf(object);
        proxy && !object.isErased() && kydbProxyRefusalOf(object).empty())
      modules.insert(proxy->appName.substr(0, proxy->appName.find('|')));
  });
  return modules;
}

} // namespace

void kymoTellMissingModules(const KyDbDatabase& db)
{
  for (const std::string& module : proxyModules(db))
    if (!module.empty() && kyrxDynamicLinker()->isAppLoaded(module))
      continue; // its objects kept as proxies were told of as they were read
    else if (module.empty())
      kyutPrintf("\nSome objects belong to a module that is not loaded and that the drawing does "
                 "not name: they are kept, but not drawn or edited.");
    else
      kyutPrintf("\nObjects of %s are kept but not drawn or edited while it is not loaded: "
                 "APPLOAD %s.",
                 module.c_str(), module.c_str());
}

const char* kymoModuleOfCommand(const std::string& name)
{
  for (const KymoModuleCommands& module : kShippedModules)
    if (std::ranges::any_of(module.commands,
                            [&](std::string_view c) { return sameCommandName(c, name); }))
      return module.module;
  return nullptr;
}

void kymoReviveDrawings()
{
  for (KyApDocument* doc : kyDocManagerPtr()->documents()) {
    const KyDbRevival revival = kydbReviveProxies(*doc->database());
    if (revival.kept != 0)
      kyutPrintf("\n%zu %s of \"%s\" could not be read by the module: %s kept unchanged.",
                 revival.kept, revival.kept == 1 ? "object" : "objects", doc->fileName().c_str(),
                 revival.kept == 1 ? "it is" : "they are");
    if (revival.revived != 0)
      kymoTellMissingModules(*doc->database());
  }
}
