// QorUiPropertySheetTest.cpp - the object sheet and its shared pages driven
// as the user drives them: three mass elements on layers A, B and B show
// "*VARIES*" and keep their layers through OK unless one is chosen, a choice
// moves all three in one undo step and survives saving and reopening, Cancel
// leaves the saved drawing as it was; load and apply counts skip an object
// that does not open and pages never shown; a modeless sheet reopens at its
// place on its last page; the colour, description and style pages; the
// linetype page's preview, the notes text that varies or is too long, F1 on
// a page, and reference documents edited, refused, opened and closed; a
// page's controls following the sheet's first growth by their shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <strings.h>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyEdTestInput.h"
#include "KyUiHostWindows.h"
#include "KyWinDriver.h"
#include "KyWinPaint.h"
#include "KyWinShell.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorDbRefDoc.h"
#include "QorDictionaryUtils.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorRegDefs.h"
#include "QorSpaces.h"
#include "QorSymbolTables.h"
#include "QorUiDlgNotesRefEdit.h"
#include "QorUiPpColor.h"
#include "QorUiPpGeneral.h"
#include "QorUiPpGenericDefId.h"
#include "QorUiPpLayer.h"
#include "QorUiPpLtype.h"
#include "QorUiPpNotes.h"
#include "QorUiPsFloatingViewerBased.h"

namespace {

constexpr int kCaption = 23348; // "Properties"
// Scripts find the sheet's window by this text, so it must equal the string the caption resource
// gives. The style sheets add the style's name to it, so their scripts wait for "Properties -
// Brick" and the like instead.
constexpr const char* kTitle = "Properties";

/// The sheet of the demo: General, Layer, Colour, Linetype and Notes.
class ObjectSheet : public QorUiPsObject {
public:
  // The constructor makes the pages and hands them to the sheet. The raw pointers kept here serve
  // the tests alone and must not be deleted by them. Passing ids rather than an open object
  // matters: on ids, OK applies just the pages that were shown.
  explicit ObjectSheet(const KyDbObjectIdArray& ids)
      : QorUiPsObject(qorPanelsApp(), kCaption, nullptr, "KYMOPROPS", ids, 3)
  {
    // The order of these calls fixes the page indexes that the tests rely on: General is 0 and in
    // front on a first opening, Layer is 1 and Linetype is 3. A page inserted between them would
    // make SetActivePage(1) and SetActivePage(3) in the tests below show the wrong page.
    addObjectPage(general = new QorUiPpGeneralEnt);
    addObjectPage(layer = new QorUiPpLayer(1));
    addObjectPage(color = new QorUiPpColor(1));
    addObjectPage(linetype = new QorUiPpLtype(1));
    addObjectPage(notes = new QorUiPpNotesText);
    addCustomPages();
  }
  // Tests read these pages after DoModal has returned. Counts and flags such as getApplyCount()
  // still answer then because the sheet object is in scope, but the windows are gone, so whatever
  // is on screen has to be read from OnInitDialog or OnOK.
  QorUiPpGeneralEnt* general;
  QorUiPpLayer* layer;
  QorUiPpColor* color;
  QorUiPpLtype* linetype;
  QorUiPpNotesText* notes;
};

// Base of the sheet tests. A test queues the user's steps with KyWinScript first and then calls
// DoModal, which runs them while it blocks, and at the end it reads the objects back from the
// database. The layers and ids filled in SetUp are the shared starting point.
class QorUiPropertySheetTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    // The driver is a single instance that outlives a test, so it is reset before and after each
    // one. The handler turns whatever the driver complains of into a test failure; without it a
    // script step that did not work could pass unnoticed.
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    for (const char* name : {"A", "B", "C"})
      layers.push_back(addLayer(name));
    // The numbers are indexes into the layers made just above, so that loop has to run first. The
    // boxes land on A, B and B, while C stays empty: a box found on C can only have been moved
    // there by a sheet.
    for (int layer : {0, 1, 1})
      ids.push_back(addBox(layers[static_cast<std::size_t>(layer)]));
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  // The record moves into the table, so its id comes back through the second argument. The check
  // is an EXPECT because an ASSERT returns without a value, which a function returning an id
  // cannot do.
  static KyDbObjectId addLayer(const std::string& name)
  {
    KyDbOpenGuard<KyDbSymbolTable> table =
        qorOpenSymbolTable(KyDbLayerTableRecord::desc(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbLayerTableRecord>();
    record->setName(name);
    KyDbObjectId id;
    EXPECT_EQ(table->add(std::move(record), id), Kymo::eOk);
    return id;
  }
  static KyDbObjectId addBox(const KyDbObjectId& layer)
  {
    auto box = QorDbMassElem::create(kQorMassElemBox);
    box->setLayer(layer);
    box->setColorIndex(1);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToCurrentSpace(std::move(box), id), Kymo::eOk);
    return id;
  }
  // Gives a null id when the entity does not open, so a comparison fails with a readable
  // difference instead of a null pointer being used. The guard closes the entity on return, which
  // leaves it free for the next sheet to open for writing.
  static KyDbObjectId layerOf(const KyDbObjectId& id)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    return entity ? entity->layerId() : KyDbObjectId();
  }
  // The -1 for an entity that does not open equals none of the cell colours 1 to 255, so such a
  // failure cannot look like a chosen colour.
  static int colorOf(const KyDbObjectId& id)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    return entity ? entity->colorIndex() : -1;
  }
  static std::string descriptionOf(const KyDbObjectId& id)
  {
    KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForRead);
    return entity ? entity->description() : "?";
  }
  std::vector<KyDbObjectId> layersOfBoxes() const
  {
    std::vector<KyDbObjectId> found;
    for (const KyDbObjectId& id : ids)
      found.push_back(layerOf(id));
    return found;
  }
  // The process id keeps test runs side by side from writing over each other's files. For process
  // 1234 and "-plan.pdf" the name ends in "s145-sheet-1234-plan.pdf". Two calls with one suffix
  // give the same path, so a test that needs two files must pass two suffixes.
  std::string tempPath(const std::string& suffix) const
  {
    return (std::filesystem::temp_directory_path() /
            ("s145-sheet-" + std::to_string(::getpid()) + suffix))
        .string();
  }
  // Binary mode stops line ends from being translated, so the comparison is of the bytes as
  // written. A file that cannot be read gives an empty string, and two of those would be equal;
  // callers therefore assert that saving worked first.
  static std::string bytesOf(const std::string& path)
  {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  KyDbDatabase& db() const { return *mDocument->database(); }
  QorPanelsResourceDir mResources;
  std::vector<KyDbObjectId> layers; // A, B, C
  KyDbObjectIdArray ids;            // on A, B, B
};

// --- The pages follow the sheet -------------------------------------------------

TEST_F(QorUiPropertySheetTest, APagesControlsFollowTheSheetsFirstGrowthByTheirShares)
{
  // The General page's description stretches both ways with the page.
  struct Sheet : ObjectSheet {
    using ObjectSheet::ObjectSheet;
    RECT before{}, after{};
    // The base call comes first because it makes the pages whose control is measured. The control
    // is then measured, the sheet made 200 wider and 100 taller, and the control measured again,
    // all before the script's Cancel can close the window.
    BOOL OnInitDialog() override
    {
      const BOOL result = ObjectSheet::OnInitDialog();
      before = description();
      RECT r;
      GetWindowRect(&r);
      ::SetWindowPos(m_hWnd, nullptr, 0, 0, r.right - r.left + 200, r.bottom - r.top + 100,
                     SWP_NOMOVE | SWP_NOZORDER);
      after = description();
      return result;
    }
    // The rectangle is turned into the page's own coordinates, so moving the sheet or the page
    // does not count as growth of the control. When the control is not found the rectangle stays
    // empty, which the first assertion after DoModal catches.
    RECT description() const
    {
      RECT r{};
      if (CWnd* box = general->GetDlgItem(QorUiPpGeneralEnt::kDescription)) {
        box->GetWindowRect(&r);
        general->ScreenToClient(&r);
      }
      return r;
    }
  } sheet(ids);
  KyWinScript().window(kTitle).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  ASSERT_GT(sheet.before.right, sheet.before.left);
  // The top left corner stays put while the right and bottom edges take the whole growth, 200 and
  // 100. Any smaller share for this control would show as a smaller difference in the last two
  // checks.
  EXPECT_EQ(sheet.after.left, sheet.before.left);
  EXPECT_EQ(sheet.after.top, sheet.before.top);
  EXPECT_EQ(sheet.after.right - sheet.before.right, 200);
  EXPECT_EQ(sheet.after.bottom - sheet.before.bottom, 100);
}

// --- Layers over three objects ------------------------------------------------

TEST_F(QorUiPropertySheetTest, TheLayerPageShowsVariesAndOkWithoutAChoiceChangesNothing)
{
  ObjectSheet sheet(ids);
  // Showing the Layer page is what gives the test its point: a page that was not shown is not
  // applied on a sheet built on ids, and the layers would then be kept for the wrong reason.
  KyWinScript().window(kTitle).select(AFX_IDC_TAB_CONTROL, "Layer").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(sheet.layer->layerVaries());
  EXPECT_EQ(layersOfBoxes(), (std::vector<KyDbObjectId>{layers[0], layers[1], layers[1]}));
}

TEST_F(QorUiPropertySheetTest, TheVariesMarkerIsWhatTheLayerPageShows)
{
  // The text is read from the control while the window exists. SetActivePage(1) comes before the
  // read so that the Layer page has a window, and thus an m_hWnd to ask.
  struct Sheet : ObjectSheet {
    using ObjectSheet::ObjectSheet;
    std::string current;
    BOOL OnInitDialog() override
    {
      const BOOL result = ObjectSheet::OnInitDialog();
      SetActivePage(1);
      char text[64] = {};
      ::GetDlgItemText(layer->m_hWnd, QorUiPpLayer::kCurrentName, text, sizeof text);
      current = text;
      return result;
    }
  } sheet(ids);
  KyWinScript().window(kTitle).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(sheet.current, "*VARIES*");
}

TEST_F(QorUiPropertySheetTest, ChoosingALayerMovesAllThreeInOneUndoStep)
{
  KyDbUndoController& undo = *db().undoController();
  // The step count is taken before the group opens, so that the later comparison covers everything
  // the sheet wrote. Three boxes change layer, yet the count may grow by one only, and a single
  // undo has to bring back A, B, B.
  const std::size_t before = undo.undoSteps();
  undo.beginGroup(); // as the command that opens the sheet
  {
    ObjectSheet sheet(ids);
    KyWinScript()
        .window(kTitle)
        .select(AFX_IDC_TAB_CONTROL, "Layer")
        .select(QorUiPpLayer::kList, "C")
        .click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
  }
  undo.endGroup();
  // The round brackets matter: they build three copies of the id of layer C, one for each box.
  EXPECT_EQ(layersOfBoxes(), (std::vector<KyDbObjectId>(3, layers[2])));
  EXPECT_EQ(undo.undoSteps(), before + 1);
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(layersOfBoxes(), (std::vector<KyDbObjectId>{layers[0], layers[1], layers[1]}));
}

class QorUiPropertySheetRoundTrip : public QorUiPropertySheetTest,
                                    public ::testing::WithParamInterface<const char*> {};

TEST_P(QorUiPropertySheetRoundTrip, TheChosenLayerAndTheUnchangedOnesAreKept)
{
  {
    // The boxes are edited in two sheets. The first takes the box on A and leaves by OK without a
    // choice; the second takes both boxes on B and chooses C. After reopening the names must
    // therefore read A, C, C, which shows a kept layer and a changed one in the same file.
    ObjectSheet first({ids[0]});
    KyWinScript().window(kTitle).click(IDOK); // OK without a choice
    ASSERT_EQ(first.DoModal(), IDOK);
    ObjectSheet second({ids[1], ids[2]});
    KyWinScript()
        .window(kTitle)
        .select(AFX_IDC_TAB_CONTROL, "Layer")
        .select(QorUiPpLayer::kList, "C")
        .click(IDOK);
    ASSERT_EQ(second.DoModal(), IDOK);
  }
  // Handles are saved with a drawing while object ids belong to the objects in memory. They are
  // noted before the file is read back into the same database, and each box is then found again by
  // its handle.
  std::vector<KyDbHandle> handles;
  for (const KyDbObjectId& id : ids)
    handles.push_back(id.handle());
  const std::string path = tempPath(GetParam());
  // The suffix picks the writer: ".dxf" goes through dxfOut and anything else through saveAs. One
  // reader call then takes either format.
  ASSERT_EQ(std::string(GetParam()).ends_with(".dxf") ? db().dxfOut(path) : db().saveAs(path),
            Kymo::eOk);
  ASSERT_EQ(db().readDrawingFile(path), Kymo::eOk) << db().lastFileMessage();
  std::filesystem::remove(path);
  std::vector<std::string> names;
  for (const KyDbHandle& handle : handles) {
    KyDbObjectId id;
    ASSERT_EQ(db().getKyDbObjectId(id, handle), Kymo::eOk);
    std::string name;
    qorGetSymbolRecordName(layerOf(id), name);
    names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "C"}));
}

INSTANTIATE_TEST_SUITE_P(Formats, QorUiPropertySheetRoundTrip, ::testing::Values(".qdf", ".dxf"),
                         [](const auto& info) {
                           // Test names may hold letters, digits and underscores, so the parameter
                           // with its dot cannot serve as the name itself.
                           return std::string(info.param).ends_with(".dxf") ? "dxf" : "qdf";
                         });

TEST_F(QorUiPropertySheetTest, CancelLeavesTheSavedDrawingByteIdentical)
{
  // The comparison needs saveAs to write the same bytes twice for a drawing that did not change.
  // Both files come from the same database, one saved before the sheet opens and one after Cancel,
  // so any trace of the edits on the three pages shows as a difference.
  const std::string before = tempPath("-before.qdf"), after = tempPath("-after.qdf");
  ASSERT_EQ(db().saveAs(before), Kymo::eOk);
  {
    ObjectSheet sheet(ids);
    KyWinScript()
        .window(kTitle)
        .set(QorUiPpGeneralEnt::kDescription, "Changed")
        .select(AFX_IDC_TAB_CONTROL, "Layer")
        .select(QorUiPpLayer::kList, "C")
        .select(AFX_IDC_TAB_CONTROL, "Color")
        .click(QorUiPpColor::kByBlock)
        .click(IDCANCEL);
    ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  }
  ASSERT_EQ(db().saveAs(after), Kymo::eOk);
  EXPECT_EQ(bytesOf(before), bytesOf(after));
  std::filesystem::remove(before);
  std::filesystem::remove(after);
}

// --- Counting -------------------------------------------------------------------

TEST_F(QorUiPropertySheetTest, AnObjectThatDoesNotOpenIsNeitherLoadedNorApplied)
{
  {
    // The inner block closes the erased box before the sheet is built. The sheet is still given
    // all three ids and has to find out itself that the middle one does not open.
    KyDbOpenGuard<KyDbEntity> erased(ids[1], KyDbOpenMode::eForWrite);
    ASSERT_EQ(erased->erase(), Kymo::eOk);
  }
  struct Numbering : ObjectSheet {
    using ObjectSheet::ObjectSheet;
    std::vector<int> loaded, applied;
    // The index counts the objects that opened, not their places in the id list. With ids[1]
    // erased, the third box is reported as 1, so both lists read 0, 1 and not 0, 2.
    void afterLoad(KyDbObject*, int index) override { loaded.push_back(index); }
    void afterApply(KyDbObject*, int index) override { applied.push_back(index); }
  } sheet(ids);
  KyWinScript().window(kTitle).select(AFX_IDC_TAB_CONTROL, "Color").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // Loading and applying follow different rules. Every page is loaded with both open objects
  // whether it is shown or not, but on OK only General, which is in front, and Color, picked by
  // its tab, are applied, twice each; Layer and Notes stay at 0.
  for (const auto& page : sheet.pages())
    EXPECT_EQ(page->getLoadCount(), 2) << page->GetRuntimeClass()->m_lpszClassName;
  EXPECT_EQ(sheet.loaded, (std::vector<int>{0, 1}));
  EXPECT_EQ(sheet.applied, (std::vector<int>{0, 1}));
  EXPECT_EQ(sheet.general->getApplyCount(), 2) << "shown first";
  EXPECT_EQ(sheet.color->getApplyCount(), 2) << "shown by its tab";
  EXPECT_EQ(sheet.layer->getApplyCount(), 0) << "never shown";
  EXPECT_EQ(sheet.notes->getApplyCount(), 0) << "never shown";
}

TEST_F(QorUiPropertySheetTest, CommonClassesAndTheSheetsViewOfSeveralObjects)
{
  ObjectSheet sheet(ids);
  // The common class and the multiple-edit answer come from the ids given to the constructor, so
  // no window is needed here. Two or more ids make a multiple edit, one id does not, and a page
  // without a sheet answers as if there were several.
  EXPECT_EQ(sheet.commonClass(), QorDbMassElem::create(kQorMassElemBox)->isA());
  EXPECT_TRUE(sheet.general->isMultipleObjectEdit());
  ObjectSheet one({ids[0]});
  EXPECT_FALSE(one.general->isMultipleObjectEdit()) << "one id";
  QorUiPpGeneralEnt loose;
  EXPECT_TRUE(loose.isMultipleObjectEdit()) << "outside a sheet";
}

TEST_F(QorUiPropertySheetTest, PageHelpIdsAreFoundByClassNameInAnyCase)
{
  ObjectSheet sheet(ids);
  UINT help = 0;
  // The id is registered under the class name in lower case and read back in its usual spelling,
  // so the lookup has to ignore case. A page with no id registered answers with its template
  // number; an unknown, empty or null class name gives false.
  EXPECT_TRUE(sheet.setPageHelpId("qoruipplayer", 4711));
  EXPECT_TRUE(sheet.getPageHelpId("QorUiPpLayer", &help));
  EXPECT_EQ(help, 4711u);
  EXPECT_EQ(sheet.color->getHelpId(), QorUiPpColor::kTemplate);
  EXPECT_FALSE(sheet.setPageHelpId("QorUiPpNothing", 1));
  EXPECT_FALSE(sheet.setPageHelpId("", 1));
  EXPECT_FALSE(sheet.getPageHelpId(nullptr, &help));
}

// --- The bases on their own and on one open object ----------------------------------

TEST_F(QorUiPropertySheetTest, TheTextColoursLiveWhileAnyPageLives)
{
  // This first check needs a moment when no page lives anywhere in the process, so a page kept
  // beyond its own test would break it. The number of live pages then runs 0, 1, 2, 1, 0, and the
  // pointer may change only at the two ends.
  EXPECT_EQ(QorUiPp::getTextColors(), nullptr);
  auto first = std::make_unique<QorUiPpGeneralEnt>();
  QorUiTextColors* shared = QorUiPp::getTextColors();
  ASSERT_NE(shared, nullptr);
  auto second = std::make_unique<QorUiPpNotesText>();
  EXPECT_EQ(QorUiPp::getTextColors(), shared);
  first.reset();
  EXPECT_EQ(QorUiPp::getTextColors(), shared) << "one page still lives";
  second.reset();
  EXPECT_EQ(QorUiPp::getTextColors(), nullptr);
}

/// General and Layer pages over one open object.
struct OneObjectSheet : QorUiPsObject {
  // Takes an object the caller has already opened, or one that is not in a drawing yet. The caller
  // must keep it alive and open for as long as the sheet is used, and closes it itself.
  explicit OneObjectSheet(KyDbObject* object)
      : QorUiPsObject(qorPanelsApp(), kCaption, nullptr, "KYMOPROPS", object, 3)
  {
    addObjectPage(general = new QorUiPpGeneralEnt);
    addObjectPage(layer = new QorUiPpLayer(1));
    addCustomPages();
  }
  QorUiPpGeneralEnt* general;
  QorUiPpLayer* layer;
};

TEST_F(QorUiPropertySheetTest, OneOpenObjectIsASingleEditEvenWhenNew)
{
  auto fresh = QorDbMassElem::create(kQorMassElemBox);
  // A box fresh from create() is in no database, and that is what makes the edit a new one. The
  // same sheet over a box already in the drawing is not new, and neither is a sheet built on ids,
  // which can name stored objects alone.
  const OneObjectSheet unsaved(fresh.get());
  EXPECT_FALSE(unsaved.general->isMultipleObjectEdit());
  EXPECT_TRUE(unsaved.general->isNewObjectEdit());
  KyDbOpenGuard<KyDbEntity> box(ids[0], KyDbOpenMode::eForWrite);
  const OneObjectSheet saved(box.get());
  EXPECT_FALSE(saved.general->isMultipleObjectEdit());
  EXPECT_FALSE(saved.general->isNewObjectEdit());
  ObjectSheet listed({ids[0]});
  EXPECT_FALSE(listed.general->isNewObjectEdit()) << "built on ids";
}

TEST_F(QorUiPropertySheetTest, ASheetOnOneOpenObjectAppliesThePagesNeverShownToo)
{
  KyDbOpenGuard<KyDbEntity> box(ids[0], KyDbOpenMode::eForWrite);
  // On an open object the rule of the shown pages does not hold: Layer was never in front and
  // still has an apply count of 1. The layer must then be written back unchanged, which is read
  // through the guard that is still open.
  OneObjectSheet sheet(box.get());
  KyWinScript().window(kTitle).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.general->getApplyCount(), 1);
  EXPECT_EQ(sheet.layer->getApplyCount(), 1) << "never shown";
  EXPECT_EQ(box->layerId(), layers[0]);
}

TEST_F(QorUiPropertySheetTest, OkOnAReadOnlySheetChangesNothing)
{
  ObjectSheet sheet(ids);
  // Read-only is set before the sheet opens. The script may still pick layer C in the list, but on
  // OK the page is not applied at all, so the apply count stays 0 and not merely the layers
  // unchanged.
  sheet.setReadOnly(1);
  KyWinScript()
      .window(kTitle)
      .select(AFX_IDC_TAB_CONTROL, "Layer")
      .select(QorUiPpLayer::kList, "C")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.layer->getApplyCount(), 0);
  EXPECT_EQ(layersOfBoxes(), (std::vector<KyDbObjectId>{layers[0], layers[1], layers[1]}));
}

TEST_F(QorUiPropertySheetTest, AModalSheetReopensOnItsLastPage)
{
  struct Sheet : ObjectSheet {
    using ObjectSheet::ObjectSheet;
    // Holds the page in front as the sheet opens, noted before the script acts. It is compared
    // with the linetype page of the same sheet, since the pages of the earlier sheet are other
    // objects.
    CPropertyPage* front = nullptr;
    BOOL OnInitDialog() override
    {
      const BOOL result = ObjectSheet::OnInitDialog();
      front = GetActivePage();
      return result;
    }
  };
  {
    // The first sheet has a block of its own, so it is closed and destroyed before the second one
    // opens. The page to come back to can thus come from stored settings only.
    Sheet sheet(ids);
    KyWinScript().window(kTitle).select(AFX_IDC_TAB_CONTROL, "Linetype").click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
  }
  Sheet again(ids);
  KyWinScript().window(kTitle).click(IDCANCEL);
  ASSERT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(again.front, again.linetype);
}

struct CommonClassCase {
  const char* name;
  std::vector<int> objects; // 0 a box, 1 a line, -1 an id that does not open
  bool boxesInCommon;
  bool anyInCommon;
};
// An id that fails before the first box is skipped and the class is still found, but a failure
// after it leaves no common class. A box and a line are both entities, and yet the answer is null
// and not their shared base class, in either order.
const CommonClassCase kCommonClassCases[] = {
    {"twoBoxes", {0, 0}, true, true},
    {"aBoxThenALine", {0, 1}, false, false},
    {"aLineThenABox", {1, 0}, false, false},
    {"aFailureBeforeTheFirstBox", {-1, 0, 0}, true, true},
    {"aFailureAfterTheFirstBox", {0, -1, 0}, false, false},
};

class QorUiPsCommonClass : public QorUiPropertySheetTest,
                           public ::testing::WithParamInterface<CommonClassCase> {};

TEST_P(QorUiPsCommonClass, IsTheClassEveryEditedObjectShares)
{
  KyDbObjectId line;
  ASSERT_EQ(qorAppendToCurrentSpace(
                std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)), line),
            Kymo::eOk);
  KyDbObjectIdArray edited;
  // A repeated 0 puts the same box into the list again, which is enough here since only classes
  // are compared. Any number other than 0 and 1 becomes a null id, which does not open.
  for (int kind : GetParam().objects)
    edited.push_back(kind == 0 ? ids[0] : kind == 1 ? line : KyDbObjectId());
  const ObjectSheet sheet(edited);
  const KyRxClass* box = QorDbMassElem::create(kQorMassElemBox)->isA();
  // Both lines compare two truth values, so one test body checks the cases that expect a class and
  // those that expect none.
  EXPECT_EQ(sheet.commonClass() == box, GetParam().boxesInCommon);
  EXPECT_EQ(sheet.commonClass() != nullptr, GetParam().anyInCommon);
}

INSTANTIATE_TEST_SUITE_P(Objects, QorUiPsCommonClass, ::testing::ValuesIn(kCommonClassCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- A modeless sheet's place and page --------------------------------------------

TEST_F(QorUiPropertySheetTest, AModelessSheetReopensAtItsPlaceOnItsLastPage)
{
  RECT left{};
  {
    ObjectSheet sheet(ids);
    ASSERT_TRUE(sheet.Create());
    // The page and the place are both changed from what a fresh sheet would show, so that finding
    // them again proves that they were stored. The two zeros in the next call are no size:
    // SWP_NOSIZE makes them ignored.
    ASSERT_TRUE(sheet.SetActivePage(sheet.color));
    sheet.SetWindowPos(nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    sheet.GetWindowRect(&left);
    sheet.pressButton(PSBTN_OK);
    KyWinScript().wait(0);
    std::string out, error;
    // Create returns at once and no modal loop is running, so the driver's wait has to give the
    // close its turn. Checking the window right after pressButton would be too early.
    ASSERT_TRUE(KyWinDriver::instance().perform({"wait", "0"}, out, error)) << error;
    EXPECT_EQ(sheet.GetSafeHwnd(), nullptr) << "OK closes a modeless sheet";
  }
  ObjectSheet again(ids);
  ASSERT_TRUE(again.Create());
  RECT now;
  again.GetWindowRect(&now);
  EXPECT_EQ(now.left, left.left);
  EXPECT_EQ(now.top, left.top);
  EXPECT_EQ(again.GetActivePage(), again.color);
  again.DestroyWindow();
}

TEST_F(QorUiPropertySheetTest, AStoredPlaceThatDoesNotReadIsIgnored)
{
  RECT fresh{};
  {
    ObjectSheet sheet(ids);
    // Switched off before Create so that this sheet opens without regard to a stored page. The
    // rectangle taken next is the place a sheet gets when nothing usable is stored, and the later
    // sheet is measured against it.
    sheet.setRememberActivePage(0);
    ASSERT_TRUE(sheet.Create());
    sheet.GetWindowRect(&fresh);
    // Closed without saving its place.
    sheet.setRememberActivePage(0);
  }
  // The text goes into the very entry the sheet reads its place from: the application's section
  // named "QorUiPsObject", value "PropShtPos". It cannot be parsed as a place, so the sheet must
  // open where the first one did and not at a half-read position.
  const QorRegDefsUi settings(&db(), qorPanelsApp(), "QorUiPsObject");
  ASSERT_TRUE(settings.setString("PropShtPos", "not a place"));
  ObjectSheet sheet(ids);
  ASSERT_TRUE(sheet.Create());
  RECT now;
  sheet.GetWindowRect(&now);
  EXPECT_EQ(now.left, fresh.left);
  EXPECT_EQ(now.top, fresh.top);
  sheet.DestroyWindow();
}

struct CommonPlaceCase {
  const char* name;
  int shared; // "UseCommonPosForSimilarPropShts"
  bool inCommonSection;
};
const CommonPlaceCase kCommonPlaceCases[] = {
    {"sharedBySimilarSheets", 1, true},
    {"keptBySheetClass", 0, false},
};

class QorUiPsCommonPlace : public QorUiPropertySheetTest,
                           public ::testing::WithParamInterface<CommonPlaceCase> {};

TEST_P(QorUiPsCommonPlace, IsKeptWhereTheUsersChoiceSays)
{
  const CommonPlaceCase& c = GetParam();
  // The user's choice is written before the sheet exists, because it has to be there when the
  // sheet stores its place on closing.
  ASSERT_TRUE(
      QorRegDefsUiCommon(&db(), "Settings").setInt("UseCommonPosForSimilarPropShts", c.shared));
  {
    ObjectSheet sheet(ids);
    // The sheet offers to share its place, but that alone does not decide it: with the user's
    // setting at 0 the place still goes to the section of the sheet class.
    sheet.setUseCommonPosition(1);
    ASSERT_TRUE(sheet.Create());
    sheet.SetWindowPos(nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    sheet.pressButton(PSBTN_OK);
    std::string out, error;
    ASSERT_TRUE(KyWinDriver::instance().perform({"wait", "0"}, out, error)) << error;
  }
  // Both sections are read in both cases, and exactly one of them may hold a place. A sheet that
  // stored its place twice would fail the check that expects nothing. The kept rectangle must
  // start at 40, 30, where the sheet was moved.
  WINDOWPLACEMENT common{}, own{};
  EXPECT_EQ(QorRegDefsUiCommon(&db(), "ObjectProps").getWindowPlacement("PropShtPos", common),
            c.inCommonSection);
  EXPECT_EQ(
      QorRegDefsUi(&db(), qorPanelsApp(), "QorUiPsObject").getWindowPlacement("PropShtPos", own),
      !c.inCommonSection);
  const RECT& kept = c.inCommonSection ? common.rcNormalPosition : own.rcNormalPosition;
  EXPECT_EQ(kept.left, 40);
  EXPECT_EQ(kept.top, 30);
}

INSTANTIATE_TEST_SUITE_P(Choices, QorUiPsCommonPlace, ::testing::ValuesIn(kCommonPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPropertySheetTest, CancelOnAModelessSheetAppliesNothing)
{
  ObjectSheet sheet(ids);
  ASSERT_TRUE(sheet.Create());
  ASSERT_TRUE(sheet.SetActivePage(sheet.layer));
  // Three steps are queued: the choice of C, the click on Cancel and a wait. There is no modal
  // loop to run them, so the loop below calls actNext once for each of the three, and a step added
  // here needs one more round there.
  KyWinScript().select(QorUiPpLayer::kList, "C").click(IDCANCEL).wait(0);
  std::string out, error;
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(KyWinDriver::instance().actNext());
  EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
  EXPECT_EQ(layersOfBoxes(), (std::vector<KyDbObjectId>{layers[0], layers[1], layers[1]}));
}

// --- The colour page ----------------------------------------------------------------

/// Opens the colour page and reads its cells, then clicks the scripted cell.
struct ColorSheet : ObjectSheet {
  using ObjectSheet::ObjectSheet;
  // Brings the colour page to the front while the sheet opens, so the scripts need no step for its
  // tab. This also makes it a shown page, without which its choice would not be applied on OK.
  BOOL OnInitDialog() override
  {
    const BOOL result = ObjectSheet::OnInitDialog();
    SetActivePage(color);
    return result;
  }
};

struct CellCase {
  const char* name;
  int frame;
  int color;
};
// The first and last colour of each of the four frames. Even and odd colours alternate from 10 to
// 249, so 248 and 249 are the far ends of their frames; a cell size or offset that is slightly off
// shows most at such ends.
const CellCase kCellCases[] = {
    {"firstStandard", QorUiPpColor::kStandardColors, 1},
    {"lastStandard", QorUiPpColor::kStandardColors, 9},
    {"firstEven", QorUiPpColor::kEvenColors, 10},
    {"lastEven", QorUiPpColor::kEvenColors, 248},
    {"firstOdd", QorUiPpColor::kOddColors, 11},
    {"lastOdd", QorUiPpColor::kOddColors, 249},
    {"firstGrey", QorUiPpColor::kGreyColors, 250},
    {"lastGrey", QorUiPpColor::kGreyColors, 255},
};

class QorUiPpColorCells : public QorUiPropertySheetTest,
                          public ::testing::WithParamInterface<CellCase> {};

TEST_P(QorUiPpColorCells, AClickOnACellChoosesItsColourForEveryObject)
{
  const CellCase& c = GetParam();
  // The cells are known once the page is laid out: a first sheet measures them.
  POINT point{};
  {
    struct Measure : ColorSheet {
      using ColorSheet::ColorSheet;
      // These two are set after construction and before DoModal, because OnInitDialog reads them.
      int wanted = 0, frame = 0;
      POINT at{};
      BOOL OnInitDialog() override
      {
        const BOOL result = ColorSheet::OnInitDialog();
        // The cell comes in the page's coordinates, while the script's mouse step takes a point
        // within the frame control. The centre is therefore mapped from the page to the frame, and
        // using the middle leaves room for rounding at the cell's edges.
        RECT cell = color->cellRect(wanted);
        POINT centre = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
        ::MapWindowPoints(color->m_hWnd, ::GetDlgItem(color->m_hWnd, frame), &centre, 1);
        at = centre;
        return result;
      }
    } measure(ids);
    measure.wanted = c.color;
    measure.frame = c.frame;
    KyWinScript().window(kTitle).click(IDCANCEL);
    ASSERT_EQ(measure.DoModal(), IDCANCEL);
    point = measure.at;
  }
  ColorSheet sheet(ids);
  // A second sheet does the real click at the point measured in the first, which was closed by
  // Cancel so that it wrote nothing. This relies on both sheets laying out their pages alike.
  KyWinScript().window(kTitle).mouse(c.frame, point.x, point.y).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  for (const KyDbObjectId& id : ids)
    EXPECT_EQ(colorOf(id), c.color);
}

INSTANTIATE_TEST_SUITE_P(Cells, QorUiPpColorCells, ::testing::ValuesIn(kCellCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPropertySheetTest, ByBlockAndByLayerOnlyByTheirButtonsWhileAllowed)
{
  struct Case {
    int button, color;
  } cases[] = {{QorUiPpColor::kByLayer, QorUiPpColor::kByLayerColor},
               {QorUiPpColor::kByBlock, QorUiPpColor::kByBlockColor}};
  for (const Case& c : cases) {
    ColorSheet sheet(ids);
    KyWinScript().window(kTitle).click(c.button).click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(colorOf(ids[0]), c.color);
  }
  // The loop before left the boxes by block. They are set to 5 so that the last check can tell an
  // untouched box from one given either of the two special colours.
  for (const KyDbObjectId& id : ids) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    entity->setColorIndex(5);
  }
  ColorSheet sheet(ids);
  sheet.color->setAllowByBlockByLayer(false);
  KyWinDriver::instance().setStrict(false); // the disabled button refuses the click
  KyWinScript().window(kTitle).click(QorUiPpColor::kByLayer).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(colorOf(ids[0]), 5) << "nothing chosen, nothing written";
}

TEST_F(QorUiPropertySheetTest, ATypedColourIsWrittenAndOneOutOfRangeKeepsThePage)
{
  ColorSheet sheet(ids);
  // With by block and by layer not allowed, 256 is refused: the first OK brings a message, the
  // script answers it, and the page stays for another try. Then 42 is typed and the second OK
  // closes the sheet. If the first OK had closed it, the later steps would have no window.
  sheet.color->setAllowByBlockByLayer(false);
  KyWinScript()
      .window(kTitle)
      .set(QorUiPpColor::kColorBox, "256")
      .click(IDOK)
      .answer("ok")
      .set(QorUiPpColor::kColorBox, "42")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  for (const KyDbObjectId& id : ids)
    EXPECT_EQ(colorOf(id), 42);
}

// --- Descriptions and notes ------------------------------------------------------------

// --- Linetypes ---------------------------------------------------------------

class QorUiPpLtypeTest : public QorUiPropertySheetTest {
protected:
  void SetUp() override
  {
    QorUiPropertySheetTest::SetUp();
    KyDbOpenGuard<KyDbSymbolTable> table =
        qorOpenSymbolTable(KyDbLinetypeTableRecord::desc(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbLinetypeTableRecord>();
    record->setName("DASHED");
    record->setComments("Dashed __ __ __");
    // A positive number is a length drawn and a negative one a gap, so this pattern is 0.5 on and
    // 0.25 off. The preview test below computes its pixels from these two values, and both places
    // have to change together.
    record->setDashes({0.5, -0.25});
    ASSERT_EQ(table->add(std::move(record), dashed), Kymo::eOk);
  }
  static KyDbObjectId linetypeOf(const KyDbObjectId& id)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    return entity ? entity->linetypeId() : KyDbObjectId();
  }
  std::vector<KyDbObjectId> linetypesOfBoxes() const
  {
    std::vector<KyDbObjectId> found;
    for (const KyDbObjectId& id : ids)
      found.push_back(linetypeOf(id));
    return found;
  }
  // An ASSERT in a helper ends the helper and not the test that called it. The failure is still
  // recorded, but the test goes on with the linetype unchanged.
  void setLinetype(const KyDbObjectId& id, const KyDbObjectId& linetype)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(entity);
    entity->setLinetype(linetype, true);
  }
  KyDbObjectId dashed;
};

/// What the Linetype page shows as the user leaves it with OK.
struct WatchedLinetypeSheet : ObjectSheet {
  using ObjectSheet::ObjectSheet;
  std::string current, chosen;
  std::vector<std::string> rows;
  // The current name and the rows are read while the sheet opens, once page 3 is in front and has
  // a window. They thus show what the loaded objects gave, before any step of the script.
  BOOL OnInitDialog() override
  {
    const BOOL result = ObjectSheet::OnInitDialog();
    SetActivePage(3);
    char text[64] = {};
    ::GetDlgItemText(linetype->m_hWnd, QorUiPpLtype::kCurrentName, text, sizeof text);
    current = text;
    const HWND list = ::GetDlgItem(linetype->m_hWnd, QorUiPpLtype::kList);
    for (int row = 0; row < static_cast<int>(::SendMessage(list, LVM_GETITEMCOUNT, 0, 0)); ++row) {
      char name[64] = {};
      // LVM_GETITEMTEXT writes into a buffer that the caller supplies, so pszText and cchTextMax
      // have to be set for each row. Column 0 holds the linetype's name.
      LVITEM item{};
      item.iSubItem = 0;
      item.pszText = name;
      item.cchTextMax = sizeof name;
      ::SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(row),
                    reinterpret_cast<LPARAM>(&item));
      rows.push_back(name);
    }
    return result;
  }
};

TEST_F(QorUiPpLtypeTest, MixedLinetypesShowVariesAndOkWithoutAChoiceKeepsEach)
{
  setLinetype(ids[0], dashed);
  // The linetypes are noted and compared later instead of being spelled out. Only the first box
  // was given one here, and the test does not depend on what the other two got when they were
  // made.
  const std::vector<KyDbObjectId> before = linetypesOfBoxes();
  WatchedLinetypeSheet sheet(ids);
  KyWinScript().window(kTitle).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.current, "*VARIES*");
  EXPECT_TRUE(sheet.linetype->linetypeVaries());
  EXPECT_NE(std::ranges::find(sheet.rows, "DASHED"), sheet.rows.end());
  EXPECT_EQ(linetypesOfBoxes(), before);
}

TEST_F(QorUiPpLtypeTest, ALinetypeChosenFromTheListOrByBlockGoesToEveryObject)
{
  setLinetype(ids[0], dashed);
  const struct {
    const char* name;
    std::function<void(KyWinScript&)> choose;
    KyDbObjectId expected;
  } cases[] = {
      {"fromTheList", [](KyWinScript& s) { s.select(QorUiPpLtype::kList, "DASHED"); }, dashed},
      {"byBlock", [](KyWinScript& s) { s.click(QorUiPpLtype::kByBlock); }, db().byBlockLinetype()},
      {"byLayer", [](KyWinScript& s) { s.click(QorUiPpLtype::kByLayer); }, db().byLayerLinetype()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectSheet sheet(ids);
    KyWinScript script;
    script.window(kTitle).select(AFX_IDC_TAB_CONTROL, "Linetype");
    // The case adds its own step between the tab and OK. The steps run in the order they are
    // queued, so the choice has to go in before the click that closes the sheet.
    c.choose(script);
    script.click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(linetypesOfBoxes(), std::vector<KyDbObjectId>(3, c.expected));
    setLinetype(ids[0], dashed);
  }
}

TEST_F(QorUiPropertySheetTest, DifferentDescriptionsShowVariesAndTypingVariesWritesNothing)
{
  for (std::size_t i = 0; i < ids.size(); ++i) {
    KyDbOpenGuard<QorDbEntity> entity(ids[i], KyDbOpenMode::eForWrite);
    entity->setDescription(i == 0 ? "North" : "South");
  }
  // The empty entry stands for typing nothing, and the script then gets no set step at all. The
  // other types the marker without its stars and in small letters; it must still be taken as the
  // marker and not stored as a description.
  for (const char* typed : {"", "varies"}) {
    ObjectSheet sheet(ids);
    KyWinScript script;
    script.window(kTitle);
    if (*typed)
      script.set(QorUiPpGeneralEnt::kDescription, typed);
    script.click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(descriptionOf(ids[0]), "North") << typed;
    EXPECT_EQ(descriptionOf(ids[2]), "South") << typed;
  }
  // The same mixed descriptions now get a real text, which goes to all three boxes. It shows that
  // the two rounds before wrote nothing because of what was typed, not because the page could not
  // write.
  ObjectSheet sheet(ids);
  KyWinScript().window(kTitle).set(QorUiPpGeneralEnt::kDescription, "East").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  for (const KyDbObjectId& id : ids)
    EXPECT_EQ(descriptionOf(id), "East");
}

TEST_F(QorUiPropertySheetTest, NotesTypedOnTheNotesPageAreKeptWithEveryObject)
{
  ObjectSheet sheet(ids);
  KyWinScript()
      .window(kTitle)
      .select(AFX_IDC_TAB_CONTROL, "Notes")
      .set(QorUiPpNotesText::kNotes, "Check the footing")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  for (const KyDbObjectId& id : ids) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    std::string text;
    ASSERT_EQ(qorGetTextNote(object.get(), text), Kymo::eOk);
    EXPECT_EQ(text, "Check the footing");
  }
}

class QorUiPpNotesTextTest : public QorUiPropertySheetTest {
protected:
  static void setNote(const KyDbObjectId& id, const std::string& text)
  {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(qorSetTextNote(object.get(), text), Kymo::eOk);
  }
  static std::string noteOf(const KyDbObjectId& id)
  {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    std::string text;
    // A note that is missing or cannot be read comes back as "?", so it differs from an empty note
    // and from any text the tests set.
    return qorGetTextNote(object.get(), text) == Kymo::eOk ? text : "?";
  }
};

TEST_F(QorUiPpNotesTextTest, NotesThatDifferShowVariesAndOkKeepsEachObjectsOwn)
{
  const char* notes[] = {"North", "South", "North"};
  for (std::size_t i = 0; i < ids.size(); ++i)
    setNote(ids[i], notes[i]);
  ObjectSheet sheet(ids);
  KyWinScript().window(kTitle).select(AFX_IDC_TAB_CONTROL, "Notes").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // The page's own text is now the marker, and OK was pressed with the page shown. The marker must
  // not be written as a note, so each box is compared with the text it started with.
  EXPECT_EQ(sheet.notes->notes(), "*VARIES*");
  EXPECT_TRUE(sheet.notes->notesVary()) << "the third object, like the first, varies still";
  for (std::size_t i = 0; i < ids.size(); ++i)
    EXPECT_EQ(noteOf(ids[i]), notes[i]);
}

TEST_F(QorUiPpNotesTextTest, SelectAllLetsWhatIsTypedReplaceTheWholeNote)
{
  // The script uses type, which enters text at the selection, and not set, which fills the box.
  // Had the button selected nothing, "Seen" would have been added to the old note instead of
  // taking its place.
  setNote(ids[0], "Check the footing");
  ObjectSheet sheet({ids[0]});
  KyWinScript()
      .window(kTitle)
      .select(AFX_IDC_TAB_CONTROL, "Notes")
      .click(QorUiPpNotesText::kSelectAll)
      .type("Seen")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(noteOf(ids[0]), "Seen");
}

TEST_F(QorUiPpNotesTextTest, TypingPastTheLongestNoteIsSaidAndTheNoteKept)
{
  const std::string longest(30000, 'n'); // as much as the edit box takes
  setNote(ids[0], longest);
  ObjectSheet sheet({ids[0]});
  KyWinScript()
      .window(kTitle)
      .select(AFX_IDC_TAB_CONTROL, "Notes")
      .type("x")
      .answer("ok")
      .click(IDOK);
  // The text of message boxes is looked for in standard output. The capture ends right after
  // DoModal and before the first ASSERT, so a failing assertion cannot leave the output captured
  // for the tests that follow.
  testing::internal::CaptureStdout();
  const INT_PTR result = sheet.DoModal();
  const std::string said = testing::internal::GetCapturedStdout();
  ASSERT_EQ(result, IDOK);
  EXPECT_NE(said.find("The text has reached its longest length."), std::string::npos) << said;
  EXPECT_EQ(noteOf(ids[0]), longest);
}

// An object not yet in a drawing has nowhere to keep a note: the user hears so.
TEST_F(QorUiPpNotesTextTest, ANoteForAnObjectOutsideTheDrawingIsSaidNotToBeKept)
{
  const std::unique_ptr<QorDbMassElem> box = QorDbMassElem::create(kQorMassElemBox);
  struct Sheet : QorUiPsObject {
    explicit Sheet(KyDbObject* object)
        : QorUiPsObject(qorPanelsApp(), kCaption, nullptr, "NOTES", object, 3)
    {
      addObjectPage(new QorUiPpNotesText);
      addCustomPages();
    }
  } sheet(box.get());
  KyWinScript().window(kTitle).set(QorUiPpNotesText::kNotes, "Check the footing").click(IDOK);
  // The answer is queued after the click on OK because the message appears while OK applies the
  // page. The sheet still closes with IDOK: the user is told, but the note does not hold the sheet
  // open.
  KyWinScript().answer("ok");
  testing::internal::CaptureStdout();
  const INT_PTR result = sheet.DoModal();
  const std::string said = testing::internal::GetCapturedStdout();
  ASSERT_EQ(result, IDOK);
  EXPECT_NE(said.find("The note could not be kept with the object."), std::string::npos) << said;
  std::string text;
  EXPECT_NE(qorGetTextNote(box.get(), text), Kymo::eOk);
}

// --- What the page base does for a page ----------------------------------------------------

// A plug-in page redraws one of its controls at once and asks for the window
// its sheet was opened over; outside a window it has neither.
TEST_F(QorUiPropertySheetTest, APageRedrawsItsControlsAndKnowsTheWindowUnderItsSheet)
{
  CWnd* frame = kyedGetKymoFrame();
  ASSERT_NE(frame, nullptr);
  // What the page finds as the user presses OK, the sheet on the screen.
  struct Page : QorUiPpGeneralEnt {
    // Runs while the page has its window, which these calls need. It tries a control that exists,
    // an id that no control has, and the first control again once it is hidden; hiding does not
    // count as missing. The base is called last so that OK goes on as usual.
    void OnOK() override
    {
      redrawn = {redrawControl(kDescription), redrawControl(4242)};
      ::ShowWindow(::GetDlgItem(m_hWnd, kDescription), SW_HIDE);
      redrawn.push_back(redrawControl(kDescription));
      under = getSheetParent();
      QorUiPpGeneralEnt::OnOK();
    }
    std::vector<bool> redrawn;
    CWnd* under = nullptr;
  };
  struct Sheet : QorUiPsObject {
    Sheet(CWnd* parent, const KyDbObjectIdArray& ids)
        : QorUiPsObject(qorPanelsApp(), kCaption, parent, "KYMOPROPS", ids, 3)
    {
      addObjectPage(page = new Page);
      addCustomPages();
    }
    Page* page;
  } sheet(frame, ids);
  // Before DoModal the page exists without a window, so it can redraw nothing and has no window
  // under it to name. After DoModal the values noted in OnOK are compared instead.
  EXPECT_FALSE(sheet.page->redrawControl(QorUiPpGeneralEnt::kDescription));
  EXPECT_EQ(sheet.page->getSheetParent(), nullptr);
  KyWinScript().window(kTitle).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.page->redrawn, (std::vector<bool>{true, false, true})) << "shown, none, hidden";
  EXPECT_EQ(sheet.page->under, frame);
}

// --- Help on a page ------------------------------------------------------------------------

struct PageHelpCase {
  const char* name;
  const char* contextFile;
  UINT helpId;                       // 0 keeps the page's template as its topic
  std::vector<std::string> requests; // what F1 in the Notes page's text opens
};

class QorUiPpHelp : public QorUiPropertySheetTest,
                    public ::testing::WithParamInterface<PageHelpCase> {
protected:
  void SetUp() override
  {
    QorUiPropertySheetTest::SetUp();
    // Takes and drops whatever help requests were noted earlier, so the list compared at the end
    // holds this test's F1 alone.
    kyWinTakeHelpRequests();
  }
  void TearDown() override
  {
    // The help files are set on the application object, which the tests share, so they are emptied
    // again here.
    qorPanelsApp()->setHelpFiles("", "");
    QorUiPropertySheetTest::TearDown();
  }
};

TEST_P(QorUiPpHelp, F1OpensTheControlsTopicOrThePages)
{
  const PageHelpCase& c = GetParam();
  qorPanelsApp()->setHelpFiles("panels.chm", c.contextFile);
  ObjectSheet sheet(ids);
  if (c.helpId)
    sheet.notes->setHelpId(c.helpId);
  KyWinScript().window(kTitle).select(AFX_IDC_TAB_CONTROL, "Notes").key("F1").click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(kyWinTakeHelpRequests(), c.requests);
}

// A request reads as file, "#", topic. With a context file, F1 opens that file at the topic of the
// control. Without one, the main file opens at the page's own topic, which is its template number
// unless setHelpId gave another, as 4711 does in the last case.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiPpHelp,
    ::testing::Values(PageHelpCase{"ContextFileGivesTheControlsTopic",
                                   "panels-context.chm",
                                   0,
                                   {"panels-context.chm#22927"}},
                      PageHelpCase{
                          "WithoutContextFileThePagesTemplate", "", 0, {"panels.chm#23048"}},
                      PageHelpCase{"ASetHelpIdIsThePagesTopic", "", 4711, {"panels.chm#4711"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The linetype preview ------------------------------------------------------------------

struct StrokeCase {
  const char* name;
  std::vector<double> dashes;
  int width;
  // Each pair holds the first and the last pixel drawn, both included: {0, 39} fills a width of
  // 40, and a dot has two equal numbers.
  std::vector<QorUiPpLtype::Stroke> strokes;
};
// In the second case 0.5 draws pixels 0 to 14, the gap of 0.25 skips 7, the dot falls on 22 and
// the pattern starts again at 23, until the width of 50 cuts the last dash at 49. In the third,
// 0.1 gives 3 pixels and the tiny gap is raised to 2. Dots alone add no length, so the pattern
// could not move on, and one full line is drawn instead.
const StrokeCase kStrokeCases[] = {
    {"continuousIsOneLine", {}, 40, {{0, 39}}},
    {"lineGapDotRepeated", {0.5, -0.25, 0}, 50, {{0, 14}, {22, 22}, {23, 37}, {45, 45}, {46, 49}}},
    {"shortGapIsTwoPixels", {0.1, -0.01}, 12, {{0, 2}, {5, 7}, {10, 11}}},
    {"onlyDotsCantAdvance", {0, 0}, 10, {{0, 9}}},
};

class QorUiPpLtypeStrokes : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(QorUiPpLtypeStrokes, DashesAreDrawnToPixelLengths)
{
  const StrokeCase& c = GetParam();
  // The strokes are computed from the dashes and a width alone, so these tests need neither a
  // document nor a window.
  EXPECT_EQ(QorUiPpLtype::previewStrokes(c.dashes, c.width), c.strokes);
}

INSTANTIATE_TEST_SUITE_P(Patterns, QorUiPpLtypeStrokes, ::testing::ValuesIn(kStrokeCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The Linetype page alone, reading its preview's middle row as OK is pressed:
/// '#' white, '.' black, '?' any other colour, inside the frame's sunken edge.
struct PreviewSheet : QorUiPsObject {
  struct Page : QorUiPpLtype {
    Page() : QorUiPpLtype(1) {}
    void OnOK() override
    {
      // The preview is marked dirty and painted at once by the next two calls, so the pixels read
      // below show the linetype just chosen and not an older picture.
      const HWND preview = ::GetDlgItem(m_hWnd, kPreview);
      ::InvalidateRect(preview, nullptr, TRUE);
      ::UpdateWindow(preview);
      RECT area;
      ::GetClientRect(preview, &area);
      ::InflateRect(&area, -1, -1);
      HDC dc = ::GetDC(preview);
      const int y = (area.top + area.bottom) / 2;
      // The area was already shrunk by one pixel for the sunken edge, and two more are left out at
      // either end. The row thus has width - 4 characters, the first of them for pixel 2 of the
      // area.
      for (int x = area.left + 2; x < area.right - 2; ++x) {
        const COLORREF c = ::GetPixel(dc, x, y);
        row += c == RGB(255, 255, 255) ? '#' : c == RGB(0, 0, 0) ? '.' : '?';
      }
      ::ReleaseDC(preview, dc);
      // The width is that of the shrunken area, the same measure the loop used, so the test can
      // count its own pixels from the same left edge.
      width = area.right - area.left;
      QorUiPpLtype::OnOK();
    }
    std::string row;
    int width = 0;
  };
  explicit PreviewSheet(const KyDbObjectIdArray& ids)
      : QorUiPsObject(qorPanelsApp(), kCaption, nullptr, "KYMOPROPS", ids, 3)
  {
    addObjectPage(page = new Page);
    addCustomPages();
  }
  Page* page;
};

// DASHED is 0.5 on and 0.25 off: 15 white pixels and 7 black ones from the
// frame's left edge on; Continuous is one line across, by block nothing.
TEST_F(QorUiPpLtypeTest, ThePreviewDrawsTheChosenLinetypeWhiteOnBlack)
{
  const struct {
    const char* name;
    std::function<void(KyWinScript&)> choose;
    std::function<char(int)> at; // what the preview shows at a pixel from the area's left edge
  } cases[] = {
      {"dashed", [](KyWinScript& s) { s.select(QorUiPpLtype::kList, "DASHED"); },
       [](int x) { return x % 22 < 15 ? '#' : '.'; }},
      {"continuous", [](KyWinScript& s) { s.select(QorUiPpLtype::kList, "Continuous"); },
       [](int) { return '#'; }},
      {"byBlock", [](KyWinScript& s) { s.click(QorUiPpLtype::kByBlock); }, [](int) { return '.'; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PreviewSheet sheet({ids[0]});
    KyWinScript script;
    script.window(kTitle);
    c.choose(script);
    script.click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    // Makes sure that there is something to compare: with no width both strings would be empty and
    // equal. Over 40 pixels the pattern of 22 also comes round at least once, so its repeat is
    // tested too.
    ASSERT_GT(sheet.page->width, 40);
    // Counting starts at pixel 2, as the page does. The text for DASHED therefore begins with 13
    // white pixels, then 7 black ones, and from pixel 22 on with full dashes of 15.
    std::string expected;
    for (int x = 2; x < sheet.page->width - 2; ++x)
      expected += c.at(x);
    EXPECT_EQ(sheet.page->row, expected);
  }
}

// --- The style sheet ------------------------------------------------------------------------

class QorUiStyleSheetTest : public QorUiPropertySheetTest {
protected:
  void SetUp() override
  {
    QorUiPropertySheetTest::SetUp();
    QorDictMassElemStyle styles(&db());
    ASSERT_TRUE(styles.isValid());
    standard = qorStandardMassElemStyleId(&db());
    // The dictionary stores the new record under its key and hands back the id, which the tests
    // then use whatever the style is called later.
    ASSERT_EQ(styles.setAt("Brick", styles.createRecord(), &brick), Kymo::eOk);
  }
  static std::string nameOf(const KyDbObjectId& id)
  {
    KyDbOpenGuard<QorDbDictRecord> record(id, KyDbOpenMode::eForRead);
    return record ? qorRecordEntryName(*record.get()) : "?";
  }
  KyDbObjectId standard, brick;
};

struct StyleSheet : QorUiPsStyleBased {
  explicit StyleSheet(const KyDbObjectIdArray& ids)
      : QorUiPsStyleBased(qorPanelsApp(), kCaption, nullptr, "MASSSTYLE", ids, 0, 3)
  {
    addGeneralDictPage();
    addCustomPages();
  }
  std::vector<std::string> titles;
  // The base sets the title first, and the title is read back after it. The list therefore holds
  // the whole text of the window, once for every time the name was set.
  void setTitleName(const std::string& name) override
  {
    QorUiPsStyleBased::setTitleName(name);
    titles.push_back(GetTitle());
  }
};

TEST_F(QorUiStyleSheetTest, RenamingTheStyleChangesTheTitleAndTheDictionary)
{
  StyleSheet sheet({brick});
  KyWinScript()
      .window("Properties - Brick")
      .set(QorUiPpGeneralDictRec::kName, "Stone")
      .key("Tab")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // The title is set once on opening and once when Tab leaves the name box, and not again on OK.
  // The exact list would show a missing change as well as one too many.
  EXPECT_EQ(sheet.titles, (std::vector<std::string>{"Properties - Brick", "Properties - Stone"}));
  QorDictMassElemStyle styles(&db());
  ASSERT_TRUE(styles.isValid());
  KyDbObjectId found;
  EXPECT_EQ(styles.getAt("Stone", found), Kymo::eOk);
  // The new key has to lead to the same id: a rename moves the existing record. A fresh record
  // under the new name would leave objects that use this style pointing at the old one.
  EXPECT_EQ(found, brick);
  EXPECT_NE(styles.getAt("Brick", found), Kymo::eOk);
  EXPECT_EQ(nameOf(brick), "Stone");
  KyDbOpenGuard<QorDbDictRecord> record(brick, KyDbOpenMode::eForRead);
  EXPECT_EQ(record->recordName(), "Stone") << "the record's own name follows its key";
}

TEST_F(QorUiStyleSheetTest, TheStandardNameCanNeitherBeLeftNorTaken)
{
  const std::string standardName = nameOf(standard);
  struct Case {
    KyDbObjectId* style;
    const char* typed;
  } cases[] = {{&standard, "Other"}, {&brick, standardName.c_str()}};
  for (const Case& c : cases) {
    const std::string before = nameOf(*c.style);
    StyleSheet sheet({*c.style});
    KyWinDriver::instance().setStrict(false); // the standard style's name box takes no typing
    KyWinScript()
        .window("Properties - " + before)
        .set(QorUiPpGeneralDictRec::kName, c.typed)
        .key("Tab")
        .click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(nameOf(*c.style), before) << c.typed;
    EXPECT_EQ(sheet.titles.back(), "Properties - " + before) << c.typed;
  }
}

TEST_F(QorUiStyleSheetTest, TheGeneralPageOnceAndApplyToStyleOnlyOnOneStyle)
{
  StyleSheet sheet({brick});
  // The answer is queued before the call, because the message blocks until it is answered. The
  // sheet must then still hold the one General page that its constructor added.
  KyWinScript().answer("ok"); // the error shown for the second General page
  sheet.addGeneralDictPage();
  EXPECT_EQ(sheet.pages().size(), 1u);
  // With two styles it is not clear which one is meant, so both calls refuse with eInvalidInput
  // before any style is opened.
  StyleSheet two({brick, standard});
  EXPECT_EQ(two.applyToStyle(), Kymo::eInvalidInput);
  KyDbObject* style = nullptr;
  EXPECT_EQ(two.getStyleObject(style, KyDbOpenMode::eForRead), Kymo::eInvalidInput);
  StyleSheet notAStyle({ids[0]});
  // This call gets as far as opening the object, a box and no style, so it runs inside a
  // transaction. Aborting it ends the access with nothing to keep.
  db().transactionManager()->startTransaction();
  EXPECT_EQ(notAStyle.getStyleObject(style, KyDbOpenMode::eForRead), Kymo::eNotThatKindOfClass);
  db().transactionManager()->abortTransaction();
}

} // namespace

namespace {

/// A Notes page that says when its settings are read and kept.
struct RecordingNotesPage : QorUiPpNotesText {
  // Points to the log of the sheet, so that entries from both pages and from the sheet itself fall
  // into one list and their order can be checked. It has to be set before the page is used, as
  // persistSettings follows it without a check.
  std::vector<std::string>* log = nullptr;
  void persistSettings(bool load, int reason) override
  {
    log->push_back(std::string(load ? "load " : "save ") + std::to_string(reason));
  }
};

struct RecordingSheet : QorUiPsObject {
  explicit RecordingSheet(const KyDbObjectIdArray& ids)
      : QorUiPsObject(qorPanelsApp(), kCaption, nullptr, "NOTES", ids, 3)
  {
    for (int i = 0; i < 2; ++i) {
      auto* page = new RecordingNotesPage;
      page->log = &log;
      addObjectPage(page);
    }
    addCustomPages();
  }
  std::vector<std::string> log;
  void loadOrSavePosition(bool load, int reason) override
  {
    // The entry is made before the base call. Whatever the base does in turn, such as asking the
    // pages, is then logged after the line of the sheet that caused it.
    log.push_back(std::string(load ? "sheet load " : "sheet save ") + std::to_string(reason));
    QorUiPsObject::loadOrSavePosition(load, reason);
  }
};

struct SettingsCase {
  const char* name;
  // The button decides the number that goes with saving, 1 for OK and 2 for Cancel, while loading
  // has 0. With two pages shown, each of them saves the sheet and both pages, which makes twice
  // three entries after the three for loading.
  int button;
  std::vector<std::string> expected;
};
// Every page with a window saves the sheet's settings and those of every shown page.
const SettingsCase kSettingsCases[] = {
    {"okWithTwoShownPages",
     IDOK,
     {"sheet load 0", "load 0", "load 0", "sheet save 1", "save 1", "save 1", "sheet save 1",
      "save 1", "save 1"}},
    {"cancelWithTwoShownPages",
     IDCANCEL,
     {"sheet load 0", "load 0", "load 0", "sheet save 2", "save 2", "save 2", "sheet save 2",
      "save 2", "save 2"}},
};

class QorUiPpSettings : public QorUiPropertySheetTest,
                        public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(QorUiPpSettings, AreReadBeforeThePageFillsAndKeptOncePerShownPage)
{
  const SettingsCase& c = GetParam();
  RecordingSheet sheet(ids);
  // Both pages are of the same kind and share a title, so the second tab is chosen by its index.
  // Choosing it gives the second page a window, and the expected lists count on both having one.
  KyWinScript().window(kTitle).select(AFX_IDC_TAB_CONTROL, "#1").click(c.button);
  ASSERT_EQ(sheet.DoModal(), c.button);
  EXPECT_EQ(sheet.log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Closing, QorUiPpSettings, ::testing::ValuesIn(kSettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

/// A definition page of mass-element styles: each object's style is loaded
/// into it and the chosen one applied.
struct StylePage : QorUiPpGenericDefId {
  explicit StylePage(QorStrObjIdList* styles) : QorUiPpGenericDefId(styles, 0, false) {}
  void loadFromObject(KyDbObject* object) override
  {
    if (auto* element = QorDbMassElem::cast(object))
      loadDefinitionId(element->styleId());
  }
  // When the list stands on the marker for varying styles, there is no definition behind it and
  // the id stays null. The check for null is what lets OK leave each object its own style. Objects
  // that are no mass elements are passed over.
  void applyToObject(KyDbObject* object) override
  {
    KyDbObjectId id;
    getDefinitionId(id);
    if (auto* element = QorDbMassElem::cast(object); element && !id.isNull())
      element->setStyleId(id);
  }
  std::vector<std::string> shown;
  BOOL OnInitDialog() override
  {
    const BOOL result = QorUiPpGenericDefId::OnInitDialog();
    shown = rowNames();
    // The list's header comes without an id: one to address the headings by.
    if (CWnd* list = GetDlgItem(kList))
      ::SetWindowLongPtr(
          reinterpret_cast<HWND>(::SendMessage(list->GetSafeHwnd(), LVM_GETHEADER, 0, 0)), GWLP_ID,
          kHeadings);
    return result;
  }
  static constexpr int kHeadings = 4711;
  /// "name | description" of each row as the user left them.
  std::vector<std::string> rowsAtOk;
  // The rows are read before the base call, while the list and its order are as the user left
  // them. A list that is not found gives no rows, which the comparison then reports.
  void OnOK() override
  {
    rowsAtOk.clear();
    auto* list = static_cast<CListCtrl*>(GetDlgItem(kList));
    for (int row = 0; list && row < list->GetItemCount(); ++row)
      rowsAtOk.push_back(std::string(list->GetItemText(row, 0).str()) + " | " +
                         list->GetItemText(row, 1).str());
    QorUiPpGenericDefId::OnOK();
  }
};

class QorUiPpGenericDefIdTest : public QorUiStyleSheetTest {
protected:
  void SetUp() override
  {
    QorUiStyleSheetTest::SetUp();
    QorDictMassElemStyle dictionary(&db());
    ASSERT_TRUE(dictionary.isValid());
    ASSERT_EQ(dictionary.setAt("Adobe", dictionary.createRecord(), &adobe), Kymo::eOk);
    // The names go in unsorted, so a sorted list on the page shows that the page did the sorting.
    // The three boxes then get Brick, Adobe and Adobe, which makes the styles vary.
    styles.append("Brick", brick);
    styles.append(nameOf(standard).c_str(), standard);
    styles.append("Adobe", adobe);
    setStyle(ids[0], brick);
    setStyle(ids[1], adobe);
    setStyle(ids[2], adobe);
  }
  static void setStyle(const KyDbObjectId& id, const KyDbObjectId& style)
  {
    KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(element->setStyleId(style), Kymo::eOk);
  }
  static KyDbObjectId styleOf(const KyDbObjectId& id)
  {
    KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
    return element ? element->styleId() : KyDbObjectId();
  }
  KyDbObjectId adobe;
  QorStrObjIdList styles;
};

// Opened again over the same list of styles, the page lists "*VARIES*" once.
TEST_F(QorUiPpGenericDefIdTest, TwoStylesOfThreeObjectsShowVariesLastAndOkWritesNothing)
{
  const std::string standardName = nameOf(standard);
  std::vector<std::string> expected = {"Adobe", "Brick", standardName};
  // The standard style's name is taken from the drawing, so the expected order is sorted here,
  // without regard to case, instead of being written down. The marker is added after the sort,
  // since it belongs last whatever the names are.
  std::sort(expected.begin(), expected.end(),
            [](const auto& a, const auto& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
  expected.push_back("*VARIES*");
  for (const char* opened : {"first", "again"}) {
    SCOPED_TRACE(opened);
    QorUiPsFloatingViewerBased sheet(qorPanelsApp(), kCaption, nullptr, "STYLES", ids, 3);
    auto* page = new StylePage(&styles);
    sheet.addObjectPage(page);
    sheet.addCustomPages();
    KyWinScript().window(kTitle).click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(page->shown, expected);
    EXPECT_TRUE(page->hasVaryingValues(1));
    // The sheet's answer comes from its pages: one page with varying values is enough for 1.
    // Reading it after DoModal works because the sheet, and the page with it, is still in scope.
    EXPECT_EQ(sheet.anyPageHasVaryingValues(1), 1);
    EXPECT_EQ(styleOf(ids[0]), brick);
    EXPECT_EQ(styleOf(ids[1]), adobe);
  }
}

TEST_F(QorUiPpGenericDefIdTest, AChosenStyleGoesToEveryObject)
{
  QorUiPsFloatingViewerBased sheet(qorPanelsApp(), kCaption, nullptr, "STYLES", ids, 3);
  auto* page = new StylePage(&styles);
  sheet.addObjectPage(page);
  sheet.addCustomPages();
  KyWinScript().window(kTitle).select(QorUiPpGenericDefId::kList, "Brick").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  for (const KyDbObjectId& id : ids)
    EXPECT_EQ(styleOf(id), brick);
  // After a choice nothing varies any more, so the flag has to be cleared on the page itself and
  // not just in the objects.
  EXPECT_FALSE(page->hasVaryingValues(1));
}

TEST_F(QorUiPpGenericDefIdTest, HeadingsAndButtonsSortTheRowsAndTheSortIsKeptForNextTime)
{
  // Three descriptions whose order differs from that of the names. The line break in the one for
  // Brick has to appear as a single space in the list, so its row is expected to read "Fired
  // clay".
  for (const auto& [id, text] : {std::pair{adobe, "Sun-dried"}, std::pair{brick, "Fired\r\nclay"},
                                 std::pair{standard, "Plain"}}) {
    KyDbOpenGuard<QorDbDictRecord> record(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(record);
    record->setDescription(text);
  }
  const std::string standardRow = nameOf(standard) + " | Plain";
  std::vector<std::string> byName = {"Adobe | Sun-dried", "Brick | Fired clay", standardRow};
  std::sort(byName.begin(), byName.end(),
            [](const auto& a, const auto& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
  const std::vector<std::string> byNameDown(byName.rbegin(), byName.rend());
  const std::vector<std::string> byDescription = {"Brick | Fired clay", standardRow,
                                                  "Adobe | Sun-dried"};
  const std::vector<std::string> byDescriptionDown(byDescription.rbegin(), byDescription.rend());
  const POINT nameHeading{20, 5};
  const POINT descriptionHeading{200, 5};
  // The steps build on each other and cannot be reordered, as each opens a new sheet with the sort
  // the last one kept. From names upward, the name heading turns the order down; the description
  // heading starts upward; clicked again after reopening, it goes down. The two buttons sort
  // upward each time.
  const struct {
    const char* name;
    std::function<void(KyWinScript&)> act;
    std::vector<std::string> rows;
  } steps[] = {
      {"theNameHeadingOfTheNameSortTurnsIt",
       [&](KyWinScript& s) { s.mouse(StylePage::kHeadings, nameHeading.x, nameHeading.y); },
       byNameDown},
      {"theDescriptionHeadingSortsByDescriptionUpward",
       [&](KyWinScript& s) {
         s.mouse(StylePage::kHeadings, descriptionHeading.x, descriptionHeading.y);
       },
       byDescription},
      {"reopenedItClicksTheKeptSortDown",
       [&](KyWinScript& s) {
         s.mouse(StylePage::kHeadings, descriptionHeading.x, descriptionHeading.y);
       },
       byDescriptionDown},
      {"theDescriptionButtonSortsUpwardAgain",
       [&](KyWinScript& s) { s.click(QorUiPpGenericDefId::kSortByDescription); }, byDescription},
      {"theNameButtonToo", [&](KyWinScript& s) { s.click(QorUiPpGenericDefId::kSortByName); },
       byName},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    // A list of its own each time: the page adds its marker to the list.
    QorStrObjIdList definitions;
    definitions.append("Brick", brick);
    definitions.append(nameOf(standard).c_str(), standard);
    definitions.append("Adobe", adobe);
    QorUiPsFloatingViewerBased sheet(qorPanelsApp(), kCaption, nullptr, "STYLES", ids, 3);
    auto* page = new StylePage(&definitions);
    sheet.addObjectPage(page);
    sheet.addCustomPages();
    KyWinScript script;
    script.window(kTitle);
    step.act(script);
    script.click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    // The marker without a definition stays last whichever way the rows go.
    std::vector<std::string> rows = step.rows;
    // The boxes keep their different styles through all the steps, because OK with the marker
    // chosen writes nothing. The marker row is therefore present every time, with an empty
    // description.
    rows.push_back("*VARIES* | ");
    EXPECT_EQ(page->rowsAtOk, rows);
  }
}

} // namespace

namespace {

struct RefDocsSheet : QorUiPsObject {
  explicit RefDocsSheet(const KyDbObjectIdArray& ids)
      : QorUiPsObject(qorPanelsApp(), kCaption, nullptr, "NOTES", ids, 3)
  {
    addObjectPage(page = new QorUiPpNotesRef);
    addCustomPages();
  }
  /// On one object the caller holds open.
  explicit RefDocsSheet(KyDbObject* object)
      : QorUiPsObject(qorPanelsApp(), kCaption, nullptr, "NOTES", object, 3)
  {
    addObjectPage(page = new QorUiPpNotesRef);
    addCustomPages();
  }
  QorUiPpNotesRef* page;
};

/// The reference-documents sheet that, once open, queues the user's actions
/// with `row(i)`: a point on row i of the list.
struct DrivenRefDocsSheet : RefDocsSheet {
  using Script = std::function<void(const std::function<POINT(int)>& row)>;
  DrivenRefDocsSheet(const KyDbObjectIdArray& ids, Script script)
      : RefDocsSheet(ids), mScript(std::move(script))
  {
  }
  // The script is queued here and not before DoModal, because its mouse steps need points that are
  // known only once the list has been laid out.
  BOOL OnInitDialog() override
  {
    const BOOL result = RefDocsSheet::OnInitDialog();
    const HWND list = ::GetDlgItem(page->m_hWnd, QorUiPpNotesRef::kList);
    // The message reads its code from the left field and then writes the rectangle over it, so
    // LVIR_BOUNDS goes in first and asks for the whole row.
    RECT first = {LVIR_BOUNDS, 0, 0, 0};
    ::SendMessage(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    // The rows are measured before the header shows: they move down by its height.
    RECT header = {0, 0, 0, 0};
    ::GetClientRect(reinterpret_cast<HWND>(::SendMessage(list, LVM_GETHEADER, 0, 0)), &header);
    OffsetRect(&first, 0, header.bottom);
    const int height = first.bottom - first.top;
    paths = page->documentPaths();
    // The point lies 30 pixels in from the left and in the middle of the row. If the first row ran
    // from 20 to 36, row(0) would be at 28 and row(1) one height lower, at 44. The measures are
    // captured by value, so they do not depend on the list any more.
    mScript([first, height](int i) {
      return POINT{first.left + 30, (first.top + first.bottom) / 2 + i * height};
    });
    return result;
  }
  std::vector<std::string> paths; // what the page listed as it opened

private:
  Script mScript;
};

class QorUiPpNotesRefTest : public QorUiPropertySheetTest {
protected:
  // Reads what is stored with the first box, not what a page shows, so the caller must have closed
  // any write access to the box before. A box with no such dictionary gives an empty list, and a
  // document that does not open is left out.
  std::vector<std::string> keptPaths() const
  {
    std::vector<std::string> paths;
    KyDbOpenGuard<KyDbObject> object(ids[0], KyDbOpenMode::eForRead);
    KyDbDictionary* documents = qorOpenExtensionSubDictionaryForRead(object.get(), "QOR_REF_DOCS");
    if (!documents)
      return paths;
    for (const auto& [key, id] : documents->entries()) {
      KyDbOpenGuard<QorDbRefDoc> document(id, KyDbOpenMode::eForRead);
      if (document)
        paths.push_back(document->documentName() + " | " + document->description());
    }
    // The dictionary comes back as an open plain pointer without a guard, so it is closed by hand.
    // Left open, it could stand in the way of the next sheet that wants to write to it.
    documents->close();
    return paths;
  }
};

TEST_F(QorUiPpNotesRefTest, DocumentsAddedAndRemovedAreKeptOnlyAfterOk)
{
  const std::string plan = tempPath("-plan.pdf"), brief = tempPath("-brief.txt");
  for (const std::string& file : {plan, brief})
    std::ofstream(file) << "x";
  // Cancel goes first, while nothing is stored, so its expected count is 0. The same steps ending
  // in OK then give 2. The other way round the two kept documents would hide what Cancel did.
  for (int button : {IDCANCEL, IDOK}) {
    RefDocsSheet sheet({ids[0]});
    // The names are used up in order, one for each click on Add. The object is a named variable so
    // that it lives until DoModal has returned, and it is made anew for each round.
    const KyEdTestInput files({plan, brief}); // the file names asked for on the command line
    KyWinScript script;
    script.window(kTitle);
    for (int i = 0; i < 2; ++i)
      script.click(QorUiPpNotesRef::kAdd)
          .dialog(QorUiDlgNotesRefEdit::kTemplate)
          .set(QorUiDlgNotesRefEdit::kDescriptionBox, "kept")
          .click(IDOK);
    script.click(button);
    ASSERT_EQ(sheet.DoModal(), button);
    EXPECT_EQ(keptPaths().size(), button == IDOK ? 2u : 0u);
  }
  EXPECT_EQ(keptPaths(), (std::vector<std::string>{plan + " | kept", brief + " | kept"}));
  RefDocsSheet sheet({ids[0]});
  KyWinScript()
      .window(kTitle)
      .select(QorUiPpNotesRef::kList, "#0")
      .click(QorUiPpNotesRef::kRemove)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(keptPaths(), (std::vector<std::string>{brief + " | kept"}));
  std::filesystem::remove(plan);
  std::filesystem::remove(brief);
}

class QorUiPpNotesRefEditTest : public QorUiPpNotesRefTest {
protected:
  void SetUp() override
  {
    QorUiPpNotesRefTest::SetUp();
    plan = tempPath("-plan.pdf");
    brief = tempPath("-brief.txt");
    for (const std::string& file : {plan, brief})
      std::ofstream(file) << "x";
    // Drops shell requests noted before, so that the double-click test can compare the whole list.
    kyWinTakeShellRequests();
  }
  void TearDown() override
  {
    std::filesystem::remove(plan);
    std::filesystem::remove(brief);
    QorUiPpNotesRefTest::TearDown();
  }
  /// Keeps a document with the first box, as a drawing brings it.
  void keep(const std::string& path, const char* description)
  {
    KyDbOpenGuard<KyDbObject> object(ids[0], KyDbOpenMode::eForWrite);
    KyDbDictionary* documents =
        qorOpenOrCreateExtensionSubDictionary(object.get(), "QOR_REF_DOCS", true);
    ASSERT_NE(documents, nullptr);
    auto document = std::make_unique<QorDbRefDoc>();
    ASSERT_EQ(document->setDocumentName(path), Kymo::eOk);
    document->setDescription(description);
    KyDbObjectId id;
    // Two calls with this same key keep two documents side by side, as the tests with plan and
    // brief show. The key is thus a request for a new entry and not a fixed name that the second
    // call would replace.
    ASSERT_EQ(documents->setAt("*A", std::move(document), id), Kymo::eOk);
    documents->close();
  }
  std::string plan, brief;
};

// The Edit button and a right click on the list both edit the selected
// document; OK keeps the change, Cancel takes it back.
TEST_F(QorUiPpNotesRefEditTest, AnEditedDocumentIsKeptOnOkAndTakenBackOnCancel)
{
  keep(plan, "site plan");
  keep(brief, "brief");
  const struct {
    const char* name;
    std::function<void(KyWinScript&, const std::function<POINT(int)>&)> edit;
  } openers[] = {
      {"editButton",
       [](KyWinScript& s, const auto&) {
         s.select(QorUiPpNotesRef::kList, "#1").click(QorUiPpNotesRef::kEdit);
       }},
      {"rightClick",
       [](KyWinScript& s, const auto& row) {
         // The left click comes first to select the row, since the edit works on the selected
         // document. Both clicks use the same point.
         s.mouse(QorUiPpNotesRef::kList, row(1).x, row(1).y, "left")
             .mouse(QorUiPpNotesRef::kList, row(1).x, row(1).y, "right");
       }},
  };
  const std::string other = plan + ".old";
  for (const auto& opener : openers)
    for (int button : {IDCANCEL, IDOK}) {
      SCOPED_TRACE(std::string(opener.name) + (button == IDOK ? " ok" : " cancel"));
      // Read anew for each of the four rounds, because a round that ended in OK has changed the
      // second document. In a round ending in Cancel the same list must come back untouched.
      const std::vector<std::string> before = keptPaths();
      // The function runs inside DoModal, while the round's variables are still alive, so taking
      // them by reference holds. After the dialog's own OK the script returns to the sheet, whose
      // button then decides whether the edit is kept.
      DrivenRefDocsSheet sheet({ids[0]}, [&](const auto& row) {
        KyWinScript script;
        script.window(kTitle);
        opener.edit(script, row);
        script.dialog(QorUiDlgNotesRefEdit::kTemplate)
            .set(QorUiDlgNotesRefEdit::kFileBox, other)
            .set(QorUiDlgNotesRefEdit::kDescriptionBox, opener.name)
            .click(IDOK)
            .window(kTitle)
            .click(button);
      });
      ASSERT_EQ(sheet.DoModal(), button);
      std::vector<std::string> expected = before;
      // Just the second entry changes, to the new path with the opener's name as its description,
      // such as "rightClick". The first document must stay as it was.
      if (button == IDOK)
        expected[1] = other + " | " + opener.name;
      EXPECT_EQ(keptPaths(), expected);
    }
}

// Neither an added nor an edited document can go without a file name.
TEST_F(QorUiPpNotesRefEditTest, ADocumentWithoutAFileNameIsRefusedAndNothingChanges)
{
  keep(plan, "site plan");
  const struct {
    const char* name;
    int button;
    const char* said;
  } cases[] = {
      {"added", QorUiPpNotesRef::kAdd, "No file name was given."},
      {"edited", QorUiPpNotesRef::kEdit, "A reference needs a file name."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RefDocsSheet sheet({ids[0]});
    // Given in both cases, though only Add asks for a file. The script then empties the file box,
    // so the name reaches the dialog but not the sheet.
    const KyEdTestInput files({brief}); // the file name the Add button asks for
    KyWinScript()
        .window(kTitle)
        .click(c.button)
        .dialog(QorUiDlgNotesRefEdit::kTemplate)
        .set(QorUiDlgNotesRefEdit::kFileBox, "")
        .click(IDOK)
        .answer("ok")
        .window(kTitle)
        .click(IDOK);
    testing::internal::CaptureStdout();
    const INT_PTR result = sheet.DoModal();
    const std::string said = testing::internal::GetCapturedStdout();
    ASSERT_EQ(result, IDOK);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(keptPaths(), (std::vector<std::string>{plan + " | site plan"}));
  }
}

TEST_F(QorUiPpNotesRefEditTest, ADoubleClickOpensTheFileOfTheDocumentUnderIt)
{
  keep(plan, "site plan");
  keep(brief, "brief");
  DrivenRefDocsSheet sheet({ids[0]}, [](const auto& row) {
    // No program is registered for the type here: the shell says so.
    KyWinScript()
        .window(kTitle)
        .mouse(QorUiPpNotesRef::kList, row(1).x, row(1).y, "double")
        .answer("ok")
        .window(kTitle)
        .click(IDCANCEL);
  });
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(sheet.paths, (std::vector<std::string>{plan, brief}));
  // Exactly one request, for the document in the second row. The double click must act on the row
  // under the pointer and not on the first one.
  EXPECT_EQ(kyWinTakeShellRequests(), (std::vector<std::string>{"open " + brief}));
}

// Outside a transaction no one takes an edit back: the page keeps it from the
// document until OK.
TEST_F(QorUiPpNotesRefEditTest, OnAnOpenObjectAnEditReachesTheDocumentOnlyOnOk)
{
  keep(plan, "site plan");
  for (int button : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(button == IDOK ? "ok" : "cancel");
    {
      // The box stays open for writing while the sheet runs, which is what this way of building a
      // sheet asks for. The inner block closes it again before keptPaths opens it for reading.
      KyDbOpenGuard<KyDbObject> object(ids[0], KyDbOpenMode::eForWrite);
      ASSERT_TRUE(object);
      RefDocsSheet sheet(object.get());
      KyWinScript()
          .window(kTitle)
          .click(QorUiPpNotesRef::kEdit)
          .dialog(QorUiDlgNotesRefEdit::kTemplate)
          .set(QorUiDlgNotesRefEdit::kFileBox, brief)
          .set(QorUiDlgNotesRefEdit::kDescriptionBox, "edited")
          .click(IDOK)
          .window(kTitle)
          .click(button);
      ASSERT_EQ(sheet.DoModal(), button);
    }
    EXPECT_EQ(keptPaths(), (std::vector<std::string>{button == IDOK ? brief + " | edited"
                                                                    : plan + " | site plan"}));
  }
}

// A document added and then edited on the same sheet is kept as edited.
TEST_F(QorUiPpNotesRefEditTest, ADocumentAddedThenEditedIsKeptAsEdited)
{
  // The added document is not stored in the drawing yet when it is edited. The edit has to reach
  // the pending entry, so that OK keeps one document with the second path and text, and not the
  // added one or both.
  RefDocsSheet sheet({ids[0]});
  const KyEdTestInput files({plan}); // the file name asked for on the command line
  KyWinScript()
      .window(kTitle)
      .click(QorUiPpNotesRef::kAdd)
      .dialog(QorUiDlgNotesRefEdit::kTemplate)
      .set(QorUiDlgNotesRefEdit::kDescriptionBox, "added")
      .click(IDOK)
      .window(kTitle)
      .click(QorUiPpNotesRef::kEdit)
      .dialog(QorUiDlgNotesRefEdit::kTemplate)
      .set(QorUiDlgNotesRefEdit::kFileBox, brief)
      .set(QorUiDlgNotesRefEdit::kDescriptionBox, "edited")
      .click(IDOK)
      .window(kTitle)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(keptPaths(), (std::vector<std::string>{brief + " | edited"}));
}

// A path longer than a document takes is not taken: the list and, on OK, the
// document keep the old one, with the description typed.
TEST_F(QorUiPpNotesRefEditTest, APathTooLongForADocumentLeavesItsOldPath)
{
  keep(plan, "site plan");
  for (int button : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(button == IDOK ? "ok" : "cancel");
    RefDocsSheet sheet({ids[0]});
    KyWinScript()
        .window(kTitle)
        .click(QorUiPpNotesRef::kEdit)
        .dialog(QorUiDlgNotesRefEdit::kTemplate)
        .set(QorUiDlgNotesRefEdit::kFileBox, "/" + std::string(300, 'p') + ".pdf")
        .set(QorUiDlgNotesRefEdit::kDescriptionBox, "edited")
        .click(IDOK)
        .window(kTitle)
        .click(button);
    ASSERT_EQ(sheet.DoModal(), button);
    if (button == IDCANCEL) {
      EXPECT_EQ(sheet.page->documentPaths(), (std::vector<std::string>{plan})) << "as listed";
    }
    // Path and description are handled apart: the long path is dropped in both rounds, while the
    // typed description is kept on OK. Cancel leaves both as they were.
    EXPECT_EQ(keptPaths(),
              (std::vector<std::string>{plan + (button == IDOK ? " | edited" : " | site plan")}));
  }
}

// An object not yet in a drawing has nowhere to keep documents: each one
// added is said, with its path, and dropped.
TEST_F(QorUiPpNotesRefEditTest, ADocumentForAnObjectOutsideTheDrawingIsSaidNotToBeKept)
{
  const std::unique_ptr<QorDbMassElem> box = QorDbMassElem::create(kQorMassElemBox);
  RefDocsSheet sheet(box.get());
  const KyEdTestInput files({plan}); // the file name the Add button asks for
  KyWinScript()
      .window(kTitle)
      .click(QorUiPpNotesRef::kAdd)
      .dialog(QorUiDlgNotesRefEdit::kTemplate)
      .click(IDOK)
      .window(kTitle)
      .click(IDOK)
      .answer("ok");
  testing::internal::CaptureStdout();
  const INT_PTR result = sheet.DoModal();
  const std::string said = testing::internal::GetCapturedStdout();
  ASSERT_EQ(result, IDOK);
  EXPECT_NE(said.find("The document \"" + plan + "\" could not be kept with the object."),
            std::string::npos)
      << said;
  // Besides the message, nothing may be left behind: the box must not have gained a dictionary for
  // documents that it cannot keep.
  EXPECT_TRUE(qorGetExtensionSubDictionaryId(box.get(), "QOR_REF_DOCS", false).isNull());
}

// A sheet on an object the caller holds open opens the documents itself and
// closes them again, removed or not, whichever way it closes.
TEST_F(QorUiPpNotesRefEditTest, ASheetOnAnOpenObjectClosesTheDocumentsItOpened)
{
  keep(plan, "site plan");
  keep(brief, "brief");
  for (int button : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(button == IDOK ? "ok" : "cancel");
    {
      KyDbOpenGuard<KyDbObject> object(ids[0], KyDbOpenMode::eForWrite);
      ASSERT_TRUE(object);
      RefDocsSheet sheet(object.get());
      KyWinScript()
          .window(kTitle)
          .select(QorUiPpNotesRef::kList, "#0")
          .click(QorUiPpNotesRef::kRemove)
          .click(button);
      ASSERT_EQ(sheet.DoModal(), button);
    }
    const std::vector<std::string> kept = {plan + " | site plan", brief + " | brief"};
    // Since keptPaths leaves out a document that does not open, one that the sheet still held for
    // writing would show here as missing. On OK the removed first document is gone and the second
    // stays; on Cancel both are still there and can be read.
    EXPECT_EQ(keptPaths(), button == IDOK ? std::vector<std::string>{kept[1]} : kept);
  }
}

} // namespace
