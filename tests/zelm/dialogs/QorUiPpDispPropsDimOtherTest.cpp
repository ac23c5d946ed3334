// QorUiPpDispPropsDimOtherTest.cpp - the other page of dimension-group
// display properties as a user drives it in their sheet: a missing distance
// varies until typed, the fixed length's switch, the host dimension style
// chosen, and several records taking the first one's values.
#include <string>
#include <vector>

#include "KyDbDictionary.h"
#include "KyDbSymbolTable.h"
#include "KyWinDriver.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorUiPpDispPropsDimOther.h"
#include "QorUiPsDispProps.h"
#include "QorZelmModuleTest.h"

namespace {

using Page = QorUiPpDispPropsDimOther;

// Each test stores one or more records, adds its steps to a script that starts on the Other tab,
// and reads the records back after OK. The records start with extension line mode 1, the fixed
// length, so switching it off is a real change.
class QorUiPpDispPropsDimOtherTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDrawing = kyDocManagerPtr()->newDocument("other.qdf")->database();
    KyWinDriver::instance().reset();
    mOutput.take();
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorZelmModuleTest::TearDown();
  }
  KyDbObjectId addProps(bool withDistance, double distance = 1000.0, double length = 300.0)
  {
    auto props = std::make_unique<QorDbDispPropsDimGroup>();
    EXPECT_EQ(props->setHasDistance(withDistance), Kymo::eOk);
    // The distance is stored even when the flag is off, so a test can tell a number kept from a
    // number never written.
    EXPECT_EQ(props->setDistance(distance), Kymo::eOk);
    EXPECT_EQ(props->setExtensionLineMode(1), Kymo::eOk);
    EXPECT_EQ(props->setExtensionLineLength(length), Kymo::eOk);
    KyDbOpenGuard<KyDbDictionary> named(mDrawing->namedObjectsDictionaryId(),
                                        KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(named->setAt("QorOtherTest" + std::to_string(++mCount), std::move(props), id),
              Kymo::eOk);
    return id;
  }
  static QorDimGroupDispData dataOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbDispPropsDimGroup> props(id, KyDbOpenMode::eForRead);
    return props ? props->data() : QorDimGroupDispData();
  }
  /// The sheet on its Other tab, the steps, then OK.
  void drive(const KyDbObjectIdArray& ids, KyWinScript& steps)
  {
    // The ids are all edited by one sheet, and their order matters: the page takes its values from
    // the first.
    QorUiPsDispProps sheet(nullptr, ids);
    // OK is added last, after the steps the caller has already put into the script, which is why
    // the script comes in by reference.
    steps.click(IDOK);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(KyWinDriver::instance().failures(), 0);
  }
  static KyWinScript onOther()
  {
    KyWinScript script;
    script.select(AFX_IDC_TAB_CONTROL, "Other");
    return script;
  }
  KyDbDatabase* mDrawing = nullptr;
  int mCount = 0;
};

TEST_F(QorUiPpDispPropsDimOtherTest, AMissingDistanceVariesUntilTyped)
{
  // A null text leaves the box alone. The record then keeps flag 0 and the 1000 stored under it,
  // so a distance that varies is not written as a number. Typing 750 sets the flag and the number
  // together.
  const struct {
    const char* name;
    const char* typed;
    int hasDistance;
    double distance;
  } cases[] = {
      {"left as it is", nullptr, 0, 1000.0},
      {"typed", "750", 1, 750.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId props = addProps(false);
    KyWinScript steps = onOther();
    if (c.typed)
      steps.set(Page::kDistance, c.typed).key("Tab");
    drive({props}, steps);
    EXPECT_EQ(dataOf(props).hasDistance, c.hasDistance);
    EXPECT_DOUBLE_EQ(dataOf(props).distance, c.distance);
  }
}

TEST_F(QorUiPpDispPropsDimOtherTest, TheFixedLengthSwitchIsWrittenAndTheLengthKept)
{
  // The length of 450 is not the default of addProps, so finding it later shows that it was kept
  // and not reset.
  const KyDbObjectId props = addProps(true, 1000.0, 450.0);
  KyWinScript steps = onOther();
  steps.check(Page::kUseFixedLength, false).check(Page::kOpeningHeight, true);
  drive({props}, steps);
  // Mode 0 is what the cleared switch writes; the length must stay, ready for the switch to be set
  // again.
  EXPECT_EQ(dataOf(props).extensionLineMode, 0);
  EXPECT_DOUBLE_EQ(dataOf(props).extensionLength, 450.0) << "applied all the same";
  EXPECT_EQ(dataOf(props).openingHeight, 1);
}

TEST_F(QorUiPpDispPropsDimOtherTest, TheChosenHostStyleAndTheFirstRecordsValuesGoToEveryRecord)
{
  KyDbObjectId wide;
  {
    KyDbOpenGuard<KyDbDimStyleTable> table(mDrawing->dimStyleTableId(), KyDbOpenMode::eForWrite);
    auto style = std::make_unique<KyDbDimStyleTableRecord>();
    style->setName("Wide");
    ASSERT_EQ(table->add(std::move(style), wide), Kymo::eOk);
  }
  // The two records differ in distance and in length, so it can be seen whose values are written.
  const KyDbObjectId first = addProps(true, 800.0, 200.0);
  const KyDbObjectId second = addProps(true, 1200.0, 600.0);
  KyWinScript steps = onOther();
  steps.select(Page::kStyleList, "Wide");
  drive({first, second}, steps);
  // Neither number is touched in the page, yet the second record's 1200 and 600 give way to 800
  // and 200 on OK. Only the host style is a change made by a step.
  for (const KyDbObjectId id : {first, second}) {
    EXPECT_EQ(dataOf(id).hostDimStyle, wide);
    EXPECT_DOUBLE_EQ(dataOf(id).distance, 800.0) << "the first one's";
    EXPECT_DOUBLE_EQ(dataOf(id).extensionLength, 200.0);
  }
}

} // namespace
