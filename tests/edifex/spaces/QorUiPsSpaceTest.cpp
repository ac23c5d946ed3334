// QorUiPsSpaceTest.cpp - the space sheet as a user drives it: spaces of two
// styles keep theirs, a width typed on the Dimensions page moves the area
// and rescales the outline, the limits of the style stand beside them; and
// the record selection dialog.
#include "QorSpaceDialogsTest.h"
#include "QorStrObjIdList.h"
#include "QorUiDlgSelectRecord.h"
#include "QorUiPpGenericDefId.h"
#include "QorUiPpSpaceDims.h"
#include "QorUiPsSpaceSheets.h"

namespace {

using SpaceDimsPage = QorUiPpSpaceDims;
constexpr const char* kSpaceSheetTitle = "Space Properties";
using SpaceLimitRows = std::vector<std::vector<std::string>>;

// Adds one thing to the shared dialog fixture: a way to see what a sheet or dialog shows while it
// is still open.
class QorUiPsSpaceTest : public QorSpaceDialogsTest {
protected:
  // Puts "dump" straight into the driver's queue and hands the same script back, so that the chain
  // can go on. Where it is called matters: placed after the typing and before the OK click, it
  // shows the fields as they stand with the dialog still open.
  static KyWinScript& dumped(KyWinScript& script)
  {
    KyWinDriver::instance().queue({"dump"});
    return script;
  }
};

TEST_F(QorUiPsSpaceTest, AWidthTypedMovesTheAreaAndRescalesTheOutlineAtOk)
{
  // The 2000 and 6000 come back as the second and third cells of the page's Length row.
  const KyDbObjectId office = addStyle("Office", "", QorSpaceStyleData::kLength, 2000, 6000);
  const KyDbObjectId room = addSpace(0, 4000, 3000, 2500, office);
  QorUiPsSpace sheet(nullptr, {room});
  KyWinScript script;
  script.window(kSpaceSheetTitle)
      .select(AFX_IDC_TAB_CONTROL, "Dimensions")
      .set(SpaceDimsPage::kWidth, "5000")
      .key("Tab");
  // The Tab before this leaves the width field, so the dump shows the area worked out from the
  // typed width.
  dumped(script).click(IDOK);
  // Capturing has to start before DoModal, because the dump is printed while the dialog runs and
  // is collected only once it has returned.
  testing::internal::CaptureStdout();
  EXPECT_EQ(sheet.DoModal(), IDOK);
  const std::string shown = testing::internal::GetCapturedStdout();
  // 4000 x 5000 is 20,000,000 square millimetres, shown as 20.00m2; before the typing it was 4000
  // x 3000, or 12.00m2. The area is expected as a disabled field.
  EXPECT_NE(shown.find("\"20.00m2\" disabled"), std::string::npos) << shown;
  const SpaceSize size = sizeOf(room);
  EXPECT_DOUBLE_EQ(size.length, 4000);
  EXPECT_DOUBLE_EQ(size.width, 5000);
  // The Dimensions page is taken as the last of the sheet's pages. A page added behind it would
  // make the cast give null, and the assertion then ends the test before the pointer is used.
  auto* dims = dynamic_cast<SpaceDimsPage*>(sheet.pages().back().get());
  ASSERT_NE(dims, nullptr);
  EXPECT_EQ(dims->limitRows(), (SpaceLimitRows{{"Area", "0.00m2", "0.00m2", "0.00m2"},
                                               {"Length", "0.0000", "2000.0000", "6000.0000"},
                                               {"Width", "0.0000", "0.0000", "0.0000"}}));
}

TEST_F(QorUiPsSpaceTest, SpacesOfTwoStylesShowVariesAndKeepTheirStyles)
{
  const KyDbObjectId office = addStyle("Office");
  const KyDbObjectId first = addSpace(0, 4000, 3000);
  const KyDbObjectId second = addSpace(5000, 4000, 3000, 2500, office);
  QorUiPsSpace sheet(nullptr, {first, second});
  // OK is pressed with nothing typed, so whatever the page shows for differing values must not be
  // written back to either space.
  KyWinScript().window(kSpaceSheetTitle).select(AFX_IDC_TAB_CONTROL, "Dimensions").click(IDOK);
  EXPECT_EQ(sheet.DoModal(), IDOK);
  auto* dims = dynamic_cast<SpaceDimsPage*>(sheet.pages().back().get());
  ASSERT_NE(dims, nullptr);
  EXPECT_EQ(dims->limitRows(), (SpaceLimitRows{{"Area", "*VARIES*", "*VARIES*", "*VARIES*"},
                                               {"Length", "*VARIES*", "*VARIES*", "*VARIES*"},
                                               {"Width", "*VARIES*", "*VARIES*", "*VARIES*"}}));
  // Each guard is a temporary that lasts until the end of its statement, so the first space is
  // released before the second is opened.
  EXPECT_EQ(KyDbOpenGuard<QorDbSpace>(first, KyDbOpenMode::eForRead)->styleId(), standardStyle());
  EXPECT_EQ(KyDbOpenGuard<QorDbSpace>(second, KyDbOpenMode::eForRead)->styleId(), office);
}

TEST_F(QorUiPsSpaceTest, SpacesOfOneAreaButTwoShapesKeepTheirOwnLengthAndWidth)
{
  const KyDbObjectId square = addSpace(0, 4000, 3000);
  // 6000 x 2000 and 4000 x 3000 both make 12,000,000 square millimetres, so the area is shared
  // while length and width differ.
  const KyDbObjectId narrow = addSpace(5000, 6000, 2000);
  QorUiPsSpace sheet(nullptr, {square, narrow});
  KyWinScript script;
  script.window(kSpaceSheetTitle).select(AFX_IDC_TAB_CONTROL, "Dimensions");
  dumped(script).click(IDOK);
  testing::internal::CaptureStdout();
  EXPECT_EQ(sheet.DoModal(), IDOK);
  const std::string shown = testing::internal::GetCapturedStdout();
  // One common area is shown as a number even though the sides it comes from vary.
  EXPECT_NE(shown.find("\"12.00m2\" disabled"), std::string::npos) << shown;
  EXPECT_NE(shown.find("*VARIES*"), std::string::npos) << shown;
  EXPECT_EQ(sizeOf(square).length, 4000);
  EXPECT_EQ(sizeOf(square).width, 3000);
  EXPECT_EQ(sizeOf(narrow).length, 6000);
  EXPECT_EQ(sizeOf(narrow).width, 2000);
}

TEST_F(QorUiPsSpaceTest, AnOutlineABoundaryGovernsKeepsItsSizeWhenAWidthIsTyped)
{
  const KyDbObjectId owner = addSpace(10000, 1000, 1000);
  const KyDbObjectId room = addSpace(0, 4000, 3000);
  // The write guard ends with this statement, so the space is no longer held open when the sheet
  // starts.
  ASSERT_EQ(KyDbOpenGuard<QorDbSpace>(room, KyDbOpenMode::eForWrite)->setShapeOwnerId(owner),
            Kymo::eOk);
  QorUiPsSpace sheet(nullptr, {room});
  KyWinScript()
      .window(kSpaceSheetTitle)
      .select(AFX_IDC_TAB_CONTROL, "Dimensions")
      .set(SpaceDimsPage::kWidth, "5000")
      .key("Tab")
      .click(IDOK);
  EXPECT_EQ(sheet.DoModal(), IDOK);
  // The same typing gives a width of 5000 in a space without a shape owner; here OK still succeeds
  // but the outline stays 4000 x 3000.
  EXPECT_EQ(sizeOf(room).length, 4000);
  EXPECT_EQ(sizeOf(room).width, 3000);
}

TEST_F(QorUiPsSpaceTest, TypedHeightsAndThicknessesGoEachToItsOwnValue)
{
  const KyDbObjectId room = addSpace(0, 4000, 3000, 2500);
  // The four typed values all differ, so two fields swapped on their way to the space would fail
  // the checks.
  QorUiPsSpace sheet(nullptr, {room});
  KyWinScript()
      .window(kSpaceSheetTitle)
      .select(AFX_IDC_TAB_CONTROL, "Dimensions")
      .set(SpaceDimsPage::kHeight, "2700")
      .set(SpaceDimsPage::kCeilingThickness, "120")
      .set(SpaceDimsPage::kFloorThickness, "250")
      .set(SpaceDimsPage::kHeightAboveCeiling, "400")
      .click(IDOK);
  EXPECT_EQ(sheet.DoModal(), IDOK);
  KyDbOpenGuard<QorDbSpace> kept(room, KyDbOpenMode::eForRead);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->height(), 2700);
  EXPECT_EQ(kept->ceilingThickness(), 120);
  EXPECT_EQ(kept->floorThickness(), 250);
  EXPECT_EQ(kept->heightAboveCeiling(), 400);
}

TEST_F(QorUiPsSpaceTest, TheSheetOpensOnTheStylePageWhenAsked)
{
  const KyDbObjectId room = addSpace(0, 4000, 3000);
  for (bool stylePage : {false, true}) {
    QorUiPsSpace sheet(nullptr, {room}, stylePage);
    KyWinScript().window(kSpaceSheetTitle).click(IDCANCEL);
    sheet.DoModal();
    // Page index 1 is the style page, and 0 is where the sheet opens by default.
    EXPECT_EQ(sheet.GetActiveIndex(), stylePage ? 1 : 0) << stylePage;
  }
}

TEST_F(QorUiPsSpaceTest, AStyleChosenOnTheStylePageGoesToEverySpace)
{
  // The spaces start with different styles, so the choice has to replace one and leave the other
  // at Office.
  const KyDbObjectId office = addStyle("Office");
  const KyDbObjectId first = addSpace(0, 4000, 3000);
  const KyDbObjectId second = addSpace(5000, 4000, 3000, 2500, office);
  QorUiPsSpace sheet(nullptr, {first, second});
  KyWinScript()
      .window(kSpaceSheetTitle)
      .select(AFX_IDC_TAB_CONTROL, "Definition")
      .select(QorUiPpGenericDefId::kList, "Office")
      .click(IDOK);
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(KyDbOpenGuard<QorDbSpace>(first, KyDbOpenMode::eForRead)->styleId(), office);
  EXPECT_EQ(KyDbOpenGuard<QorDbSpace>(second, KyDbOpenMode::eForRead)->styleId(), office);
}

TEST_F(QorUiPsSpaceTest, TheRecordDialogOpensWithTheFirstNameSelected)
{
  QorStrObjIdList two;
  // Null ids are enough, since only the names are checked.
  two.append("Rail", KyDbObjectId());
  two.append("Post", KyDbObjectId());
  QorUiDlgSelectRecord pick(nullptr, &two);
  KyWinScript script;
  script.window("Select Record");
  dumped(script).click(IDOK);
  testing::internal::CaptureStdout();
  EXPECT_EQ(pick.DoModal(), IDOK);
  const std::string shown = testing::internal::GetCapturedStdout();
  // Rail comes first because it was appended first; sorting by name would put Post at item 0.
  EXPECT_NE(shown.find("item 0 \"Rail\" selected"), std::string::npos) << shown;
  EXPECT_EQ(pick.selectedName(), "Rail");
}

TEST_F(QorUiPsSpaceTest, TheRecordDialogGivesTheNameChosenAndEndsAtOnceWithoutNames)
{
  QorStrObjIdList one;
  one.append("Rail", KyDbObjectId());
  QorUiDlgSelectRecord pick(nullptr, &one);
  // The title must be set before DoModal, as the script finds the window by it; untitled dialogs
  // answer to "Select Record".
  pick.setTitle("Profiles");
  KyWinScript().window("Profiles").click(IDOK);
  EXPECT_EQ(pick.DoModal(), IDOK);
  EXPECT_EQ(pick.selectedName(), "Rail") << "the first is chosen at the start";

  QorStrObjIdList two;
  two.append("Rail", KyDbObjectId());
  two.append("Post", KyDbObjectId());
  QorUiDlgSelectRecord second(nullptr, &two);
  KyWinScript().window("Select Record").select(QorUiDlgSelectRecord::kList, "Post").click(IDOK);
  EXPECT_EQ(second.DoModal(), IDOK);
  EXPECT_EQ(second.selectedName(), "Post");

  QorStrObjIdList none;
  QorUiDlgSelectRecord empty(nullptr, &none);
  // No window step is scripted, only an "ok" answer, because with an empty list DoModal returns
  // IDCANCEL without a choice being made.
  KyWinScript().answer("ok");
  EXPECT_EQ(empty.DoModal(), IDCANCEL);
  EXPECT_EQ(empty.selectedName(), "");
}

} // namespace
