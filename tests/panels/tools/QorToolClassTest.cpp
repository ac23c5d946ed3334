// QorToolClassTest.cpp - the stock tool of a tool class: the module of the
// class loaded and let go, tools made in the current drawing.
#include <gtest/gtest.h>

#include "KyRxClass.h"
#include "KyRxDynamicLinker.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbMassElem.h"
#include "QorDocumentData.h"
#include "QorToolClass.h"
#include "QorToolTestSupport.h"
#include "QorVerbixServices.h"

namespace {

using QorToolClassTest = QorToolPaletteTest;

/// A stock tool held as the host holds it.
struct HeldStockTool {
  // The AddRef pairs with the Release in the destructor, so the tool lives exactly as long as the
  // scope that declares the holder. A copy of the holder would share the pointer and release it a
  // second time.
  HeldStockTool() : tool(QorToolClass::create()) { tool->AddRef(); }
  ~HeldStockTool() { tool->Release(); }
  QorToolClass* tool;
};

TEST_F(QorToolClassTest, MakesToolsOfItsClassThatHoldIt)
{
  HeldStockTool stock;
  EXPECT_TRUE(stock.tool->setToolClass("QorPanelsDemo", kyrxFindClass("QorDemoMassElemTool")))
      << "the module is loaded (already, by the test)";
  QorDatabaseDataQorVerbix* data =
      QorVerbixServices::existingInstance()->databaseData(mDocument->database());
  ASSERT_NE(data, nullptr);
  // Cleared first, so that finding it set below shows CreateTool itself did the reading.
  data->layerKeySetupRead = false;
  CComPtr<IUnknown> made;
  ASSERT_EQ(stock.tool->CreateTool(&made), S_OK);
  EXPECT_TRUE(data->layerKeySetupRead) << "the drawing had its look for the office's layer keys";
  CComPtr<IKymoTool> tool = kyComQuery<IKymoTool>(made);
  ASSERT_TRUE(tool);
  EXPECT_EQ(base(tool)->isA(), kyrxFindClass("QorDemoMassElemTool"));
  EXPECT_EQ(base(tool)->document(), mDocument);
  CComPtr<IUnknown> held;
  ASSERT_EQ(tool->getStockToolObject(&held), S_OK);
  EXPECT_EQ(held.p, static_cast<IKymoStockTool*>(stock.tool));
  // Starts as a non-null value, so the null check below shows that a refused QueryInterface clears
  // its output.
  void* other = reinterpret_cast<void*>(1);
  EXPECT_EQ(stock.tool->QueryInterface(IKymoTool::iid, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
}

TEST_F(QorToolClassTest, RefusedCasesMakeNothing)
{
  const struct {
    const char* name;
    const char* module;
    const char* cls;
  } cases[] = {
      {"noClassGiven", "QorPanelsDemo", nullptr},
      {"noModuleGiven", "", "QorDemoMassElemTool"},
      {"aClassThatIsNoToolClass", "QorPanelsDemo", "QorDbMassElem"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeldStockTool stock;
    // Only the row with a null class demands that setToolClass return false. In the other two rows
    // !c.cls is false, so either result passes here and the CreateTool call below decides the
    // case.
    EXPECT_FALSE(stock.tool->setToolClass(c.module, c.cls ? kyrxFindClass(c.cls) : nullptr) &&
                 !c.cls)
        << "refused arguments load nothing";
    // A raw pointer, because a smart pointer would try to release the dummy value 1.
    IUnknown* made = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(stock.tool->CreateTool(&made), E_FAIL);
    EXPECT_EQ(made, nullptr);
  }
  // The temporary holder lives until the end of the full expression, so the tool is still held
  // during the call.
  EXPECT_EQ(HeldStockTool().tool->CreateTool(nullptr), E_POINTER);
}

TEST_F(QorToolClassTest, ADrawingOfANewerReleaseGetsNoTool)
{
  HeldStockTool stock;
  stock.tool->setToolClass("QorPanelsDemo", kyrxFindClass("QorDemoMassElemTool"));
  QorDatabaseDataQorCore* data = QorCoreServices::instance()->databaseData(mDocument->database());
  ASSERT_NE(data, nullptr);
  const int release = data->m_releaseGeneration;
  // Raised for the one CreateTool call and put back before closeAll. EXPECT rather than ASSERT in
  // between lets the restoring line run even when the check fails.
  data->m_releaseGeneration = 32767;
  CComPtr<IUnknown> made;
  EXPECT_EQ(stock.tool->CreateTool(&made), E_FAIL);
  data->m_releaseGeneration = release;
  EXPECT_FALSE(made);
  // Empties the pointer before its address is handed out a second time.
  made.Release();
  kyDocManagerPtr()->closeAll();
  EXPECT_EQ(stock.tool->CreateTool(&made), E_FAIL) << "nor a host without a drawing";
}

TEST_F(QorToolClassTest, TheModuleItLoadedGoesWithIt)
{
  {
    HeldStockTool stock;
    ASSERT_TRUE(stock.tool->setToolClass("QorPanelsDemo", QorToolBase::desc()));
    // True even for a name that fails on a fresh tool further down: once a module is loaded, the
    // name in a later call is not tried.
    EXPECT_TRUE(stock.tool->setToolClass("NoSuchModule", QorToolBase::desc()))
        << "a second class loads no other module";
    EXPECT_TRUE(kyrxDynamicLinker()->isAppLoaded("QorPanelsDemo"));
  }
  // Leaving the block released the last reference to the tool, and its end took the module along.
  EXPECT_FALSE(kyrxDynamicLinker()->isAppLoaded("QorPanelsDemo"));
  HeldStockTool failing;
  EXPECT_FALSE(failing.tool->setToolClass("NoSuchModule", QorToolBase::desc()));
  EXPECT_FALSE(failing.tool->unloadModule()) << "nothing of the name is loaded";
  EXPECT_FALSE(HeldStockTool().tool->unloadModule()) << "no name";
  mOutput.take();
}

TEST_F(QorToolClassTest, DestroyedUnheldItUnloadsItsModuleToo)
{
  // No AddRef here, so the tool ends through destroy instead of Release.
  QorToolClass* destroyed = QorToolClass::create();
  ASSERT_TRUE(destroyed->setToolClass("QorPanelsDemo", QorToolBase::desc()));
  QorToolClass::destroy(destroyed);
  EXPECT_FALSE(kyrxDynamicLinker()->isAppLoaded("QorPanelsDemo"));
  QorToolClass::destroy(nullptr);
  mOutput.take();
}

} // namespace
