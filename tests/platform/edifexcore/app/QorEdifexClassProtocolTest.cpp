// QorEdifexClassProtocolTest.cpp - every creatable class the element library
// registers, found through its class records: filed in both formats and read
// back the same, copied, scaled there and back, described and audited; and
// the casts of its classes, which answer only for their own kind.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "QorBdgSectionDisplay.h"
#include "QorCurtainWallStyles.h"
#include "QorDbCeilingGrid.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbDispRepWallModel.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDbSlabEdgeProfileEditor.h"
#include "QorDbStairStyle.h"
#include "QorEdifexCoreApp.h"
#include "QorEdifexServices.h"
#include "QorEdifexTestDrawing.h"
#include "QorGridAssemblyDisplay.h"
#include "QorLibraryClassChecks.h"
#include "QorOpeningDisplay.h"
#include "QorRailingDisplay.h"
#include "QorRoofDisplay.h"
#include "QorSlabDisplay.h"
#include "QorSpaceDisplay.h"
#include "QorStairDisplay.h"
#include "QorStairLandingAnchor.h"
#include "QorStairShape.h"
#include "QorWallEditors.h"

namespace {

using QorEdifexClassProtocolTest = QorEdifexTestDrawing;

/// The library's module, as its application class was registered with.
KyModuleHandle elementLibrary()
{
  return findClassInfo(QorEdifexCoreApp::desc())->moduleHandle();
}

TEST_F(QorEdifexClassProtocolTest, EveryObjectClassReadsBackWhatItFiledAndPassesAnAudit)
{
  // A new one of these has no style yet: the audit finds that and gives it the standard one.
  const std::set<std::string> styleless = {"QorDbBdgSection", "QorDbSpace", "QorDbWall"};
  const auto classes = qorLibraryClasses(elementLibrary(), KyDbObject::desc());
  ASSERT_GT(classes.size(), 50u);
  for (const KyRxClass* cls : classes) {
    qorExpectFilingRoundTrips(cls, mDb);
    qorExpectClassIdAndAudit(cls, mDb, styleless.count(cls->name()) ? 1 : 0);
  }
}

TEST_F(QorEdifexClassProtocolTest, EveryImplementationClonesScalesBackFilesAndDescribesAlike)
{
  const auto classes = qorLibraryClasses(elementLibrary(), QorImpObj::desc());
  ASSERT_GE(classes.size(), 10u);
  for (const KyRxClass* cls : classes) {
    qorExpectImpCopiesAndScalesBack(cls);
    qorExpectImpFilingRoundTrips(cls, mDb);
  }
}

TEST_F(QorEdifexClassProtocolTest, CastsAnswerOnlyForTheirOwnKind)
{
  qorExpectCasts<
      QorDbCutLineEditor, QorDbDispPropsRoofSlabPlan, QorDbDispRepBdgElevLineModel,
      QorDbDispRepCeilingGrid, QorDbDispRepCurtainWallModel, QorDbDispRepCurtainWallPlan,
      QorDbDispRepCurtainWallUnitModel, QorDbDispRepCurtainWallUnitPlan, QorDbDispRepDoorModel,
      QorDbDispRepDoorPlan, QorDbDispRepGridAssembly, QorDbDispRepOpeningBase,
      QorDbDispRepOpeningModel, QorDbDispRepOpeningPlan, QorDbDispRepRailing,
      QorDbDispRepRailingModel, QorDbDispRepRailingPlan, QorDbDispRepRoofModel,
      QorDbDispRepRoofPlan, QorDbDispRepRoofSlabModel, QorDbDispRepRoofSlabPlan,
      QorDbDispRepSlabModel, QorDbDispRepSlabPlan, QorDbDispRepSpaceBoundary,
      QorDbDispRepSpaceBoundaryModel, QorDbDispRepSpaceModel, QorDbDispRepSpacePlan,
      QorDbDispRepStairModel, QorDbDispRepStairPlan, QorDbDispRepWallGraph, QorDbDispRepWallModel,
      QorDbDispRepWallPlan, QorDbDispRepWindowAssemblyModel, QorDbDispRepWindowAssemblyPlan,
      QorDbDispRepWindowAssemblySillPlan, QorDbDispRepWindowModel, QorDbDispRepWindowPlan,
      QorDbSlabEdgeProfileEditor, QorDictStairWinderType, QorDispRepTDataGridAssembly,
      QorDispRepTDataRailing, QorDispRepTDataSlab, QorDispRepTDataWallPlan, QorEdifexCoreApp,
      QorEdifexCoreServices, QorImpAnchorEntToStairLanding, QorImpCurtainWallLayout,
      QorImpGridElementStyle, QorImpSizedGridAssembly, QorStairShapeMultiLanding, QorStairShapeU>();
}

} // namespace
