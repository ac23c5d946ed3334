// QorCoreClassKindsTest.cpp - the run-time class members of the object
// library's classes: a cast answers only for objects of the class or of a
// class derived from it, and the typed open helpers refuse any other kind.
#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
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

/// An object that claims any class: casts look at nothing else.
class AnyKind : public KyRxObject {
public:
  explicit AnyKind(KyRxClass* cls) : mClass(cls) {}
  KyRxClass* isA() const override { return mClass; }

private:
  KyRxClass* mClass;
};

/// The first registered class derived from `base` other than itself, or null.
KyRxClass* someChildOf(const KyRxClass* base)
{
  for (const auto& [name, entry] : kyrxClassDictionary()->entries()) {
    auto* cls = KyRxClass::cast(entry);
    if (cls && cls != base && cls->isDerivedFrom(base))
      return cls;
  }
  return nullptr;
}

template <class T> void expectCast()
{
  SCOPED_TRACE(T::desc()->name());
  EXPECT_EQ(T::cast(nullptr), nullptr);
  AnyKind own(T::desc());
  EXPECT_NE(T::cast(&own), nullptr);
  if (KyRxClass* child = someChildOf(T::desc())) {
    AnyKind derived(child);
    EXPECT_NE(T::cast(&derived), nullptr);
  }
  AnyKind parent(T::desc()->myParent());
  EXPECT_EQ(T::cast(&parent), nullptr);
  AnyKind other(KyRxDictionary::desc());
  EXPECT_EQ(T::cast(&other), nullptr);
}

template <class... T> void expectCasts()
{
  (expectCast<T>(), ...);
}

TEST(QorCoreClassKindsTest, CastsAnswerOnlyForTheirOwnKind)
{
  expectCasts<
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

/// `T`'s open helpers given the id of an object of another kind.
template <class T> void expectOpenRefuses(KyDbDatabase& db, KyDbObjectId other)
{
  SCOPED_TRACE(T::desc()->name());
  T* object = nullptr;
  EXPECT_EQ(T::open(object, other, KyDbOpenMode::eForWrite, false), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(object, nullptr);
  KyDbObject* reopened = nullptr; // closed again: it opens for write once more
  ASSERT_EQ(kyDbOpenObject(reopened, other, KyDbOpenMode::eForWrite, false), Kymo::eOk);
  reopened->close();
  if constexpr (requires { T::openInTransaction(object, other, KyDbOpenMode::eForRead, false); }) {
    db.transactionManager()->startTransaction();
    object = nullptr;
    EXPECT_EQ(T::openInTransaction(object, other, KyDbOpenMode::eForRead, false),
              Kymo::eNotThatKindOfClass);
    EXPECT_EQ(object, nullptr);
    db.transactionManager()->endTransaction();
  }
}

template <class... T> void expectOpensRefuse(KyDbDatabase& db, KyDbObjectId other)
{
  (expectOpenRefuses<T>(db, other), ...);
}

TEST(QorCoreClassKindsTest, OpenHelpersRefuseAnObjectOfAnotherKindAndLeaveItClosed)
{
  KyDbDatabase db;
  expectOpensRefuse<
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
