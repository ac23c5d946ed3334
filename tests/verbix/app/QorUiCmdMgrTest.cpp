// QorUiCmdMgrTest.cpp - the command manager: requests walk the class chain
// of an object to the groups that serve it, and merged context menus put
// ancestors first, sections last and route a choice to its group.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "KyWinMenu.h"
#include "QorEdUiContext.h"
#include "QorUiCmd.h"
#include "QorUiMenu.h"
#include "QorVerbixModuleTest.h"
#include "QorVerbixServices.h"

namespace {

/// A group that writes down who was asked and answers as told.
class FakeGroup : public QorUiCmd {
public:
  // The log is shared by reference between a fixture's groups, so its entries stand in the order
  // the manager asked them.
  FakeGroup(std::string name, std::vector<const KyRxClass*> classes, std::vector<std::string>& log)
      : mName(std::move(name)), mClasses(std::move(classes)), mLog(log)
  {
  }
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override
  {
    // Appends without removing duplicates; that is left to the manager, and one test relies on it.
    classes.insert(classes.end(), mClasses.begin(), mClasses.end());
  }
  bool handleObjectRequest(KyRxObject*, int, bool*) override { return heard(); }
  bool handleSelectionRequest(const KyRxClass*, const KyDbObjectIdArray&, int, bool*) override
  {
    if (selectionDrawing)
      mLog.push_back(kyDocManagerPtr()->curDocument()->database() == selectionDrawing
                         ? "in the selection's drawing"
                         : "in another drawing");
    return heard();
  }
  bool handleClassAction(const KyRxClass*, const KyRxClass* other, int action, std::intptr_t a,
                         std::intptr_t b, std::intptr_t c) override
  {
    // Group first, class KyDbEntity, action 7 and the values 1, 2 and 3 are logged as "first
    // KyDbEntity 7 6".
    mLog.push_back(mName + " " + other->name() + " " + std::to_string(action) + " " +
                   std::to_string(a + b + c));
    return handles;
  }
  bool queryClassAction(const KyRxClass*, const KyRxClass*, int action, bool* allowed) override
  {
    // The answer is written even if the group then says it doesn't handle the action, so an
    // earlier group can leave a value for a later one to overwrite.
    mLog.push_back(mName + " " + std::to_string(action));
    *allowed = approval != 0;
    return handles;
  }
  bool acceptsObject(KyRxObject*, bool flag) override
  {
    mLog.push_back(mName);
    // With flag true the question is whether the group serves the object at all, with false
    // whether it accepts it.
    return flag ? servesAtAll : accepts;
  }
  int approveObject(KyRxObject*) override
  {
    mLog.push_back(mName);
    return approval;
  }
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass*, const KyDbObjectIdArray&) override
  {
    // A copy goes out, so the manager may renumber and reorder it and the template still serves
    // the next build.
    return menu ? std::make_unique<QorUiMenu>(*menu) : nullptr;
  }
  bool onContextMenuCommand(unsigned id) override
  {
    chosen.push_back(id);
    return true;
  }

  bool handles = false;
  const KyDbDatabase* selectionDrawing = nullptr;
  bool accepts = false;
  bool servesAtAll = false;
  // Nonzero and different from 1, the manager's answer when no group is asked, so the two can be
  // told apart.
  int approval = 3;
  std::shared_ptr<QorUiMenu> menu;
  std::vector<unsigned> chosen;

private:
  bool heard()
  {
    mLog.push_back(mName);
    return handles;
  }
  std::string mName;
  std::vector<const KyRxClass*> mClasses;
  std::vector<std::string>& mLog;
};

class QorUiCmdMgrTest : public ::testing::Test {
protected:
  FakeGroup& group(const std::string& name, std::vector<const KyRxClass*> classes)
  {
    // The manager gets a plain pointer; ownership stays here. As the groups live on the heap,
    // references handed out stay valid when the vector grows.
    mGroups.push_back(std::make_unique<FakeGroup>(name, std::move(classes), mLog));
    mManager.addGroup(mGroups.back().get());
    return *mGroups.back();
  }

  QorUiCmdMgr mManager;
  std::vector<std::unique_ptr<FakeGroup>> mGroups;
  std::vector<std::string> mLog;
  KyDbLine mLine;
};

using Log = std::vector<std::string>;

TEST_F(QorUiCmdMgrTest, RequestsWalkUpTheClassChainButNeverAskTheRootsGroups)
{
  group("root", {KyRxObject::desc()});
  group("entity", {KyDbEntity::desc()});
  FakeGroup& curve = group("curve", {KyDbCurve::desc()});
  group("line", {KyDbLine::desc()});
  bool result = false;
  EXPECT_FALSE(mManager.objectRequest(&mLine, 7, &result));
  EXPECT_TRUE(result); // preset for the groups
  // From the object's class upwards: line, curve, entity. The group of KyRxObject is left out,
  // though the line derives from that class as well.
  EXPECT_EQ(mLog, (Log{"line", "curve", "entity"}));

  mLog.clear();
  curve.handles = true;
  EXPECT_TRUE(mManager.objectRequest(&mLine, 7, &result));
  EXPECT_EQ(mLog, (Log{"line", "curve"}));
}

TEST_F(QorUiCmdMgrTest, GroupsAreKeptOncePerClassInOrderAndRemovedCleanly)
{
  FakeGroup& twice = group("twice", {KyDbLine::desc(), KyDbLine::desc()});
  FakeGroup& none = group("none", {});
  group("second", {KyDbLine::desc()});
  std::vector<QorUiCmd*> groups;
  ASSERT_EQ(mManager.groupsForClass(KyDbLine::desc(), groups), Kymo::eOk);
  // A class named twice by one group counts once, so there are two groups and not three, in the
  // order they were added.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0], &twice);

  // It names the same class as two added groups, so a removal by class instead of by pointer would
  // show up here.
  FakeGroup stranger("stranger", {KyDbLine::desc()}, mLog);
  mManager.removeGroup(&stranger); // never added: nothing changes
  mManager.removeGroup(&none);
  ASSERT_EQ(mManager.groupsForClass(KyDbLine::desc(), groups), Kymo::eOk);
  EXPECT_EQ(groups.size(), 2u);

  mManager.removeGroup(&twice);
  mManager.removeGroup(mGroups.back().get());
  // A class left without groups is reported as eInvalidInput, not as an empty list.
  EXPECT_EQ(mManager.groupsForClass(KyDbLine::desc(), groups), Kymo::eInvalidInput);
}

TEST_F(QorUiCmdMgrTest, AGroupThatServesButRefusesHidesItsAncestors)
{
  FakeGroup& curve = group("curve", {KyDbCurve::desc()});
  curve.accepts = true;
  FakeGroup& line = group("line", {KyDbLine::desc()});
  // The line's group answers no to both flags, so it doesn't serve the object and the walk goes on
  // to the curve's, which accepts.
  EXPECT_TRUE(mManager.acceptsObject(&mLine, false));

  line.servesAtAll = true;
  mLog.clear();
  EXPECT_FALSE(mManager.acceptsObject(&mLine, false));
  // Asked twice: it refuses the object, then says that it does serve it. That makes the refusal
  // final, and the accepting curve group isn't asked.
  EXPECT_EQ(mLog, (Log{"line", "line"}));
}

TEST_F(QorUiCmdMgrTest, ApprovalIsTheLastAnswerUnlessOneRefuses)
{
  EXPECT_EQ(mManager.approveObject(&mLine), 1); // nobody serves it
  group("line", {KyDbLine::desc()});
  FakeGroup& curve = group("curve", {KyDbCurve::desc()});
  group("entity", {KyDbEntity::desc()}).approval = 5;
  // The answers are 3, 3 and 5; the entity's comes last and stands. Further down, a 0 from the
  // curve ends the walk at once, so the entity's 5 can't cover it up.
  EXPECT_EQ(mManager.approveObject(&mLine), 5);
  curve.approval = 0;
  mLog.clear();
  EXPECT_EQ(mManager.approveObject(&mLine), 0);
  EXPECT_EQ(mLog, (Log{"line", "curve"}));
}

TEST_F(QorUiCmdMgrTest, SelectionsSpanningTwoDrawingsAreRefusedUnasked)
{
  group("line", {KyDbLine::desc()});
  KyDbDatabase first;
  KyDbDatabase second;
  KyDbObjectId a;
  KyDbObjectId b;
  ASSERT_EQ(first.addObject(std::make_unique<KyDbLine>(), a), Kymo::eOk);
  ASSERT_EQ(second.addObject(std::make_unique<KyDbLine>(), b), Kymo::eOk);
  bool result = false;
  // One object from each drawing: the request fails before a group is asked, as the empty log
  // shows. An empty selection has no drawings to disagree and does reach the group.
  EXPECT_FALSE(mManager.selectionRequest(KyDbLine::desc(), {a, b}, 1, &result));
  EXPECT_TRUE(mLog.empty());
  EXPECT_FALSE(mManager.selectionRequest(KyDbLine::desc(), {}, 1, &result));
  EXPECT_EQ(mLog, (Log{"line"}));
}

TEST_F(QorUiCmdMgrTest, ASelectionMakesItsDrawingsDocumentCurrentBeforeAsking)
{
  KyApDocument* selected = kyDocManagerPtr()->newDocument();
  // A second document becomes current, which leaves the selected one in the background for the
  // request to bring forward.
  kyDocManagerPtr()->newDocument();
  FakeGroup& line = group("line", {KyDbLine::desc()});
  line.selectionDrawing = selected->database();
  KyDbObjectId id;
  ASSERT_EQ(selected->database()->addObject(std::make_unique<KyDbLine>(), id), Kymo::eOk);
  ASSERT_NE(kyDocManagerPtr()->curDocument(), selected);
  bool result = false;
  EXPECT_FALSE(mManager.selectionRequest(KyDbLine::desc(), {id}, 1, &result));
  EXPECT_EQ(kyDocManagerPtr()->curDocument(), selected);
  EXPECT_EQ(mLog, (Log{"in the selection's drawing", "line"}));
  // This fixture doesn't close documents, so the test has to leave the shared manager empty
  // itself.
  kyDocManagerPtr()->closeAll();
}

TEST_F(QorUiCmdMgrTest, ClassActionsAskOnlyTheClassesOwnGroupsUntilOneAnswers)
{
  group("curve", {KyDbCurve::desc()}).handles = true;
  FakeGroup& first = group("first", {KyDbLine::desc()});
  FakeGroup& second = group("second", {KyDbLine::desc()});
  group("third", {KyDbLine::desc()});
  EXPECT_FALSE(mManager.classAction(KyDbLine::desc(), KyDbEntity::desc(), 7, 1, 2, 3));
  EXPECT_EQ(mLog, (Log{"first KyDbEntity 7 6", "second KyDbEntity 7 6", "third KyDbEntity 7 6"}))
      << "the curve's group, an ancestor's, is never asked";

  mLog.clear();
  second.handles = true;
  EXPECT_TRUE(mManager.classAction(KyDbLine::desc(), KyDbEntity::desc(), 7, 1, 2, 3));
  EXPECT_EQ(mLog.size(), 2u);
  EXPECT_FALSE(mManager.classAction(KyDbEntity::desc(), KyDbEntity::desc(), 7, 1, 2, 3));

  mLog.clear();
  bool allowed = true;
  first.approval = 0;
  EXPECT_TRUE(mManager.queryClassAction(KyDbLine::desc(), KyDbEntity::desc(), 4, &allowed));
  EXPECT_EQ(mLog, (Log{"first 4", "second 4"}));
  // first wrote false through its approval of 0 but didn't handle the query; second overwrote it
  // with true and did.
  EXPECT_TRUE(allowed) << "the answering group's word stands";
  second.handles = false;
  EXPECT_FALSE(mManager.queryClassAction(KyDbLine::desc(), KyDbEntity::desc(), 4, &allowed));
  EXPECT_FALSE(mManager.queryClassAction(KyDbEntity::desc(), KyDbEntity::desc(), 4, &allowed));
}

// ---- merged context menus ----

QorUiMenuItem item(const char* text, unsigned id, std::uint32_t data = 0)
{
  QorUiMenuItem item;
  item.text = text;
  item.id = id;
  item.data = data;
  return item;
}

std::shared_ptr<QorUiMenu> menuOf(std::vector<QorUiMenuItem> items)
{
  auto menu = std::make_shared<QorUiMenu>();
  for (QorUiMenuItem& i : items)
    menu->append(std::move(i));
  return menu;
}

QorUiMenuItem separator()
{
  QorUiMenuItem item;
  item.state = MF_SEPARATOR;
  return item;
}

QorUiMenuItem popup(const char* text, std::vector<QorUiMenuItem> items)
{
  QorUiMenuItem item;
  item.text = text;
  item.state = MF_POPUP;
  item.popup = menuOf(std::move(items));
  return item;
}

/// "Text=id" per command, "-" per separator, "Text>(...)" per submenu.
std::string describe(const QorUiMenu& menu)
{
  std::string text;
  for (const QorUiMenuItem& i : menu.items()) {
    if (!text.empty())
      text += ' ';
    if (i.isSeparator())
      text += '-';
    else if (i.popup)
      text += i.text + ">(" + describe(*i.popup) + ")";
    else
      text += i.text + "=" + std::to_string(i.id);
  }
  return text;
}

TEST_F(QorUiCmdMgrTest, AncestorsComeFirstWithOneSeparatorAndIdsCountFrom12000)
{
  group("curve", {KyDbCurve::desc()}).menu = menuOf({item("Curve", 5)});
  group("line1", {KyDbLine::desc()}).menu = menuOf({item("First", 5)});
  group("line2", {KyDbLine::desc()}).menu = menuOf({item("Second", 9)});
  const std::unique_ptr<QorUiMenu> menu = mManager.buildContextMenu(KyDbLine::desc(), {});
  ASSERT_NE(menu, nullptr);
  // The curve's group and the first line group both use id 5; the merged menu tells them apart by
  // new ids. The separator stands between class levels, not between two groups of one level.
  EXPECT_EQ(describe(*menu), "Curve=12000 - First=12001 Second=12002");
}

TEST_F(QorUiCmdMgrTest, SectionsFollowInOrderSortedByRankAfterTheirSeparators)
{
  // In data the low four bits give the section and the next four the rank: 0x11 and 0x21 are ranks
  // 1 and 2 of section 1, 0x12 is section 2, 0x13 section 3. Ids are given before sorting, in the
  // order listed, so Rank2 has 12001 and Rank1, shown ahead of it, 12003.
  group("line", {KyDbLine::desc()}).menu =
      menuOf({item("Plain", 1), item("Rank2", 2, 0x21), item("Other", 3), item("Rank1", 4, 0x11),
              item("Late", 5, 0x13), item("Mid", 6, 0x12)});
  const std::unique_ptr<QorUiMenu> menu = mManager.buildContextMenu(KyDbLine::desc(), {});
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(describe(*menu),
            "Plain=12000 Other=12002 - Rank1=12003 Rank2=12001 - Mid=12005 - Late=12004");
}

TEST_F(QorUiCmdMgrTest, EmptyPiecesGoAndSeparatorsNeitherDoubleNorEndTheMenu)
{
  QorUiMenuItem textless = item("", 8);
  group("line", {KyDbLine::desc()}).menu =
      menuOf({separator(), item("A", 1), separator(), separator(), textless, popup("Empty", {}),
              popup("Sub", {item("C", 3)}), item("B", 2), separator()});
  const std::unique_ptr<QorUiMenu> menu = mManager.buildContextMenu(KyDbLine::desc(), {});
  ASSERT_NE(menu, nullptr);
  // The separators at the start and end go, the pair becomes one, and the textless item and the
  // empty submenu vanish without using up an id: C has 12001 right after A's 12000.
  EXPECT_EQ(describe(*menu), "A=12000 - Sub>(C=12001) B=12002");
}

TEST_F(QorUiCmdMgrTest, AChoiceReachesItsGroupWithTheGroupsOwnId)
{
  FakeGroup& curve = group("curve", {KyDbCurve::desc()});
  curve.menu = menuOf({item("Curve", 41)});
  FakeGroup& line = group("line", {KyDbLine::desc()});
  line.menu = menuOf({popup("Sub", {item("Deep", 77)})});
  // The built menu is dropped at once: the manager routes by its own record of the ids, not
  // through the menu object.
  ASSERT_NE(mManager.buildContextMenu(KyDbLine::desc(), {}), nullptr);
  // Curve got 12000 and Deep 12001. The group hears its own id, 77, even for an item inside a
  // submenu.
  mManager.dispatchMenuCommand(12001);
  mManager.dispatchMenuCommand(12000);
  mManager.dispatchMenuCommand(12345); // no such item: ignored
  EXPECT_EQ(line.chosen, (std::vector<unsigned>{77}));
  EXPECT_EQ(curve.chosen, (std::vector<unsigned>{41}));
  // A group gone since the menu was built gets nothing.
  mManager.removeGroup(&line);
  mManager.dispatchMenuCommand(12001);
  EXPECT_EQ(line.chosen.size(), 1u);
}

TEST_F(QorUiCmdMgrTest, NoMenuWhenNoGroupOffersOne)
{
  group("line", {KyDbLine::desc()});
  group("root", {KyRxObject::desc()}).menu = menuOf({item("Never", 1)});
  EXPECT_EQ(mManager.buildContextMenu(KyDbLine::desc(), {}), nullptr);
  EXPECT_EQ(mManager.buildContextMenu(nullptr, {}), nullptr);
}

TEST_F(QorUiCmdMgrTest, ALevelWithoutMenusPassesItsSeparatorOn)
{
  group("entity", {KyDbEntity::desc()}).menu = menuOf({item("Entity", 1)});
  group("curve", {KyDbCurve::desc()}); // serves the class, offers no menu
  group("line", {KyDbLine::desc()}).menu = menuOf({item("Line", 2)});
  const std::unique_ptr<QorUiMenu> menu = mManager.buildContextMenu(KyDbLine::desc(), {});
  ASSERT_NE(menu, nullptr);
  // One separator, not two: the silent curve level adds none of its own.
  EXPECT_EQ(describe(*menu), "Entity=12000 - Line=12001");
}

TEST_F(QorUiCmdMgrTest, EachBuildCountsAfreshAndForgetsTheOlderMenusIds)
{
  FakeGroup& line = group("line", {KyDbLine::desc()});
  line.menu = menuOf({item("A", 1), item("B", 2)});
  ASSERT_NE(mManager.buildContextMenu(KyDbLine::desc(), {}), nullptr);
  line.menu = menuOf({item("C", 3)});
  const std::unique_ptr<QorUiMenu> again = mManager.buildContextMenu(KyDbLine::desc(), {});
  ASSERT_NE(again, nullptr);
  // Numbering starts over, so 12000 now means C. 12001 belonged to the older menu and must not
  // reach the group as B's 2.
  EXPECT_EQ(describe(*again), "C=12000");
  mManager.dispatchMenuCommand(12001); // B's id in the older menu
  mManager.dispatchMenuCommand(12000);
  EXPECT_EQ(line.chosen, (std::vector<unsigned>{3}));
}

TEST_F(QorUiCmdMgrTest, SectionsReadOnlyTheLowByteAndSubmenusMoveWithTheirData)
{
  QorUiMenuItem sub = popup("Sub", {item("C", 3)});
  sub.data = 0x21;
  sub.state |= MF_GRAYED;
  const std::string longText(300, 'x');
  // Ids follow the listed order, a submenu's items counting at the submenu's place: C, Plain,
  // Early, then the long text. 0x111 reads as 0x11, section 1 rank 1, and so comes ahead of Sub at
  // 0x21. The 300 characters are cut to 255.
  group("line", {KyDbLine::desc()}).menu =
      menuOf({sub, item("Plain", 1), item("Early", 2, 0x111), item(longText.c_str(), 4)});
  const std::unique_ptr<QorUiMenu> menu = mManager.buildContextMenu(KyDbLine::desc(), {});
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(describe(*menu),
            "Plain=12001 " + std::string(255, 'x') + "=12003 - Early=12002 Sub>(C=12000)");
  EXPECT_EQ(menu->items().back().state, unsigned(MF_GRAYED | MF_POPUP));
  EXPECT_EQ(menu->items().back().data, 0x21u);
}

/// The module's own context menu on a drawing: the groups it asks are the
/// test's, added to the module's command manager.
class QorEdUiContextTest : public QorVerbixDocumentTest {
protected:
  void SetUp() override
  {
    QorVerbixDocumentTest::SetUp();
    // Fetched after the base SetUp(): the manager belongs to the module, and these tests only
    // borrow it.
    mManager = qorVerbixCommandManager();
    ASSERT_NE(mManager, nullptr);
  }
  void TearDown() override
  {
    // The module's manager would otherwise keep pointers to groups that die with the fixture, so
    // they are removed first, before the base class tears down.
    for (const auto& group : mGroups)
      mManager->removeGroup(group.get());
    QorVerbixDocumentTest::TearDown();
  }
  FakeGroup& group(const std::string& name, std::vector<const KyRxClass*> classes)
  {
    mGroups.push_back(std::make_unique<FakeGroup>(name, std::move(classes), mLog));
    mManager->addGroup(mGroups.back().get());
    return *mGroups.back();
  }
  KyDbObjectId add(std::unique_ptr<KyDbEntity> entity)
  {
    KyDbDatabase* db = kyDocManagerPtr()->curDocument()->database();
    // The guard holds the model space open for writing until the function returns, so the append
    // happens while it is open and the next call can open it again.
    KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(space->appendKyDbEntity(id, std::move(entity)), Kymo::eOk);
    return id;
  }
  static bool has(HMENU menu, const char* text)
  {
    HMENU holder = nullptr;
    int position = -1;
    return kyWinFindMenuItem(menu, text, holder, position);
  }

  QorUiCmdMgr* mManager = nullptr;
  std::vector<std::unique_ptr<FakeGroup>> mGroups;
  std::vector<std::string> mLog;
};

TEST_F(QorEdUiContextTest, TheSelectionsCommonClassChoosesTheMenuAndAChoiceComesBack)
{
  FakeGroup& curves = group("curve", {KyDbCurve::desc()});
  curves.menu = menuOf({item("For curves", 41)});
  group("line", {KyDbLine::desc()}).menu = menuOf({item("For lines", 42)});
  // The closest class shared by KyDbLine and KyDbCircle is KyDbCurve, so the curve's menu may
  // appear and the line's may not.
  const std::vector<KyDbObjectId> ids = {
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0))),
      add(std::make_unique<KyDbCircle>(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 1.0))};
  QorEdUiContext context;
  // The class the host names is not the one asked: a line and a circle are curves.
  HMENU* handle = context.getMenuContext(KyDbLine::desc(), ids);
  ASSERT_NE(handle, nullptr);
  // The handle's value is copied, since the pointer returned leads to storage the next request may
  // change.
  const HMENU first = *handle;
  EXPECT_TRUE(has(first, "For curves"));
  EXPECT_FALSE(has(first, "For lines"));
  HMENU holder = nullptr;
  int position = -1;
  ASSERT_TRUE(kyWinFindMenuItem(first, "For curves", holder, position));
  // The id is read from the menu and not assumed to be 12000, then given back as the host would.
  context.onCommand(GetMenuItemID(holder, position));
  EXPECT_EQ(curves.chosen, (std::vector<unsigned>{41}));
  // A new request replaces the handle handed out before.
  handle = context.getMenuContext(KyDbLine::desc(), {ids[0]});
  ASSERT_NE(handle, nullptr);
  EXPECT_TRUE(has(*handle, "For lines"));
  // The older menu isn't only replaced but destroyed, so a caller must not keep a handle across
  // requests.
  EXPECT_FALSE(IsMenu(first));
}

TEST_F(QorEdUiContextTest, NoItemsMeansNoMenu)
{
  // A lone separator is trimmed away, which leaves nothing to show; the context then answers null,
  // not an empty menu.
  group("curve", {KyDbCurve::desc()}).menu = menuOf({separator()});
  const KyDbObjectId line =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  QorEdUiContext context;
  EXPECT_EQ(context.getMenuContext(KyDbLine::desc(), {line}), nullptr);
}

struct MenuTextCase {
  const char* name;
  const char* text;
  const char* items; // describe() of the menu, or null when refused
};

// In Bar the outer popup only wraps the entries, and reading lifts them to the top level. Damaged
// lacks the comma before the id and its END; Empty is well formed but has no items, and is refused
// too.
const MenuTextCase kMenuTextCases[] = {
    {"Bar",
     "1 MENU\nBEGIN\n POPUP \"x\"\n BEGIN\n  MENUITEM \"&Add\", 10\n  MENUITEM SEPARATOR\n"
     "  MENUITEM \"Edit\", 11, GRAYED\n END\nEND\n",
     "&Add=10 - Edit=11"},
    {"Flat", "1 MENU\nBEGIN\n MENUITEM \"One\", 1\n MENUITEM \"Two\", 2\nEND\n", "One=1 Two=2"},
    {"Damaged", "1 MENU\nBEGIN\n MENUITEM \"One\" 1\n", nullptr},
    {"Empty", "1 MENU\nBEGIN\nEND\n", nullptr},
};

class QorUiMenuTextTest : public ::testing::TestWithParam<MenuTextCase> {};

TEST_P(QorUiMenuTextTest, ReadsOrRefusesWithAReason)
{
  std::string error;
  const std::unique_ptr<QorUiMenu> menu = QorUiMenu::fromText(GetParam().text, error);
  if (!GetParam().items) {
    EXPECT_EQ(menu, nullptr);
    EXPECT_FALSE(error.empty());
    return;
  }
  ASSERT_NE(menu, nullptr) << error;
  EXPECT_EQ(describe(*menu), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiMenuTextTest, ::testing::ValuesIn(kMenuTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
