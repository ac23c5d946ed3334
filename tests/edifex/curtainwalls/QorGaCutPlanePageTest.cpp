// QorGaCutPlanePageTest.cpp - the cut-plane page of the grid-assembly plan
// display properties, driven as the user drives it: which sheets get it,
// cut planes added and removed, the cut height and its option, and the
// values reopened from both drawing formats.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KyAfxPropertySheet.h"
#include "KyDbDatabase.h"
#include "KyWinDriver.h"
#include "QorEdifexModuleTest.h"
#include "QorGridAssemblyDispProps.h"
#include "QorListCtrlCutPlane.h"
#include "QorTextUtils.h"
#include "QorUiPpDispPropsGaCutPlane.h"
#include "QorUiPs.h"
#include "QorUiPsDispProps.h"

namespace {

using GaCutPage = QorUiPpDispPropsGaCutPlane;
using GaPlanProps = QorDbDispPropsGridAssemblyPlan;
// run() selects the page by this caption, so it has to match the tab's title exactly as the sheet
// shows it.
constexpr const char* kGaCutTab = "Cut Plane";

// The tests build plan properties with known cut heights, play a script on the cut-plane tab and
// compare both the page's list and the stored values. The first height is the plan's own cut
// height, edited in a box; the ones after it are the listed cut planes, so list row r stands for
// height r + 1.
class QorGaCutPlanePageTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    resetDriver();
  }
  /// A fresh driver that still collects what it could not do.
  void resetDriver()
  {
    // The handler is set after the reset so that it belongs to the fresh driver. Clearing failures
    // as well lets one test judge several sheets separately.
    KyWinDriver::instance().reset();
    failures.clear();
    KyWinDriver::instance().setFailureHandler(
        [this](const std::string& what) { failures.push_back(what); });
  }
  void TearDown() override
  {
    // The driver outlives the test while its handler points to this fixture, hence the reset
    // before the base class tears down.
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  template <class Props> KyDbObjectId addProps(std::unique_ptr<Props> props)
  {
    KyDbObjectId id;
    EXPECT_EQ(drawing()->addObject(std::move(props), id), Kymo::eOk);
    return id;
  }
  // With {1000, 300} the box shows 1000 and the list has the one row 300. A secondFlag of true
  // means that the own height is off, so the page opens with that option unticked.
  KyDbObjectId planWithHeights(std::vector<double> heights, bool secondFlag = false)
  {
    auto props = std::make_unique<GaPlanProps>();
    EXPECT_EQ(props->setCutHeights(std::move(heights)), Kymo::eOk);
    EXPECT_EQ(props->setSecondFlag(secondFlag), Kymo::eOk);
    return addProps(std::move(props));
  }
  // The guard closes the object when it is destroyed. In props(id)->cutHeights() that is at the
  // end of the full expression, so a value needed later has to be copied.
  static KyDbOpenGuard<GaPlanProps> props(KyDbObjectId id)
  {
    return KyDbOpenGuard<GaPlanProps>(id, KyDbOpenMode::eForRead);
  }
  /// Runs the sheet on the cut-plane tab with the steps, then OK (or `end`).
  GaCutPage* run(QorUiPsDispProps& sheet, const std::function<void(KyWinScript&)>& steps,
                 int end = IDOK)
  {
    KyWinScript script;
    script.select(AFX_IDC_TAB_CONTROL, kGaCutTab);
    steps(script);
    script.click(end);
    EXPECT_EQ(sheet.DoModal(), end);
    for (const auto& page : sheet.pages())
      if (auto* found = dynamic_cast<GaCutPage*>(page.get()))
        return found;
    return nullptr;
  }
  // Reads the height column by its key and not by a fixed position, so reordering the columns does
  // not affect the tests.
  static std::vector<std::string> rowsOf(const QorListCtrlCutPlane& list)
  {
    std::vector<std::string> shown;
    for (int r = 0; r < list.getRowCount(); ++r) {
      std::string text;
      list.getItemText(list.columnOfKey(QorListCtrlCutPlane::kHeightKey), r, text);
      shown.push_back(text);
    }
    return shown;
  }
  // Expected rows are formatted with the library's own length formatter, so the tests do not fix a
  // unit or a number of decimals.
  static std::string length(double value)
  {
    std::string text;
    return qorFormatLength(value, text);
  }
  std::vector<std::string> failures;
};

TEST_F(QorGaCutPlanePageTest, OnlyGridAssemblyPlanPropertiesGetTheCutPlanePage)
{
  // The sill plan is there because it is a plan too: being a plan is not enough, the properties
  // must be those of a grid assembly.
  const struct {
    const char* name;
    KyDbObjectId props;
    bool page;
  } cases[] = {
      {"a grid-assembly plan", planWithHeights({1000.0}), true},
      {"a grid-assembly model", addProps(std::make_unique<QorDbDispPropsGridAssemblyModel>()),
       false},
      {"a window assembly's sill plan",
       addProps(std::make_unique<QorDbDispPropsWindowAssemblySillPlan>()), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorUiPsDispProps sheet(nullptr, {c.props});
    KyWinScript().click(IDCANCEL);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    bool found = false;
    for (const auto& page : sheet.pages())
      found = found || dynamic_cast<GaCutPage*>(page.get()) != nullptr;
    EXPECT_EQ(found, c.page);
    resetDriver();
  }
}

// The cut height stays in its box: the list shows the cut planes after it.
TEST_F(QorGaCutPlanePageTest, ANewCutPlaneIsListedAtZeroAtTheEnd)
{
  // Starting from {1000, 300}, the new plane is appended as 0. The list therefore shows 300 and 0,
  // and the stored heights are 1000, 300 and 0.
  const KyDbObjectId id = planWithHeights({1000.0, 300.0});
  QorUiPsDispProps sheet(nullptr, {id});
  GaCutPage* page = run(sheet, [](KyWinScript& s) { s.click(GaCutPage::kAddPlane); });
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(failures.empty()) << failures.front();
  EXPECT_EQ(rowsOf(page->planeList()), (std::vector<std::string>{length(300.0), length(0.0)}));
  EXPECT_EQ(props(id)->cutHeights(), (std::vector<double>{1000.0, 300.0, 0.0}));
}

TEST_F(QorGaCutPlanePageTest, RemovingACutPlaneKeepsTheCutHeight)
{
  // Row 0 of the list is height 1, so the click removes 300 and leaves {1000, 600}. An index taken
  // over without that shift would remove the cut height 1000 instead.
  const KyDbObjectId id = planWithHeights({1000.0, 300.0, 600.0});
  QorUiPsDispProps sheet(nullptr, {id});
  GaCutPage* page = run(sheet, [](KyWinScript& s) {
    s.click(GaCutPage::kRemovePlane); // row 0 is selected as the page opens
  });
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(failures.empty()) << failures.front();
  EXPECT_EQ(props(id)->cutHeights(), (std::vector<double>{1000.0, 600.0}));
  EXPECT_EQ(rowsOf(page->planeList()), (std::vector<std::string>{length(600.0)}));
}

TEST_F(QorGaCutPlanePageTest, WithoutCutPlanesRemoveIsDisabled)
{
  // A single height is the cut height alone, so the list is empty and there is no row to remove.
  const KyDbObjectId id = planWithHeights({1000.0});
  QorUiPsDispProps sheet(nullptr, {id});
  run(sheet, [](KyWinScript& s) { s.click(GaCutPage::kRemovePlane); });
  // The refused click is what fills the list of failures; the height check below shows that the
  // cut height was not taken in its place.
  EXPECT_FALSE(failures.empty()) << "Remove took a click with nothing listed";
  EXPECT_EQ(props(id)->cutHeights(), (std::vector<double>{1000.0}));
}

// Its own height off, the plan cuts at the default one: the box is disabled
// and the second flag set.
TEST_F(QorGaCutPlanePageTest, ClearingTheOwnHeightDisablesTheBoxAndSetsTheSecondFlag)
{
  // The second flag is the opposite of the tick box. In "ticked again" it starts true, so the box
  // opens unticked, the click ticks it and the flag becomes false.
  const struct {
    const char* name;
    bool secondBefore;
    bool click;
    bool secondAfter;
  } cases[] = {{"cleared", false, true, true},
               {"ticked again", true, true, false},
               {"left alone", false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = planWithHeights({1000.0}, c.secondBefore);
    QorUiPsDispProps sheet(nullptr, {id});
    run(sheet, [&](KyWinScript& s) {
      if (c.click)
        s.click(GaCutPage::kOwnHeight);
    });
    // failures decides below whether the box was enabled, so it must hold only what the second
    // sheet reports.
    resetDriver();
    EXPECT_EQ(props(id)->secondFlag(), c.secondAfter);
    // The box follows the option: typing into it works only with the own height on.
    QorUiPsDispProps again(nullptr, {id});
    // A new sheet on the same object shows that the state of the box comes from the stored flag,
    // not from the click just made.
    run(again, [](KyWinScript& s) { s.set(GaCutPage::kHeightBox, "1200").key("Tab"); });
    const bool boxEnabled = failures.empty();
    EXPECT_EQ(boxEnabled, !c.secondAfter);
    // A disabled box refuses the text, so the old 1000 must survive OK; an enabled one passes 1200
    // on.
    EXPECT_EQ(props(id)->cutHeights().front(), boxEnabled ? 1200.0 : 1000.0);
    resetDriver();
  }
}

// Two objects with different heights share one sheet. If OK wrote the box without its being typed
// into, both would end up with the same height; instead 1000 and 1500 have to survive while the
// clicked option reaches both.
TEST_F(QorGaCutPlanePageTest, TheCutHeightIsWrittenOnlyWhenTyped)
{
  const KyDbObjectId first = planWithHeights({1000.0});
  const KyDbObjectId second = planWithHeights({1500.0});
  QorUiPsDispProps sheet(nullptr, {first, second});
  run(sheet, [](KyWinScript& s) { s.click(GaCutPage::kFirstFlag); });
  EXPECT_TRUE(failures.empty()) << failures.front();
  EXPECT_EQ(props(first)->cutHeights().front(), 1000.0);
  EXPECT_EQ(props(second)->cutHeights().front(), 1500.0);
  // One click has to end in false, so this also depends on new plan properties starting with the
  // first flag on.
  EXPECT_FALSE(props(first)->firstFlag()) << "the option goes to every object";
  EXPECT_FALSE(props(second)->firstFlag());
}

TEST_F(QorGaCutPlanePageTest, TheValuesReopenFromBothDrawingFormats)
{
  const KyDbObjectId id = planWithHeights({1000.0, 300.0});
  QorUiPsDispProps sheet(nullptr, {id});
  run(sheet, [](KyWinScript& s) {
    // Typing changes the first height to 1250 and Add appends 0, giving {1250, 300, 0}. Both
    // options are clicked too, so the saved data differs from what was set up in the flags as well
    // as in the heights.
    s.set(GaCutPage::kHeightBox, "1250").key("Tab").click(GaCutPage::kAddPlane);
    s.click(GaCutPage::kOwnHeight).click(GaCutPage::kFirstFlag);
  });
  ASSERT_TRUE(failures.empty()) << failures.front();
  // A copy, because the guard closes the object at the end of this statement while the data is
  // compared after each reopening.
  const QorGridAssemblyPlanDispData written = props(id)->data();
  ASSERT_EQ(written.cutHeights, (std::vector<double>{1250.0, 300.0, 0.0}));
  for (const char* extension : {".qdf", ".dxf"}) {
    SCOPED_TRACE(extension);
    // The process id keeps test processes running at the same time from writing to the same file.
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("qor-ga-cut-page-" + std::to_string(getpid()) + extension))
                                 .string();
    ASSERT_EQ(drawing()->saveAs(file, true), Kymo::eOk);
    KyDbDatabase reopened(false);
    // The extension picks the reader that belongs to the format just saved.
    ASSERT_EQ(std::string(extension) == ".qdf" ? reopened.readQdfFile(file)
                                               : reopened.readDxfFile(file),
              Kymo::eOk);
    std::filesystem::remove(file);
    KyDbObjectId back;
    // The object is found again by its handle, which both formats have to preserve; the id itself
    // belongs to the first drawing.
    ASSERT_EQ(reopened.getKyDbObjectId(back, id.handle()), Kymo::eOk);
    KyDbOpenGuard<GaPlanProps> again(back, KyDbOpenMode::eForRead);
    ASSERT_TRUE(again);
    // Compares the whole data record, so a flag lost in one of the formats fails as much as a lost
    // height.
    EXPECT_EQ(again->data(), written);
  }
}

} // namespace
