// QorUiPpDispPropsDimContentsTest.cpp - the contents page of dimension-group
// display properties as a user drives it in their sheet: keys switched in a
// kind's child reach the chain and survive a DXF round trip, a pair's two
// keys excluding each other, a chain's row cleared taking its contents away,
// the summary by kind, the kinds' order and keys, and a custom class's kind.
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "KyDbDictionary.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "KyWinDriver.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDimChains.h"
#include "QorSheetSteps.h"
#include "QorTextUtils.h"
#include "QorUiCmdDimension.h"
#include "QorUiDlgChildDispPropsDimContents.h"
#include "QorUiPpDispPropsDimContents.h"
#include "QorUiPsDispProps.h"
#include "QorZelmModuleTest.h"
#include "QorZelmServices.h"

namespace {

using Page = QorUiPpDispPropsDimContents;
using Step = QorSheetStep;

/// The wall kind's controls: the width pair and the intersections box.
constexpr int kWidthPair = 28634, kWidthList = 28767, kIntersections = 28633;

// Each test stores a display properties record in a new drawing, runs the sheet over it with a
// list of steps, and then reads the record back from the database, so what is compared is what the
// sheet wrote and not what its controls showed. What only the controls can tell is copied out by a
// look step while the sheet is up.
class QorUiPpDispPropsDimContentsTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDrawing = kyDocManagerPtr()->newDocument("contents.qdf")->database();
    // The driver is one instance shared by all tests, and drive expects its failure count to be 0,
    // so what an earlier test left in it has to go first.
    KyWinDriver::instance().reset();
    mOutput.take();
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorZelmModuleTest::TearDown();
  }
  /// Display properties of two chains in the drawing's named objects, the
  /// keys given already in theirs.
  KyDbObjectId addProps(const std::vector<std::vector<std::string>>& keys = {})
  {
    // The chain count is set before any key is added, so that both chains exist when the loop
    // below names them by index.
    auto props = std::make_unique<QorDbDispPropsDimGroup>();
    EXPECT_EQ(props->setChainCount(2), Kymo::eOk);
    // The outer index is the chain, counted from 0. A shorter list leaves the remaining chains
    // empty: one inner list fills chain 0, which the page calls Chain 1, and chain 1 gets nothing.
    for (std::size_t chain = 0; chain < keys.size(); ++chain)
      for (const std::string& key : keys[chain])
        EXPECT_EQ(props->addContentsKey(int(chain), key), Kymo::eOk);
    KyDbOpenGuard<KyDbDictionary> named(mDrawing->namedObjectsDictionaryId(),
                                        KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    // The dictionary takes over the record and hands back its id. The entry name is the same on
    // every call, so a test that adds records in a loop removes the entry between passes.
    EXPECT_EQ(named->setAt("QorContentsTest", std::move(props), id), Kymo::eOk);
    return id;
  }
  static std::vector<std::string> keysOf(KyDbObjectId props, int chain)
  {
    KyDbOpenGuard<QorDbDispPropsDimGroup> open(props, KyDbOpenMode::eForRead);
    // The marker keeps a record that could not be opened apart from a chain without keys. With an
    // empty list here, the tests that expect no keys would pass on a failed open.
    return open ? open->contentsKeys(chain) : std::vector<std::string>{"(not open)"};
  }
  /// The sheet on its Contents tab, the steps made one by one as they come
  /// due (a step may look at the page and act), then OK or Cancel.
  INT_PTR drive(KyDbObjectId props, std::vector<Step> steps, int end = IDOK)
  {
    // The sheet is built before its steps run because the page has to be found in it first;
    // nothing is shown until the steps are run below.
    QorUiPsDispProps sheet(nullptr, KyDbObjectIdArray{props});
    mPage = nullptr;
    for (const auto& page : sheet.pages())
      if (auto* contents = dynamic_cast<Page*>(page.get()))
        mPage = contents;
    // An EXPECT and not an ASSERT, since an ASSERT returns without a value and this function has a
    // result to give.
    EXPECT_NE(mPage, nullptr) << "no contents page";
    const INT_PTR result = qorRunSheetSteps(sheet, "Contents", std::move(steps), end);
    EXPECT_EQ(KyWinDriver::instance().failures(), 0);
    // The page belongs to the sheet, which is destroyed on return, so the borrowed pointer is
    // dropped before that.
    mPage = nullptr;
    return result;
  }
  static Step act(KyWinAction action) { return qorSheetAct(std::move(action)); }
  static Step select(int control, const std::string& item)
  {
    return act({"select", std::to_string(control), item});
  }
  static Step check(int control, bool on)
  {
    return act({"check", std::to_string(control), on ? "on" : "off"});
  }
  /// Looks at the page now; the user meanwhile does nothing.
  Step look(std::function<void(Page&)> what)
  {
    // The page is reached through this when the step runs, not when it is built: tests build their
    // steps before drive has set mPage. The callback is copied into the step, while the locals it
    // refers to stay alive because drive returns only after the sheet has closed.
    return [this, what] {
      what(*mPage);
      // A step has to return an action, so one that only looks returns a wait of zero.
      return KyWinAction{"wait", "0"};
    };
  }
  /// A click on the box of a chain's row.
  Step clickChainBox(int row)
  {
    // The position is worked out when the step comes due, because the list has no row height to
    // ask for until the page is up.
    return [this, row] {
      const int height = mPage->chainList().GetItemHeight(0);
      // The x of 4 falls near the left edge, on the box, and the y in the middle of the row. With
      // rows 16 high, row 1 gives 1 * 16 + 8 = 24. Row 0's height is used for all rows, and the
      // list is taken to be unscrolled.
      return KyWinAction{"mouse", std::to_string(Page::kChainList),
                         "4," + std::to_string(row * height + height / 2)};
    };
  }
  static std::string summaryOf(Page& page) { return page.GetDlgItemText(Page::kSummary); }

  // Belongs to the document opened in SetUp; the fixture only refers to it.
  KyDbDatabase* mDrawing = nullptr;
  // Set only while drive runs the sheet, and null before and after.
  Page* mPage = nullptr;
};

TEST_F(QorUiPpDispPropsDimContentsTest, AWidthSwitchedOnForChainTwoReachesTheGroupAndADxfReopen)
{
  // The style's groups draw with these display properties.
  const KyDbObjectId props = addProps();
  const KyDbObjectId style = qorDefaultDimensionStyle(mDrawing);
  {
    KyDbOpenGuard<QorDbDimensionStyle> open(style, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(open);
    // The style is the link between group and record: the group names the style, and the style
    // names the record the page edits.
    ASSERT_EQ(open->setDispPropsId(props), Kymo::eOk);
  }
  KyDbObjectId group;
  // The group is made before the page adds the key, so finding the key in its display data later
  // shows that it is reached through the style and not copied at creation.
  ASSERT_EQ(qorDimCreateGroup({0, -800, 0}, KyGeVector3d::kXAxis, style, "DIMLINE", group),
            Kymo::eOk);
  std::string summary;
  int rowChecked = -1;
  // The order matters: the chain decides whose keys change, and the width pair sits in the wall
  // kind's child, so both rows are chosen before the box is ticked.
  EXPECT_EQ(drive(props, {select(Page::kChainList, "Chain 2"), select(Page::kKindList, "Walls"),
                          check(kWidthPair, true), look([&](Page& page) {
                            // Summary and row check are copied out here because the controls are
                            // gone once the sheet has closed.
                            summary = summaryOf(page);
                            rowChecked = page.chainList().GetCheck(1);
                          })}),
            IDOK);
  // Chain 2 of the page is index 1 of the record. The next line makes sure that the key did not
  // also land in the chain the page opened on.
  EXPECT_EQ(keysOf(props, 1), std::vector<std::string>{"QOR_WALL_WIDTH"});
  EXPECT_TRUE(keysOf(props, 0).empty());
  {
    KyDbOpenGuard<QorDbDimensionGroup> open(group, KyDbOpenMode::eForRead);
    ASSERT_TRUE(open);
    // This is the data the group draws from, so the key is checked at the point of use as well as
    // in the record.
    const QorDimGroupDispData drawn = qorDimGroupDispData(*open);
    ASSERT_EQ(drawn.chains.size(), 2u);
    EXPECT_EQ(drawn.chains[1].keys, std::vector<std::string>{"QOR_WALL_WIDTH"});
  }
  EXPECT_EQ(summary, "Walls: wall: width");
  EXPECT_EQ(rowChecked, 1) << "chain 2 measures something now";

  const std::string file =
      (std::filesystem::temp_directory_path() / "dim-contents-page.dxf").string();
  ASSERT_EQ(mDrawing->dxfOut(file), Kymo::eOk);
  // A second database, filled from the file alone, so that the key found in it can only have
  // travelled through the DXF.
  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDxfFile(file), Kymo::eOk);
  KyDbObjectId again;
  {
    KyDbOpenGuard<KyDbDictionary> named(reopened.namedObjectsDictionaryId(),
                                        KyDbOpenMode::eForRead);
    // The record is looked up by its entry name again, since the id from the first database says
    // nothing about this one.
    ASSERT_EQ(named->getAt("QorContentsTest", again), Kymo::eOk);
  }
  EXPECT_EQ(keysOf(again, 1), std::vector<std::string>{"QOR_WALL_WIDTH"});
  std::filesystem::remove(file);
}

TEST_F(QorUiPpDispPropsDimContentsTest, APairsKeysExcludeEachOther)
{
  // Each case gives the keys chain 1 starts with, the steps made on the wall child, and the keys
  // it must end with. The result is compared in order, so a key added beside an existing one has
  // to come after it.
  const struct {
    const char* name;
    std::vector<std::string> before;
    std::vector<Step> steps;
    std::vector<std::string> after;
  } cases[] = {
      {"both held: the pair shows the first; choosing the second leaves it alone",
       {"QOR_WALL_WIDTH", "QOR_WALL_COMPONENTS"},
       {select(kWidthList, "Components")},
       {"QOR_WALL_COMPONENTS"}},
      {"clearing the pair takes both away",
       {"QOR_WALL_WIDTH", "QOR_WALL_COMPONENTS"},
       {check(kWidthPair, false)},
       {}},
      {"ticking the pair on its first item adds the first key",
       {},
       {check(kWidthPair, true)},
       {"QOR_WALL_WIDTH"}},
      {"the second item over the first swaps them",
       {"QOR_WALL_WIDTH"},
       {select(kWidthList, "Components")},
       {"QOR_WALL_COMPONENTS"}},
      {"a key box beside the pair keeps the pair's key",
       {"QOR_WALL_WIDTH"},
       {check(kIntersections, true)},
       {"QOR_WALL_WIDTH", "QOR_WALL_INTERSECTIONS"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The extra braces make the case's keys the first inner list, so they go to chain 0 and the
    // other chain stays empty.
    const KyDbObjectId props = addProps({c.before});
    // Every case needs the wall child before its own steps, because the controls they name are in
    // it.
    std::vector<Step> steps = {select(Page::kKindList, "Walls")};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    EXPECT_EQ(drive(props, steps), IDOK);
    EXPECT_EQ(keysOf(props, 0), c.after);
    KyDbOpenGuard<KyDbDictionary> named(mDrawing->namedObjectsDictionaryId(),
                                        KyDbOpenMode::eForWrite);
    // Frees the entry name for the next case's addProps. The guard opens only after the sheet has
    // closed and ends with this pass of the loop.
    named->remove("QorContentsTest");
  }
}

TEST_F(QorUiPpDispPropsDimContentsTest, AHeldPairShowsTickedOnItsKeysItem)
{
  // Only the pair's second key is held, so a list that merely stood on its first item would show
  // the wrong text.
  const KyDbObjectId props = addProps({{"QOR_WALL_COMPONENTS"}});
  bool ticked = false, listEnabled = false;
  std::string shown;
  // The sheet ends with Cancel because this test looks at the controls and writes nothing.
  drive(props, {select(Page::kKindList, "Walls"), look([&](Page& page) {
                  CWnd* child = page.currentChild();
                  ticked = child->IsDlgButtonChecked(kWidthPair) == BST_CHECKED;
                  // The list is checked as well as the box: a held pair has to leave its list open
                  // for choosing the other key.
                  listEnabled = ::IsWindowEnabled(::GetDlgItem(child->m_hWnd, kWidthList));
                  shown = child->GetDlgItemText(kWidthList);
                })},
        IDCANCEL);
  EXPECT_TRUE(ticked);
  EXPECT_TRUE(listEnabled);
  EXPECT_EQ(shown, "Components");
}

TEST_F(QorUiPpDispPropsDimContentsTest,
       ClearingAChainsRowTakesItsContentsAwayAndTickingAnEmptyOneDoesNot)
{
  // Chain 1 holds keys of two kinds and chain 2 none, so one sheet covers clearing a full row and
  // ticking an empty one.
  const KyDbObjectId props = addProps({{"QOR_WALL_WIDTH", "QOR_MASSELEM_CENTER"}, {}});
  std::vector<int> checks;
  // Row 1 is the empty chain and row 0 the full one. No kind is chosen in between, so the keys
  // that go cannot depend on which kind's child is showing. The look comes last, to see both rows
  // after both clicks.
  EXPECT_EQ(drive(props, {clickChainBox(1), clickChainBox(0), look([&](Page& page) {
                            checks = {page.chainList().GetCheck(0), page.chainList().GetCheck(1)};
                          })}),
            IDOK);
  EXPECT_TRUE(keysOf(props, 0).empty()) << "every kind's keys of chain 1 went";
  EXPECT_EQ(checks, (std::vector<int>{0, 0})) << "the empty chain's tick was undone";
}

TEST_F(QorUiPpDispPropsDimContentsTest, TheSummaryListsEachKindsContentsOfTheChosenChain)
{
  // The wall keys are stored with the width first and a mass element key between them. The summary
  // expected below has all wall contents on one line with the outer boundaries first, so it
  // follows the kinds and their own key order, not the order stored.
  const KyDbObjectId props =
      addProps({{"QOR_WALL_WIDTH", "QOR_MASSELEM_CENTER", "QOR_WALL_OUTER_BOUNDARIES_COMPLETE"},
                {"QOR_MASSELEM_EDGES"}});
  std::string first, second, heading;
  // The first look comes before any choice and so also shows that the page opens on chain 1.
  drive(props,
        {look([&](Page& page) { first = summaryOf(page); }), select(Page::kChainList, "Chain 2"),
         look([&](Page& page) {
           second = summaryOf(page);
           heading = page.GetDlgItemText(Page::kChainHeading);
         })},
        IDCANCEL);
  EXPECT_EQ(first, "Walls: wall: outer boundaries complete + wall: width\r\n"
                   "Mass elements: masselem: center");
  EXPECT_EQ(second, "Mass elements: masselem: edges");
  EXPECT_EQ(heading, "Contents of chain 2:");
}

TEST_F(QorUiPpDispPropsDimContentsTest, MovingToAnotherKindShowsItsChild)
{
  const KyDbObjectId props = addProps();
  std::vector<std::string> shown;
  // The prefix makes the comparison fail if the right child is current but its window is not
  // visible.
  const auto record = [&](Page& page) {
    std::string name;
    page.currentChild()->defaultSectionName(name);
    shown.push_back(page.currentChild()->IsWindowVisible() ? name : "hidden " + name);
  };
  // The first record is taken before any kind is chosen, so the wall child is also what the page
  // must open with.
  drive(props,
        {look(record), select(Page::kKindList, "Mass elements"), look(record),
         select(Page::kKindList, "Other objects"), look(record)},
        IDCANCEL);
  const std::vector<std::string> expected = {"QorUiDlgChildDispPropsDimContentsWall",
                                             "QorUiDlgChildDispPropsDimContentsMassElement",
                                             "QorUiDlgChildDispPropsDimContentsOther"};
  EXPECT_EQ(shown, expected);
}

TEST_F(QorUiPpDispPropsDimContentsTest, AKindRowsToolTipIsItsTipAndOtherRowsGetNone)
{
  const KyDbObjectId props = addProps();
  std::vector<std::string> tips;
  // Sends the page the notification the list control would send when the pointer rests on a row,
  // so no pointer or timing is needed.
  const auto ask = [&](Page& page, int row) {
    // The text put in beforehand shows whether the page answered: it is still there if the handler
    // wrote nothing.
    char buffer[80] = "(unanswered)";
    NMLVGETINFOTIP request;
    request.hdr.hwndFrom = ::GetDlgItem(page.m_hWnd, Page::kKindList);
    request.hdr.idFrom = Page::kKindList;
    request.hdr.code = LVN_GETINFOTIP;
    request.pszText = buffer;
    // The room for the tip, counting its closing zero.
    request.cchTextMax = int(sizeof buffer);
    request.iItem = row;
    // SendMessage returns only after the page has handled the request, so the local buffer can be
    // read on the next line.
    page.SendMessage(WM_NOTIFY, Page::kKindList, reinterpret_cast<LPARAM>(&request));
    tips.push_back(buffer);
  };
  drive(props, {look([&](Page& page) {
          ask(page, 0);
          // Row 2 is Mass elements, a row other than the first, so a page giving one tip for every
          // row would fail.
          ask(page, 2);
          // Far past the last kind, so the page has to leave the buffer alone and not look up a
          // kind.
          ask(page, 99);
        })},
        IDCANCEL);
  const std::vector<std::string> expected = {qorTazmirLoadString(30398), qorTazmirLoadString(30393),
                                             "(unanswered)"};
  EXPECT_EQ(tips, expected);
}

TEST_F(QorUiPpDispPropsDimContentsTest, TheKindsComeInTheirOrderWithTheirKeys)
{
  // The page stands alone here, without sheet or window: the kinds and their keys have to be there
  // from construction.
  const Page page;
  const struct {
    const char* name;
    std::size_t keys;
  } expected[] = {{"Walls", 6},         {"Openings in walls", 3}, {"Mass elements", 5},
                  {"Curtain walls", 5}, {"Window assemblies", 5}, {"Structural members", 5},
                  {"Opening", 5},       {"2D layout grids", 3},   {"Kymotex entities", 5},
                  {"Other objects", 5}};
  // An ASSERT, because the loop below indexes the page's kinds by the length of this table.
  ASSERT_EQ(page.kinds().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(page.kinds()[i].name, expected[i].name);
    std::vector<std::string> keys;
    page.kinds()[i].child->getContentsKeys(keys);
    EXPECT_EQ(keys.size(), expected[i].keys);
    // A child can give its keys in two ways, and both have to name the same keys in the same
    // order.
    EXPECT_EQ(keys, page.kinds()[i].child->contentsKeys());
  }
  std::vector<std::string> wall;
  page.kinds()[0].child->getContentsKeys(wall);
  const std::vector<std::string> wallKeys = {"QOR_WALL_OUTER_BOUNDARIES_COMPLETE",
                                             "QOR_WALL_LENGTH_BOUNDARIES",
                                             "QOR_WALL_EXTENT_ALL",
                                             "QOR_WALL_WIDTH",
                                             "QOR_WALL_COMPONENTS",
                                             "QOR_WALL_INTERSECTIONS"};
  // The order counts as well as the set, as the summary lists a kind's contents in it.
  EXPECT_EQ(wall, wallKeys);
}

TEST_F(QorUiPpDispPropsDimContentsTest, ACustomClassGetsAKindWithOnlyItsSlotsEnabled)
{
  // The class is found by its name at run time, so the test needs no header for it.
  const KyRxClass* custom = kyrxFindClass("QorDbSpace");
  ASSERT_NE(custom, nullptr);
  // The class is added before the sheet is made, so that the page finds it when it builds its
  // kinds. The position in the list is the slot a key belongs to.
  ASSERT_EQ(qorZelmServices()->addCustomClass(
                custom, {"QOR_SPACE_OUTLINE", "", "QOR_SPACE_EDGES", "", "QOR_SPACE_MIDDLE"}),
            Kymo::eOk);
  std::string name;
  qorGetClassDisplayName(custom, name);
  const KyDbObjectId props = addProps();
  // The starting values here and below are the opposite of what is expected, so a look that never
  // ran fails the test.
  bool boundingBoxEnabled = true;
  std::string label, tip;
  int items = -1;
  EXPECT_EQ(drive(props, {select(Page::kKindList, name), look([&](Page& page) {
                            CWnd* child = page.currentChild();
                            boundingBoxEnabled =
                                ::IsWindowEnabled(::GetDlgItem(child->m_hWnd, 28590));
                            label = child->GetDlgItemText(
                                QorUiDlgChildDispPropsDimContentsCustom::kClassLabel);
                            // The pair's list has to leave out the item of the slot that has no
                            // key, not just refuse it.
                            items =
                                int(::SendDlgItemMessage(child->m_hWnd, 28753, CB_GETCOUNT, 0, 0));
                            // The custom kind stands just before Other objects, which stays last.
                            // With one class added to the ten kinds there are 11, and 11 - 2 gives
                            // index 9.
                            tip = page.kinds()[page.kinds().size() - 2].tip;
                          }),
                          check(28593, true), check(28591, true), check(28592, true)}),
            IDOK);
  EXPECT_FALSE(boundingBoxEnabled) << "slot 1 has no key";
  EXPECT_EQ(label, name);
  EXPECT_EQ(items, 1) << "only the edges' item";
  EXPECT_EQ(tip, qorTazmirLoadString(30391) + name + ".");
  // Compared in order, which is not the order of the slots: there the edges would come before the
  // middle.
  const std::vector<std::string> expected = {"QOR_SPACE_OUTLINE", "QOR_SPACE_MIDDLE",
                                             "QOR_SPACE_EDGES"};
  EXPECT_EQ(keysOf(props, 0), expected);
}

} // namespace
