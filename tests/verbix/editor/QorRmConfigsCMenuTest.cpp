// QorRmConfigsCMenuTest.cpp - the display-configuration menu in model space
// and in a layout: entries, the checked one, ids clear of the module's texts,
// and the choice applied to the drawing or the viewport.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyDbViewport.h"
#include "KyEdSysVar.h"
#include "KyEdTestInput.h"
#include "KyWinDriver.h"
#include "KyWinMenu.h"
#include "QorCoreServices.h"
#include "QorDbDispRepConfig.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorResourceManager.h"
#include "QorRmConfigsCMenu.h"
#include "QorSharedTexts.h"
#include "QorVerbixApp.h"
#include "QorVerbixModuleTest.h"

namespace {

// Builds the display-configuration menu over a drawing that holds two added configurations, finds
// entries by their text and checks what choosing one changes. SetUp stores Medium and High in the
// drawing's dictionary and makes High the drawing's own, which gives the tests a known checked
// entry. Except where the command itself runs, a test attaches an empty popup menu, calls build(),
// gets an id from idOf and passes it to apply(). In model space the choice goes to the drawing; in
// a layout build() first takes a selection from the scripted input, and the choice goes to those
// viewports.
class QorRmConfigsCMenuTest : public QorVerbixDocumentTest {
protected:
  void SetUp() override
  {
    QorVerbixDocumentTest::SetUp();
    mDb = kyDocManagerPtr()->curDocument()->database();
    QorDictDispRepConfig configs(mDb);
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with null
    // configuration ids.
    ASSERT_TRUE(configs.isValid(false));
    // setAt takes the new record over and hands its id back through the last argument; the tests
    // compare these ids rather than names.
    configs.setAt("Medium", std::make_unique<QorDbDispRepConfig>(), &mMedium);
    configs.setAt("High", std::make_unique<QorDbDispRepConfig>(), &mHigh);
    manager().setDrawingConfigurationId(mHigh);
  }
  QorDispRepMgr& manager() { return *QorCoreServices::existingInstance()->dispRepMgr(mDb); }
  /// The id of the entry of that text; 0 when none.
  static unsigned idOf(QorRmConfigsCMenu& menu, const char* text)
  {
    HMENU holder = nullptr;
    int position = 0;
    // GetMenuItemID wants a position within one particular menu, so the menu that holds the entry
    // counts as much as the position found.
    return kyWinFindMenuItem(menu.m_hMenu, text, holder, position) ? GetMenuItemID(holder, position)
                                                                   : 0;
  }
  static bool checked(QorRmConfigsCMenu& menu, const char* text)
  {
    const unsigned id = idOf(menu, text);
    // GetMenuState answers with all bits set for an id it can't find, which would read as checked.
    // Testing the id first makes a missing text come out as unchecked.
    return id && (GetMenuState(menu.m_hMenu, id, MF_BYCOMMAND) & MF_CHECKED);
  }

  KyDbDatabase* mDb = nullptr;
  KyDbObjectId mMedium, mHigh;
};

TEST_F(QorRmConfigsCMenuTest, ModelSpaceOffersEveryConfigurationAndSetsTheDrawings)
{
  QorRmConfigsCMenu menu;
  menu.Attach(CreatePopupMenu());
  ASSERT_TRUE(menu.build());
  EXPECT_EQ(GetMenuItemCount(menu.m_hMenu), 3)
      << "High, Medium and Standard; no entry for a viewport";
  EXPECT_TRUE(checked(menu, "High"));
  EXPECT_FALSE(checked(menu, "Medium"));
  std::string unused;
  for (const char* name : {"High", "Medium"}) {
    const unsigned id = idOf(menu, name);
    EXPECT_GE(id, 11926u);
    EXPECT_FALSE(QorResourceManager::loadString(unused, qorVerbixAppName(), id))
        << "menu ids skip the module's texts";
  }
  // Zero is also what idOf gives for a text not in the menu, so apply(0) has to return false and
  // leave High in place.
  EXPECT_FALSE(menu.apply(0)) << "dismissed";
  EXPECT_EQ(manager().drawingConfigurationId(), mHigh);
  EXPECT_TRUE(menu.apply(idOf(menu, "Medium")));
  EXPECT_EQ(manager().drawingConfigurationId(), mMedium);
}

TEST_F(QorRmConfigsCMenuTest, TheCommandAppliesTheEntryChosenFromTheMenu)
{
  // The choice is queued first because the command shows its menu and waits for the answer inside
  // the call.
  KyWinDriver::instance().queue({"menu", "Medium"});
  qorShowDisplayConfigurationMenu();
  EXPECT_EQ(manager().drawingConfigurationId(), mMedium);
}

TEST_F(QorRmConfigsCMenuTest, ALayoutViewportWithoutItsOwnChecksThatEntry)
{
  // With TILEMODE off the drawing shows a layout, where the menu works on viewports instead of the
  // drawing.
  mDb->setTilemode(false);
  {
    // The guard's block ends before the menu is built, so paper space is no longer open for
    // writing by then.
    KyDbOpenGuard<KyDbBlockTableRecord> paper(mDb->paperSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId added;
    paper->appendKyDbEntity(added, std::make_unique<KyDbViewport>());
  }
  const KyDbObjectId viewport = kyedGetCurViewportObjectId();
  ASSERT_FALSE(viewport.isNull());
  KyEdTestInput input({""}); // nothing selected: the current viewport
  QorRmConfigsCMenu menu;
  menu.Attach(CreatePopupMenu());
  ASSERT_TRUE(menu.build());
  const std::string none = "(No configuration of its own)";
  EXPECT_EQ(GetMenuItemCount(menu.m_hMenu), 4) << "the three configurations and none of its own";
  EXPECT_TRUE(checked(menu, none.c_str()));
  EXPECT_FALSE(checked(menu, "High"));

  EXPECT_TRUE(menu.apply(idOf(menu, "Medium")));
  KyDbObjectId own;
  manager().getObjectConfigurationId(viewport, own);
  EXPECT_EQ(own, mMedium);
  EXPECT_EQ(manager().drawingConfigurationId(), mHigh) << "the drawing's stays";
  // Taking the marker entry drops the viewport's own configuration, which reads back as a null id.
  EXPECT_TRUE(menu.apply(idOf(menu, none.c_str())));
  manager().getObjectConfigurationId(viewport, own);
  EXPECT_TRUE(own.isNull());

  // A configuration named like that entry is still that configuration.
  KyDbObjectId lookalike;
  QorDictDispRepConfig configs(mDb);
  ASSERT_TRUE(configs.isValid(false));
  configs.setAt(none.c_str(), std::make_unique<QorDbDispRepConfig>(), &lookalike);
  KyEdTestInput again({""});
  QorRmConfigsCMenu second;
  second.Attach(CreatePopupMenu());
  ASSERT_TRUE(second.build());
  HMENU holder = nullptr;
  int position = 0;
  // Two entries now share this text, and the one found here is the configuration's. The viewport's
  // own id was null just before, so a choice told apart by text as the marker would leave it null.
  ASSERT_TRUE(kyWinFindMenuItem(second.m_hMenu, none, holder, position));
  EXPECT_TRUE(second.apply(GetMenuItemID(holder, position)));
  manager().getObjectConfigurationId(viewport, own);
  EXPECT_EQ(own, lookalike);

  KyEdTestInput cancelled({"^C"});
  QorRmConfigsCMenu refused;
  refused.Attach(CreatePopupMenu());
  EXPECT_FALSE(refused.build()) << "a cancelled selection shows no menu";
}

// Viewports that disagree check only the marker, and the marker changes nothing.
TEST_F(QorRmConfigsCMenuTest, ViewportsOfDifferentConfigurationsCheckOnlyTheMarker)
{
  mDb->setTilemode(false);
  KyDbObjectIdArray viewports;
  for (int i = 0; i < 3; ++i) {
    KyDbOpenGuard<KyDbBlockTableRecord> paper(mDb->paperSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId added;
    paper->appendKyDbEntity(added, std::make_unique<KyDbViewport>());
    viewports.push_back(added);
  }
  for (const KyDbObjectId& viewport : viewports)
    manager().setObjectConfigurationId(viewport, mMedium);
  // Two viewports keep Medium and the last one takes High, so no single entry is true of the whole
  // selection.
  manager().setObjectConfigurationId(viewports.back(), mHigh);
  // ALL picks the viewports and the empty answer ends the selection.
  KyEdTestInput input({"ALL", ""});
  QorRmConfigsCMenu menu;
  menu.Attach(CreatePopupMenu());
  ASSERT_TRUE(menu.build());
  EXPECT_TRUE(checked(menu, qorStrVaries));
  for (const char* entry : {"High", "Medium", "Standard", "(No configuration of its own)"})
    EXPECT_FALSE(checked(menu, entry)) << entry;
  // Picking the marker returns false, just as a dismissed menu does, and the last viewport keeps
  // High.
  EXPECT_FALSE(menu.apply(idOf(menu, qorStrVaries)));
  KyDbObjectId own;
  manager().getObjectConfigurationId(viewports.back(), own);
  EXPECT_EQ(own, mHigh);
  // Every viewport chosen takes the entry picked.
  EXPECT_TRUE(menu.apply(idOf(menu, "High")));
  for (const KyDbObjectId& viewport : viewports) {
    manager().getObjectConfigurationId(viewport, own);
    EXPECT_EQ(own, mHigh);
  }
}

} // namespace
