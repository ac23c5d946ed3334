// QorWindowAssemblySillPageTest.cpp - the sill page of a window assembly's
// plan on the display-properties sheet, as the user drives it: which sheets
// get it, the four lengths and the switch, and lengths that differ.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "KyAfxPropertySheet.h"
#include "KyDbDatabase.h"
#include "KyGeContext.h"
#include "KyWinDriver.h"
#include "QorDict.h"
#include "QorEdifexModuleTest.h"
#include "QorGridAssemblyDispProps.h"
#include "QorGridAssemblyDisplay.h"
#include "QorUiPpDispPropsWindowAssemblySillPlanOther.h"
#include "QorUiPsDispProps.h"

namespace {

using WaSillPage = QorUiPpDispPropsWindowAssemblySillPlanOther;
using WaSillProps = QorDbDispPropsWindowAssemblySillPlan;
// runSheet selects the tab by this text before it runs any step, so it has to match the label the
// sheet shows.
constexpr const char* kWaSillTab = "Sill";

class QorWindowAssemblySillPageTest : public QorEdifexDocumentTest {
protected:
  // The base fixture is set up first. The driver is then reset, so a test starts with an empty
  // failure list.
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    resetDriver();
  }
  /// A fresh driver that still collects what it could not do.
  void resetDriver()
  {
    KyWinDriver::instance().reset();
    failures.clear();
    // The handler captures this fixture, so it can be called only while the fixture lives. It is
    // set after the reset, so it is in place for the next sheet.
    KyWinDriver::instance().setFailureHandler(
        [this](const std::string& what) { failures.push_back(what); });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// A representation of its own, and the display properties it made for itself.
  template <class Rep> KyDbObjectId addRepProps()
  {
    // The representation is stored in the test drawing's own dictionary, and the caller gets the
    // id of the display properties that belong to it.
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, drawing());
    EXPECT_TRUE(reps.isValid());
    // The counter is raised before use, so the first key ends in 1 and the second in 2. A test
    // that adds several representations therefore never reuses a key.
    const std::string key = "QorWaSillTestRep" + std::to_string(++mReps);
    KyDbObjectId repId;
    EXPECT_EQ(reps.setAt(key.c_str(), std::make_unique<Rep>(), &repId), Kymo::eOk);
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    EXPECT_TRUE(rep);
    // A function that returns a value cannot use ASSERT, so a failed open is recorded above and a
    // default id is returned instead of dereferencing the guard.
    return rep ? rep->dispPropsId() : KyDbObjectId();
  }
  // Only length 1 is set here. Lengths 2 to 4 keep what the properties were created with, so tests
  // compare them with a copy taken earlier.
  KyDbObjectId addSillProps(double first = 50.0)
  {
    const KyDbObjectId id = addRepProps<QorDbDispRepWindowAssemblySillPlan>();
    // The write guard is a temporary that ends with this statement, so it is gone before a sheet
    // works on the same object.
    EXPECT_EQ(props(id, KyDbOpenMode::eForWrite)->setSillValue(1, first), Kymo::eOk);
    return id;
  }
  static KyDbOpenGuard<WaSillProps> props(KyDbObjectId id,
                                          KyDbOpenMode mode = KyDbOpenMode::eForRead)
  {
    return KyDbOpenGuard<WaSillProps>(id, mode);
  }
  /// Runs the sheet: the steps on the sill tab, then `end`.
  void runSheet(QorUiPsDispProps& sheet, const std::function<void(KyWinScript&)>& steps,
                int end = IDOK)
  {
    // DoModal does not return until the sheet closes, so the whole script is laid down first: the
    // tab, the caller's steps, then the closing button. DoModal has to return that button's id.
    KyWinScript script;
    script.select(AFX_IDC_TAB_CONTROL, kWaSillTab);
    steps(script);
    script.click(end);
    EXPECT_EQ(sheet.DoModal(), end);
  }
  // Returns the first page of the sill type, or null when the sheet has none. The pointer belongs
  // to the sheet and must not be used after the sheet is gone.
  static const WaSillPage* sillPageOf(const QorUiPsDispProps& sheet)
  {
    for (const auto& candidate : sheet.pages())
      if (auto* found = dynamic_cast<const WaSillPage*>(candidate.get()))
        return found;
    return nullptr;
  }
  std::vector<std::string> failures;

private:
  // Google Test builds a new fixture for each test, so the numbering starts again with each one.
  int mReps = 0;
};

TEST_F(QorWindowAssemblySillPageTest, OnlyTheSillPlansSheetGetsTheSillPage)
{
  const struct {
    const char* name;
    KyDbObjectId props;
    bool sill;
  } cases[] = {
      {"the sill plan", addRepProps<QorDbDispRepWindowAssemblySillPlan>(), true},
      {"the assembly's own plan", addRepProps<QorDbDispRepWindowAssemblyPlan>(), false},
      {"its model", addRepProps<QorDbDispRepWindowAssemblyModel>(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorUiPsDispProps sheet(nullptr, {c.props});
    // This script only cancels. runSheet would select the sill tab first, and two of these three
    // sheets are expected not to have it.
    KyWinScript().click(IDCANCEL);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(sillPageOf(sheet) != nullptr, c.sill);
    // Each pass ends with a fresh driver, so nothing scripted or reported for one sheet carries
    // over to the next.
    resetDriver();
  }
}

// Each box writes the length of its place, and the switch goes as ticked.
TEST_F(QorWindowAssemblySillPageTest, EachBoxWritesItsOwnLengthAndTheSwitchToo)
{
  const struct {
    const char* name;
    int box;
    // The one-based number of the length that the box is expected to write.
    int which;
  } cases[] = {{"past the start", WaSillPage::kBox1, 1},
               {"past the end", WaSillPage::kBox2, 2},
               {"out from the wall", WaSillPage::kBox3, 3},
               {"under the frame, negative", WaSillPage::kBox4, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addSillProps();
    // A copy of the data, not a view of it, so it still holds the old lengths after the sheet has
    // written the new ones.
    const QorWindowSillData before = props(id)->data();
    QorUiPsDispProps sheet(nullptr, {id});
    runSheet(sheet, [&](KyWinScript& s) {
      // Tab moves the focus out of the box after typing, as a user would, before the switch is
      // unticked.
      s.set(c.box, "-15").key("Tab").check(WaSillPage::kSwitch, false);
    });
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(failures.empty()) << failures.front();
    const auto after = props(id);
    const double values[] = {after->sillValue1(), after->sillValue2(), after->sillValue3(),
                             after->sillValue4()};
    const double was[] = {before.sillValue1, before.sillValue2, before.sillValue3,
                          before.sillValue4};
    // One length changes and the other three must stay as they were. For box 2, i = 2 expects -15,
    // while i = 1 expects the 50 set by addSillProps.
    for (int i = 1; i <= 4; ++i)
      EXPECT_EQ(values[i - 1], i == c.which ? -15.0 : was[i - 1]) << i;
    EXPECT_FALSE(after->sillSwitch());
    resetDriver();
  }
}

TEST_F(QorWindowAssemblySillPageTest, LengthsThatDifferVaryAndKeepTheirOwnUnlessTyped)
{
  // Taken from the library at run time, so the first case stays within the tolerance whatever its
  // value: the two lengths differ by a tenth of it.
  const double tolerance = KyGeContext::gTol.equalPoint();
  const struct {
    const char* name;
    double second;
    const char* typed; // null: left alone
    bool varies;
    double firstAfter, secondAfter;
  } cases[] = {
      {"within the tolerance: one value", 10.0 + tolerance / 10.0, nullptr, false, 10.0,
       10.0 + tolerance / 10.0},
      {"two apart, left alone", 12.0, nullptr, true, 10.0, 12.0},
      {"two apart, typed", 12.0, "30", true, 30.0, 30.0},
  };
  // Lengths within the tolerance show as one value, yet OK must not level them: the second object
  // keeps 10 plus the tenth, compared exactly. With 10 and 12 the box varies and both stay. Typing
  // 30 writes 30 to both.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId a = addSillProps(10.0), b = addSillProps(c.second);
    QorUiPsDispProps sheet(nullptr, {a, b});
    runSheet(sheet, [&](KyWinScript& s) {
      if (c.typed)
        s.set(WaSillPage::kBox1, c.typed).key("Tab");
    });
    EXPECT_TRUE(failures.empty()) << failures.front();
    ASSERT_NE(sillPageOf(sheet), nullptr);
    // The box is checked only where nothing was typed. The typed case is judged by the stored
    // lengths below.
    if (!c.typed)
      EXPECT_EQ(sillPageOf(sheet)->box(WaSillPage::kBox1).varies, c.varies);
    EXPECT_EQ(props(a)->sillValue1(), c.firstAfter);
    EXPECT_EQ(props(b)->sillValue1(), c.secondAfter);
    resetDriver();
  }
}

TEST_F(QorWindowAssemblySillPageTest, TheValuesReopenFromBothDrawingFormats)
{
  const KyDbObjectId id = addSillProps();
  QorUiPsDispProps sheet(nullptr, {id});
  runSheet(sheet, [](KyWinScript& s) {
    s.set(WaSillPage::kBox2, "75").key("Tab").check(WaSillPage::kSwitch, false);
  });
  ASSERT_TRUE(failures.empty()) << failures.front();
  const QorWindowSillData written = props(id)->data();
  // Proves that the sheet really wrote the new length, so the comparison after reopening does not
  // merely match untouched values.
  ASSERT_EQ(written.sillValue2, 75.0);
  for (const char* extension : {".qdf", ".dxf"}) {
    SCOPED_TRACE(extension);
    // The process id keeps test runs that share the temporary directory from writing to the same
    // file.
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("qor-wa-sill-page-" + std::to_string(getpid()) + extension))
                                 .string();
    ASSERT_EQ(drawing()->saveAs(file, true), Kymo::eOk);
    KyDbDatabase reopened(false);
    ASSERT_EQ(std::string(extension) == ".qdf" ? reopened.readQdfFile(file)
                                               : reopened.readDxfFile(file),
              Kymo::eOk);
    // Removed right after reading, so a failing check below does not leave the file behind.
    std::filesystem::remove(file);
    KyDbObjectId back;
    // An object id belongs to one open database, while the handle is saved with the object. The
    // handle is therefore what finds the same properties in the reopened drawing.
    ASSERT_EQ(reopened.getKyDbObjectId(back, id.handle()), Kymo::eOk);
    const auto again = props(back);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->data(), written);
  }
}

// Each box shows the length of its own place when the sheet opens.
TEST_F(QorWindowAssemblySillPageTest, EachBoxShowsItsOwnLength)
{
  const KyDbObjectId id = addSillProps();
  {
    // The inner block ends the write guard before the sheet is built on the same properties.
    const auto writable = props(id, KyDbOpenMode::eForWrite);
    // The lengths become 10, 20, 30 and 40. Since no two are equal, a box that showed another
    // place's length would fail.
    for (int which = 1; which <= 4; ++which)
      ASSERT_EQ(writable->setSillValue(which, 10.0 * which), Kymo::eOk);
  }
  const struct {
    const char* name;
    int box;
    double shown;
  } cases[] = {{"past the start", WaSillPage::kBox1, 10.0},
               {"past the end", WaSillPage::kBox2, 20.0},
               {"out from the wall", WaSillPage::kBox3, 30.0},
               {"under the frame", WaSillPage::kBox4, 40.0}};
  QorUiPsDispProps sheet(nullptr, {id});
  // No steps and Cancel: the boxes hold what opening the sheet put there. They are read after it
  // closes, while the sheet object still owns the page.
  runSheet(
      sheet, [](KyWinScript&) {}, IDCANCEL);
  EXPECT_TRUE(failures.empty()) << failures.front();
  const WaSillPage* page = sillPageOf(sheet);
  ASSERT_NE(page, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(page->box(c.box).value(), c.shown);
  }
}

} // namespace
