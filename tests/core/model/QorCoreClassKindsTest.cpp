// QorCoreClassKindsTest.cpp - the run-time class members of the object
// library's classes: a cast answers only for objects of the class or of a
// class derived from it, and the typed open helpers refuse any other kind.
#include <gtest/gtest.h>

#include "OrvDrawableTraits.h"
#include "QorAgents.h"
#include "QorAppDictionary.h"
#include "QorBrepFacets.h"
#include "QorConnectionComponent.h"
#include "QorCoreApp.h"
#include "QorCoreEventReactor.h"
#include "QorDatabaseData.h"
#include "QorDb2dSectionHatchRegionProfEditor.h"
#include "QorDb2dSectionStyle.h"
#include "QorDbAnchor.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbAnchorEntToGridAssembly.h"
#include "QorDbAnchorEntToLayout.h"
#include "QorDbAnchorLeadEntToNode.h"
#include "QorDbAnchorToRef.h"
#include "QorDbBlockRefPath.h"
#include "QorDbCamera.h"
#include "QorDbClassificationSystemDef.h"
#include "QorDbClipVol.h"
#include "QorDbClipVolRes.h"
#include "QorDbDebugEnt.h"
#include "QorDbDispProps.h"
#include "QorDbDispPropsMass.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbDispRep2dSection.h"
#include "QorDbDispRepAnchor.h"
#include "QorDbDispRepCamera.h"
#include "QorDbDispRepClipVol.h"
#include "QorDbDispRepClipVolResSubDiv.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepEditInPlaceProfile.h"
#include "QorDbDispRepEntRef.h"
#include "QorDbDispRepLayoutCurve.h"
#include "QorDbDispRepLayoutGrid.h"
#include "QorDbDispRepMaskBlockRef.h"
#include "QorDbDispRepMassElem.h"
#include "QorDbDispRepMassGroup.h"
#include "QorDbDispRepMvBlockRef.h"
#include "QorDbDispRepPolygon.h"
#include "QorDbDispRepSet.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyGridEditor.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDbHatchOverrideEditor.h"
#include "QorDbLayerKeyStyle.h"
#include "QorDbLayoutGrid.h"
#include "QorDbLayoutTool.h"
#include "QorDbMaskBlockDef.h"
#include "QorDbMaskBlockRef.h"
#include "QorDbMaskBlockRefProfEditor.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemProfEditor.h"
#include "QorDbMassElemStyle.h"
#include "QorDbMaterialDef.h"
#include "QorDbMvBlockDef.h"
#include "QorDbPolygon.h"
#include "QorDbProfileDef.h"
#include "QorDbProfileDefEditor.h"
#include "QorDbPvkRenderPreferences.h"
#include "QorDbRefDoc.h"
#include "QorDbRefIdXlateFiler.h"
#include "QorDbSlice.h"
#include "QorDesc.h"
#include "QorDispRepDicts.h"
#include "QorDrawShape.h"
#include "QorEditDimension.h"
#include "QorEditInPlaceProfile.h"
#include "QorEditState.h"
#include "QorGeGridUV.h"
#include "QorGiAdapters.h"
#include "QorGrip.h"
#include "QorGripConstraint.h"
#include "QorGripDimensions.h"
#include "QorGripEditMode.h"
#include "QorGripGlyph.h"
#include "QorImpMassElemProfiled.h"
#include "QorImpObj.h"
#include "QorLibraryClassChecks.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorOverride.h"
#include "QorStorageBody.h"
#include "QorStreamBodyFilter.h"
#include "QorStreamCollectBodies.h"
#include "QorStreamCollectMaterials.h"
#include "QorStreamCurves.h"
#include "QorStreamExplode.h"
#include "QorStreamKymo.h"
#include "QorStreamNull.h"
#include "QorStreamOSnapCache.h"
#include "QorStreamSaveAsProxy.h"
#include "QorStreamSpatialTree.h"
#include "QorStreamVector.h"
#include "QorStreamZFilter.h"
#include "QorUCSTableRecordReactor.h"

namespace {

// The test body is a list of types and nothing else. The check behind it is a template,
// instantiated for the types named here: a class renamed or removed stops the build at this list,
// while a class added to the library goes unchecked here until its name is put in. The template
// needs the declaration of each type, which is why the file has so long a run of includes; a new
// entry brings a new include with it unless a header already there declares the class.
TEST(QorCoreClassKindsTest, CastsAnswerOnlyForTheirOwnKind)
{
  // The call takes no arguments: the classes reach the check as template arguments alone, without
  // a drawing or an object from this test. The names stand in order of character code, so
  // QorStreamOSnapCache comes before QorStreamObjExplode; keeping to that makes a doubled or
  // forgotten name easy to see. QorDbDispRepMassElem, QorDbMassElemExtrnProfEditor and
  // QorDbMassElemRevnProfEditor are in the list of the next test too, because the two tests ask
  // different things of them, a cast here and an open there.
  qorExpectCasts<
      OrvDrawableTraits, QorAppDictionary, QorBodyAgent, QorBodyAgentDefault, QorBrepFacets,
      QorConnectionComponent, QorCoreApp, QorCoreEventReactor, QorCoreTransactionReactor,
      QorDb2dSectionHatchRegionProfEditor, QorDbDispPropsLayoutGrid3d, QorDbDispPropsMassBase,
      QorDbDispRepAnchor, QorDbDispRepClipVol, QorDbDispRepClipVolModel, QorDbDispRepClipVolPlan,
      QorDbDispRepClipVolResSubDiv, QorDbDispRepClipVolResult, QorDbDispRepEditInPlaceProfile,
      QorDbDispRepEntRef, QorDbDispRepLayoutCurve, QorDbDispRepLayoutGrid2d,
      QorDbDispRepLayoutGrid3d, QorDbDispRepMaskBlockRef, QorDbDispRepMassElem,
      QorDbDispRepMassElemModel, QorDbDispRepMassElemSchem, QorDbDispRepMassGroup,
      QorDbDispRepMassGroupModel, QorDbDispRepMassGroupPlan, QorDbDispRepMaterial,
      QorDbDispRepMvBlockRef, QorDbDispRepMvBlockRefModel, QorDbDispRepPolygon,
      QorDbDispRepPolygonModel, QorDbDispRepPolygonTrueColour, QorDbDispRepSlice,
      QorDbMaskBlockRefProfEditor, QorDbMassElemExtrnProfEditor, QorDbMassElemRevnProfEditor,
      QorDbRefIdXlateFiler, QorDbRefScanIdFiler, QorDesc, QorDescInfo, QorDescListCmd,
      QorDict2dSectionStyle, QorDictBlockRefPath, QorDictClassificationSystemDef, QorDictDispRep,
      QorDictDispRepConfig, QorDictDispRepSet, QorDictLayerKeyStyle, QorDictMaskBlockDef,
      QorDictMassElemStyle, QorDictMaterialDef, QorDictMvBlockDef, QorDictPolygonStyle,
      QorDictProfileDef, QorDictPvkRenderPreferences, QorDispRepTData2dSection,
      QorDispRepTDataAnchorEntToNode, QorDispRepTDataCamera, QorDispRepTDataClipVol,
      QorDispRepTDataEditInPlaceProfile, QorDispRepTDataEntRef, QorDispRepTDataLayoutCurve,
      QorDispRepTDataLayoutGrid2d, QorDispRepTDataLayoutGrid3d, QorDispRepTDataMaskBlock,
      QorDispRepTDataMassElem, QorDispRepTDataMassGroup, QorDispRepTDataMvBlockRef,
      QorDispRepTDataPolygon, QorDispRepTDataSlice, QorDrawShape, QorDrawShapeArrow,
      QorDrawShapeCoordinate, QorDrawShapeCylinder, QorDrawShapeDefectSign, QorDrawShapePyramid,
      QorEditDimension, QorEditStateGripAll, QorEditStateGripAnchor, QorEditStateGripColumnWidth,
      QorEditStateGripEdge, QorEditStateGripEditGrid, QorEditStateGripEditGridGridAssembly,
      QorEditStateGripFreeForm, QorEditStateGripGraphLinePosition,
      QorEditStateGripHeaderOrientation, QorEditStateGripJustification, QorEditStateGripMemberShape,
      QorEditStateGripOverrides, QorEditStateGripPick, QorEditStateGripTrimPlane,
      QorEditStateInPlaceEdit, QorEditStateInPlaceEditProfile, QorEditStateManager,
      QorGeGridUVRadial, QorGeGridUVRect, QorGeGridUVWRect, QorGiSubEntityTraits, QorGiViewport,
      QorGiViewportDraw, QorGiViewportGeometry, QorGiWorldDraw, QorGiWorldGeometry,
      QorGripAdditionalGraphics, QorGripConstraint, QorGripDimensions,
      QorGripDynamicConstraintSwitch, QorGripGlyph, QorGripGlyphKymo,
      QorImp2dSectionHatchRegionProfEditor, QorImpAnchor, QorImpAnchorEntToLayoutCell,
      QorImpAnchorEntToLayoutNode, QorImpAnchorEntToLayoutVolume, QorImpAnchorLeadEntToNode,
      QorImpBlockRefPathDictRec, QorImpCellLayoutTool, QorImpDispRepConfig, QorImpDispRepSet,
      QorImpEditInPlaceProfile, QorImpLayerKeyStyle, QorImpLayoutTool, QorImpMaskBlockDef,
      QorImpMaskBlockRef, QorImpMaskBlockRefProfEditor, QorImpMassElemExtrnProfEditor,
      QorImpMassElemExtrusion, QorImpMassElemRevnProfEditor, QorImpMassElemRevolution,
      QorImpMassElemStyle, QorImpMaterialDef, QorImpPolygon, QorImpPolygonStyle, QorImpSlice,
      QorImpVolumeLayoutTool, QorMassElemExtrnProfEditorComponent, QorObjReferenceInfo,
      QorObjReferenceMap, QorObjRelGraph, QorOverride, QorProfileAgent, QorProfileAgentDefault,
      QorRxObject, QorStorageBody, QorStreamBodyFilter, QorStreamCollectBodies,
      QorStreamCollectMaterials, QorStreamCurves, QorStreamDebug, QorStreamExplode, QorStreamKymo,
      QorStreamNull, QorStreamOSnapCache, QorStreamObjExplode, QorStreamSaveAsProxy, QorStreamSlice,
      QorStreamSpatialTree, QorStreamSpatialTreeAdd, QorStreamVector, QorStreamZFilter,
      QorUCSTableRecordReactor>();
}

// One object of the wrong kind serves for the whole list: the named objects dictionary, which is
// of none of the types listed. A typed open that refuses has two duties, to give no pointer under
// the wrong type and to leave the object closed. The second is easily lost in an early return: the
// object would then stay open, and the trouble would show later, at some other open of the same id
// far from its cause.
TEST(QorCoreClassKindsTest, OpenHelpersRefuseAnObjectOfAnotherKindAndLeaveItClosed)
{
  // A database built by the default constructor has its named objects dictionary from the start,
  // so nothing has to be appended before the check. It has to outlive the call below, since the id
  // handed over belongs to it.
  KyDbDatabase db;
  // The database and the id are passed once for the whole list, so the types share one dictionary.
  // If one refusal left it open, it would still count as open when the next type has its turn. The
  // list is for classes with typed open helpers; a class without them goes into the list of casts
  // above alone. The order is by character code here as well.
  qorExpectOpensRefuse<
      QorDbAnchor, QorDbAnchorEntToCurve, QorDbAnchorEntToGridAssembly, QorDbAnchorEntToLayoutCell,
      QorDbAnchorEntToLayoutNode, QorDbAnchorEntToLayoutVolume, QorDbAnchorLeadEntToNode,
      QorDbAnchorToRef, QorDbBlockRefPath, QorDbCamera, QorDbCellLayoutTool, QorDbClipVol,
      QorDbClipVolRes, QorDbDispPropsEnt, QorDbDispPropsMassElem, QorDbDispPropsMassGroup,
      QorDbDispPropsMaterial, QorDbDispPropsSlice, QorDbDispRepMassElem, QorDbGridAssembly,
      QorDbGridAssemblyGridEditor, QorDbGridAssemblyStyle, QorDbHatchOverrideEditor,
      QorDbLayoutGrid2d, QorDbLayoutGrid3d, QorDbLayoutTool, QorDbMaskBlockRef, QorDbMassElem,
      QorDbMassElemExtrnProfEditor, QorDbMassElemRevnProfEditor, QorDbPolygon,
      QorDbProfileDefEditor, QorDbPvkRenderPreferences, QorDbRefDoc, QorDbSlice, QorDbTextNote,
      QorDbVolumeLayoutTool>(db, db.namedObjectsDictionaryId());
}

} // namespace
