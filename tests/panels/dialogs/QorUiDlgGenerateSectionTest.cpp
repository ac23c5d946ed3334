// QorUiDlgGenerateSectionTest.cpp - the generate-section worksheet driven as
// a user drives it: OK waits for objects and, when replacing, for a picked
// result; objects the caller excludes never come in; the choices come back
// the next time, except a style whose name the drawing no longer has. And
// the reference edit dialog with its file browser.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyEdSysVar.h"
#include "KyEdTestInput.h"
#include "KyWinDriver.h"
#include "QorCommonImages.h"
#include "QorDb2dSection.h"
#include "QorDb2dSectionStyle.h"
#include "QorDbAccessUtils.h"
#include "QorDbClipVolRes.h"
#include "QorDbMassElem.h"
#include "QorDispRepDicts.h"
#include "QorPanelsModuleTest.h"
#include "QorSpaces.h"
#include "QorUiDlgGenerateSection.h"
#include "QorUiDlgNotesRefEdit.h"

namespace {

using Dlg = QorUiDlgGenerateSection;
/// The drawing's set for sections, named in the user's language.
constexpr const char* kSectionSet = "Section and Elevation";

// Each test starts with three boxes in the drawing, the default section style and the display set
// for sections, so the dialog has objects to take and rows to choose from. A driver complaint
// fails the test unless the test has set recordFailures, in which case it is collected for the
// test to count.
class QorUiDlgGenerateSectionTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler([this](const std::string& what) {
      if (recordFailures)
        failures.push_back(what);
      else
        ADD_FAILURE() << what;
    });
    for (int i = 0; i < 3; ++i) {
      KyDbObjectId id;
      ASSERT_EQ(qorAppendToCurrentSpace(QorDbMassElem::create(kQorMassElemBox), id), Kymo::eOk);
      boxes.push_back(id);
    }
    KyDbDatabase* db = mDocument->database();
    // A new test drawing has neither section styles nor display sets, as the bare test below
    // shows, so both are brought in here. The names the scripts select later depend on it.
    standard = defaultSectionStyleId(db);
    ASSERT_FALSE(standard.isNull());
    ASSERT_TRUE(qorEnsureDefaultDispRepSets(db));
    QorDictDispRepSet sets(db);
    ASSERT_TRUE(sets.isValid(true));
    ASSERT_EQ(sets.getAt(kSectionSet, sectionSet), Kymo::eOk);
  }
  void TearDown() override
  {
    // The driver goes back first, while the document and this fixture, which its handler points
    // to, still exist.
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  /// The handle of an object as a selection prompt takes it.
  static std::string picked(KyDbObjectId id) { return "#" + id.handle().text(); }
  std::vector<KyDbObjectId> boxes;
  KyDbObjectId standard;
  KyDbObjectId sectionSet;
  bool recordFailures = false;
  std::vector<std::string> failures;
};

// The dialog starts in replace mode with objects but no picked result, so the first OK is refused
// and recorded. Choosing a new result sets replaceMode to 0, a picked result is no longer needed
// and the second OK closes the dialog, which leaves exactly one failure.
TEST_F(QorUiDlgGenerateSectionTest, ReplacingWithoutAPickedResultKeepsOkDisabled)
{
  recordFailures = true;
  Dlg dialog;
  dialog.objects = boxes;
  KyWinScript().dialog(Dlg::kTemplate).click(IDOK).click(Dlg::kNewResult).click(IDOK);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("disabled"), std::string::npos) << failures[0];
  EXPECT_EQ(dialog.replaceMode, 0);
}

// With an empty object list the OK after kNewResult is refused, and Cancel is what ends the modal
// loop.
TEST_F(QorUiDlgGenerateSectionTest, WithoutObjectsOkStaysDisabledForANewResultToo)
{
  recordFailures = true;
  Dlg dialog;
  KyWinScript().dialog(Dlg::kTemplate).click(Dlg::kNewResult).click(IDOK).click(IDCANCEL);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(failures.size(), 1u);
}

// The first Select gets boxes[2] alone, which is excluded, and an empty answer that ends the
// selection, so objects stays {boxes[0]}. The second gets boxes[1] and boxes[2]; the excluded one
// is dropped and the rest takes the place of boxes[0], giving {boxes[1]}.
TEST_F(QorUiDlgGenerateSectionTest, SelectedObjectsReplaceThoseChosenButExcludedOnesNeverCome)
{
  Dlg dialog;
  dialog.objects = {boxes[0]};
  dialog.excluded = {boxes[2]};
  // Only the excluded box: the choice stays; then the other two.
  KyEdTestInput input({picked(boxes[2]), "", picked(boxes[1]), picked(boxes[2]), ""});
  KyWinScript()
      .dialog(Dlg::kTemplate)
      .click(Dlg::kSelect)
      .click(Dlg::kSelect)
      .click(Dlg::kNewResult)
      .click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.objects, (std::vector<KyDbObjectId>{boxes[1]}));
}

// Unlike Select, Add extends the list and leaves out duplicates: boxes[0] on its own adds 0, then
// boxes[0] with boxes[1] adds 1, and the new object goes to the end.
TEST_F(QorUiDlgGenerateSectionTest, AddingObjectsAlreadyChosenSaysNoneWereAdded)
{
  Dlg dialog;
  dialog.objects = {boxes[0]};
  KyEdTestInput input({picked(boxes[0]), "", picked(boxes[0]), picked(boxes[1]), ""});
  KyWinScript()
      .dialog(Dlg::kTemplate)
      .click(Dlg::kAdd)
      .click(Dlg::kAdd)
      .click(Dlg::kNewResult)
      .click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  const std::string said = mOutput.take();
  EXPECT_NE(said.find("0 object(s) added."), std::string::npos) << said;
  EXPECT_NE(said.find("1 object(s) added."), std::string::npos) << said;
  EXPECT_EQ(dialog.objects, (std::vector<KyDbObjectId>{boxes[0], boxes[1]}));
}

TEST_F(QorUiDlgGenerateSectionTest, APickedPointIsTakenFromTheUserCoordinatesAndACancelKeepsIt)
{
  // The origin is moved by 100 along x, so the typed 5,6,7 is the world point 105,6,7. Without the
  // shift, a point left untransformed would pass too.
  KyGeMatrix3d ucs;
  ucs.setCoordSystem(KyGePoint3d(100, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis,
                     KyGeVector3d::kZAxis);
  ASSERT_EQ(kyedSetCurrentUCS(ucs), kKyEdNormal);
  Dlg dialog;
  dialog.replaceMode = 0;
  dialog.objects = boxes;
  KyEdTestInput input({"5,6,7", "^C"});
  KyWinScript().dialog(Dlg::kTemplate).click(Dlg::kPickPoint).click(Dlg::kPickPoint).click(IDOK);
  const INT_PTR answer = dialog.DoModal();
  // Put back before the assertion, which returns from the test when it fails and would leave the
  // shifted coordinates current.
  kyedSetCurrentUCS(KyGeMatrix3d::kIdentity);
  ASSERT_EQ(answer, IDOK);
  EXPECT_TRUE(dialog.insertPoint.isEqualTo(KyGePoint3d(105, 6, 7)))
      << dialog.insertPoint.x << "," << dialog.insertPoint.y << "," << dialog.insertPoint.z;
}

TEST_F(QorUiDlgGenerateSectionTest, APickedSectionGivesItsPlaceAndOffersTheCopyStyleOnlyWhenEdited)
{
  const struct {
    const char* name;
    bool edited;
  } cases[] = {{"edited", true}, {"asGenerated", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto made = std::make_unique<QorDb2dSection>();
    ASSERT_EQ(made->setLocation(KyGePoint3d(4, 5, 0)), Kymo::eOk);
    // The last argument marks the segment as edited, and existingHasEdits must come out the same
    // after the pick.
    made->addSegment({0, 0}, {4, 0}, boxes[0], 0, 0, QorSectionList::eLinework, false, c.edited);
    KyDbObjectId section;
    ASSERT_EQ(qorAppendToCurrentSpace(std::move(made), section), Kymo::eOk);
    // For the unedited section the script's choice of a copy style is refused, which is expected
    // and counted below as 1 failure against 0. The list is emptied each round so that the count
    // belongs to one case.
    recordFailures = true;
    failures.clear();
    Dlg dialog;
    dialog.objects = boxes;
    // A cancelled pick keeps the result picked before.
    KyEdTestInput input({picked(section), "^C"});
    KyWinScript()
        .dialog(Dlg::kTemplate)
        .click(Dlg::kPickExisting)
        .click(Dlg::kPickExisting)
        .select(Dlg::kCopyStyle, "Standard")
        .click(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.existingId, section);
    EXPECT_EQ(dialog.existingHasEdits, c.edited);
    EXPECT_TRUE(dialog.insertPoint.isEqualTo(KyGePoint3d(4, 5, 0)));
    if (c.edited) {
      EXPECT_EQ(dialog.copyStyleId, standard);
    }
    EXPECT_EQ(failures.size(), c.edited ? 0u : 1u) << "the copy style is for edited line work";
  }
}

TEST_F(QorUiDlgGenerateSectionTest, APicked3dResultHasNoEditedLineWork)
{
  KyDbObjectId result;
  ASSERT_EQ(qorAppendToCurrentSpace(std::make_unique<QorDbClipVolRes>(), result), Kymo::eOk);
  Dlg dialog;
  dialog.objects = boxes;
  // Set to true beforehand, so the false at the end shows that the dialog cleared it rather than
  // left it alone.
  dialog.existingHasEdits = true;
  KyEdTestInput input({picked(result)});
  KyWinScript().dialog(Dlg::kTemplate).click(Dlg::kThreeD).click(Dlg::kPickExisting).click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.existingId, result);
  EXPECT_FALSE(dialog.existingHasEdits);
}

/// The images the pick buttons show as the worksheet opens.
class IconsAtOpen : public Dlg {
public:
  // The base class puts the images on the buttons, so they are read after it and before the
  // script's first action. The ids are taken in the order the test below expects: point, select,
  // add, existing result.
  BOOL OnInitDialog() override
  {
    const BOOL result = Dlg::OnInitDialog();
    for (const int id : {kPickPoint, kSelect, kAdd, kPickExisting})
      shown.push_back(
          reinterpret_cast<HICON>(GetDlgItem(id)->SendMessage(BM_GETIMAGE, IMAGE_ICON, 0)));
    return result;
  }
  std::vector<HICON> shown;
};

TEST_F(QorUiDlgGenerateSectionTest, PickingAPointShowsItsOwnImageAndTheOtherPicksTheSelectionOne)
{
  IconsAtOpen dialog;
  KyWinScript().dialog(Dlg::kTemplate).click(IDCANCEL);
  ASSERT_EQ(dialog.DoModal(), IDCANCEL);
  QorCommonImages images;
  const HICON point = images.getIconHandle(5);
  const HICON select = images.getIconHandle(4);
  // If both images had the same handle, the comparison below could not tell a wrong button from a
  // right one.
  ASSERT_NE(point, select);
  EXPECT_EQ(dialog.shown, (std::vector<HICON>{point, select, select, select}));
}

// existingId is just some valid id here, since only its being dropped matters. With it gone,
// replacing would keep OK disabled, so the script chooses a new result before OK. Clicking kThreeD
// is what gives resultKind 0.
TEST_F(QorUiDlgGenerateSectionTest, SwitchingBetween2dAnd3dForgetsThePickedResult)
{
  Dlg dialog;
  dialog.objects = boxes;
  dialog.existingId = boxes[0];
  dialog.existingHasEdits = true;
  KyWinScript().dialog(Dlg::kTemplate).click(Dlg::kThreeD).click(Dlg::kNewResult).click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.resultKind, 0);
  EXPECT_TRUE(dialog.existingId.isNull());
  EXPECT_FALSE(dialog.existingHasEdits);
}

TEST_F(QorUiDlgGenerateSectionTest, TheFirstTimeTheDrawingsSetForSectionsIsChosen)
{
  Dlg dialog;
  dialog.objects = boxes;
  KyWinScript().dialog(Dlg::kTemplate).click(Dlg::kNewResult).click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.displaySetId, sectionSet) << "whatever the drawing calls it";
}

TEST_F(QorUiDlgGenerateSectionTest, TheChoicesComeBackTheNextTime)
{
  {
    Dlg dialog;
    dialog.objects = boxes;
    KyWinScript()
        .dialog(Dlg::kTemplate)
        .click(Dlg::kNewResult)
        .set(Dlg::kInsertX, "12")
        .set(Dlg::kInsertY, "-3")
        .set(Dlg::kInsertZ, "2.5")
        .select(Dlg::kStyle, "Standard")
        .select(Dlg::kDisplaySets, kSectionSet)
        .click(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.styleId, standard);
    EXPECT_EQ(dialog.displaySetId, sectionSet);
    EXPECT_DOUBLE_EQ(dialog.insertPoint.x, 12.0);
    EXPECT_DOUBLE_EQ(dialog.insertPoint.z, 2.5);
  }
  // A second dialog object, given just the mode and the objects by its caller, so the style, the
  // display set and the point come from what the first one left behind. No copy style was chosen
  // then, so it stays null.
  Dlg again;
  again.replaceMode = 0;
  again.objects = boxes;
  KyWinScript().dialog(Dlg::kTemplate).click(IDOK);
  ASSERT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(again.styleId, standard);
  EXPECT_TRUE(again.copyStyleId.isNull());
  EXPECT_EQ(again.displaySetId, sectionSet);
  EXPECT_DOUBLE_EQ(again.insertPoint.x, 12.0);
  EXPECT_DOUBLE_EQ(again.insertPoint.y, -3.0);
  EXPECT_DOUBLE_EQ(again.insertPoint.z, 2.5);
}

TEST_F(QorUiDlgGenerateSectionTest, AStyleNameTheDrawingNoLongerHasLeavesTheStyleUnset)
{
  {
    Dlg dialog;
    dialog.objects = boxes;
    KyWinScript()
        .dialog(Dlg::kTemplate)
        .click(Dlg::kNewResult)
        .select(Dlg::kStyle, "Standard")
        .click(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
  }
  {
    // The name stays remembered while the style behind it is erased. The block ends before the
    // next dialog opens and looks the name up.
    KyDbOpenGuard<KyDbObject> style(standard, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    ASSERT_EQ(style->erase(), Kymo::eOk);
  }
  Dlg again;
  KyWinScript().dialog(Dlg::kTemplate).click(IDCANCEL);
  ASSERT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_TRUE(again.styleId.isNull());
}

} // namespace

namespace {

using QorUiDlgGenerateSectionBareTest = QorPanelsDocumentTest;

// Uses the plain document fixture, because the SetUp above would bring in the style and the sets.
// Opening and cancelling the dialog must leave both dictionaries missing, so a mere look doesn't
// change the drawing.
TEST_F(QorUiDlgGenerateSectionBareTest, ADrawingWithoutSectionStylesOrDisplaySetsIsGivenNone)
{
  KyDbDatabase* db = mDocument->database();
  const auto dictionaries = [db] {
    return std::vector<bool>{QorDict2dSectionStyle(db).isValid(true),
                             QorDictDispRepSet(db).isValid(true)};
  };
  const std::vector<bool> before = dictionaries();
  KyWinDriver::instance().reset();
  KyWinScript().dialog(Dlg::kTemplate).click(IDCANCEL);
  {
    Dlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  KyWinDriver::instance().reset();
  // Checked so that the next comparison means something: had the dictionaries been there from the
  // start, the test could not see them being created.
  EXPECT_EQ(before, (std::vector<bool>{false, false}));
  EXPECT_EQ(dictionaries(), before);
}

} // namespace

namespace {

using QorUiDlgNotesRefEditTest = QorPanelsDocumentTest;

// One dialog object is run twice with the same edits. Cancel must leave the members as they were
// set, so the second run starts from the same values, and OK then writes both back.
TEST_F(QorUiDlgNotesRefEditTest, TheBrowsedFileAndTheTypedDescriptionComeBackOnOkOnly)
{
  KyWinDriver::instance().reset();
  KyWinDriver::instance().setFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
  QorUiDlgNotesRefEdit edit;
  edit.description = "Site plan";
  edit.fileName = "/site/plan.pdf";
  KyWinScript()
      .dialog(QorUiDlgNotesRefEdit::kTemplate)
      .set(QorUiDlgNotesRefEdit::kDescriptionBox, "Survey")
      .click(QorUiDlgNotesRefEdit::kBrowse)
      .file("/site/survey.pdf")
      .click(IDCANCEL);
  ASSERT_EQ(edit.DoModal(), IDCANCEL);
  EXPECT_EQ(edit.description, "Site plan");
  EXPECT_EQ(edit.fileName, "/site/plan.pdf");
  KyWinScript()
      .dialog(QorUiDlgNotesRefEdit::kTemplate)
      .set(QorUiDlgNotesRefEdit::kDescriptionBox, "Survey")
      .click(QorUiDlgNotesRefEdit::kBrowse)
      .file("/site/survey.pdf")
      .click(IDOK);
  ASSERT_EQ(edit.DoModal(), IDOK);
  EXPECT_EQ(edit.description, "Survey");
  EXPECT_EQ(edit.fileName, "/site/survey.pdf");
  KyWinDriver::instance().reset();
}

} // namespace
