// QorUiDlgWorksheetTest.cpp - the worksheet bound to objects driven as the
// user drives it: objects that open are loaded and, after OK, applied inside
// one transaction; erased ones are skipped; Cancel and read-only change
// nothing, even where loading opened the objects for write; the drawing
// keeps what was applied through saving and reopening; the worksheet bound
// to an automation object loads from it once and applies only after OK.
#include <gtest/gtest.h>

#include <filesystem>

#include "KyComBase.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyWinDialog.h"
#include "KyWinDriver.h"
#include "KyWinShell.h"
#include "QorEditBoxNames.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorRegDefs.h"
#include "QorSpaces.h"
#include "QorUiDlgWorksheet.h"

namespace {

// Ids of the dialog template and of its edit box; AppResourceInstance below makes the
// QorPanelsTest module the place the template is looked up in.
constexpr UINT kColourWorksheet = 303;
constexpr int kColourWorksheetBox = 3201;

/// A worksheet that gives every object it edits one colour.
class ColourWorksheet : public QorUiDlgWorksheetObject {
public:
  // Bound to ids: the objects are not open yet, and ids that cannot be opened may be among them.
  // The template can be swapped because both templates used here have box 3201.
  explicit ColourWorksheet(const std::vector<KyDbObjectId>& ids, UINT templateId = kColourWorksheet)
      : QorUiDlgWorksheetObject(qorPanelsApp(), templateId, nullptr, ids), colour("Colour")
  {
  }
  // Bound to one object the caller already holds open, in a drawing or not.
  explicit ColourWorksheet(KyDbObject* object)
      : QorUiDlgWorksheetObject(qorPanelsApp(), kColourWorksheet, nullptr, object), colour("Colour")
  {
  }
  HINSTANCE AppResourceInstance() const override { return kyWinResourceModule("QorPanelsTest"); }
  // The name goes into the key the worksheet's settings are kept under, so worksheets of either
  // template share one set of stored size and show state.
  void defaultSectionName(std::string& out) const override { out = "ColourWorksheet"; }
  void loadFromObject(KyDbObject* object) override
  {
    // Read before the write at the end of this method, or the field would show 250 instead of the
    // object's own colour. The first object fills the field; a later one with another index only
    // marks it as varying. Two lines of colour 1 leave it at 1, not varying.
    const int index = KyDbEntity::cast(object)->colorIndex();
    if (isFirstObjectLoad())
      colour.setColorIndex(index, false);
    else if (index != colour.colorIndex())
      colour.varies = true;
    // Loading may change the object too: Cancel must undo it all the same.
    if (object->isWriteEnabled())
      KyDbEntity::cast(object)->setColorIndex(250);
  }
  void applyToObject(KyDbObject* object) override
  {
    // Overwrites the 250 that loading may have left, so a colour found after OK can only have come
    // from here.
    KyDbEntity::cast(object)->setColorIndex(static_cast<std::uint16_t>(colour.colorIndex()));
  }
  void DoDataExchange(CDataExchange* dx) override
  {
    // One binding serves both directions: the framework runs it to fill the box from the field
    // and, under UpdateData(TRUE), to read the box back.
    qorDdxEditBox(dx, kColourWorksheetBox, colour);
  }
  void OnOK() override
  {
    // The box must be read into the field before the base class handles OK, as applying uses the
    // field. If the text is refused, the base is not called and the dialog stays open.
    if (UpdateData(TRUE))
      QorUiDlgWorksheetObject::OnOK();
  }
  BOOL OnInitDialog() override
  {
    // The base runs first, so the rectangle taken next is the one the worksheet really opens with.
    // It is taken before maximizing and therefore stays the normal size, which the stored width is
    // compared with later.
    const BOOL result = QorUiDlgWorksheetObject::OnInitDialog();
    GetWindowRect(&opened);
    minTrack = GetMinTrackSize();
    if (maximize)
      ShowWindow(SW_SHOWMAXIMIZED);
    return result;
  }
  QorEditBoxColor colour;
  RECT opened = {0, 0, 0, 0};
  SIZE minTrack = {0, 0};
  /// The user maximizes it as it opens.
  bool maximize = false;
};

// Gives each test three lines of colour 1 in the current space, the middle one erased but still
// listed in ids. A worksheet on ids thus gets three ids, of which two open.
class QorUiDlgWorksheetTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    for (int i = 0; i < 3; ++i) {
      auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, i, 0), KyGePoint3d(10, i, 0));
      KyDbObjectId id;
      ASSERT_EQ(qorAppendToCurrentSpace(std::move(line), id), Kymo::eOk);
      ids.push_back(id);
      // The guard lives for one pass of the loop, so no line is still held for write when a test's
      // worksheet wants to open it.
      KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
      ASSERT_TRUE(entity);
      entity->setColorIndex(1);
      if (i == 1) {
        ASSERT_EQ(entity->erase(), Kymo::eOk);
      }
    }
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  static int colourOf(const KyDbObjectId& id)
  {
    // The last argument lets an erased object open too, which is how the tests can still read
    // ids[1]. An object that does not open gives -1, which no colour expected here equals.
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead, true);
    return entity ? entity->colorIndex() : -1;
  }
  QorPanelsResourceDir mResources;
  std::vector<KyDbObjectId> ids;
};

TEST_F(QorUiDlgWorksheetTest, OkLoadsAndAppliesTheTwoObjectsThatOpen)
{
  ColourWorksheet sheet(ids);
  // The script is laid down before DoModal, since DoModal returns only once the dialog is closed
  // and the steps must be played while it runs.
  KyWinScript().dialog(kColourWorksheet).set(kColourWorksheetBox, "3").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.getLoadCount(), 2);
  EXPECT_EQ(sheet.getApplyCount(), 2);
  EXPECT_EQ(colourOf(ids[0]), 3);
  EXPECT_EQ(colourOf(ids[1]), 1) << "the erased object is left alone";
  EXPECT_EQ(colourOf(ids[2]), 3);
}

TEST_F(QorUiDlgWorksheetTest, CancelChangesNothingThoughLoadingDid)
{
  ColourWorksheet sheet(ids);
  // The 3 typed here never reaches the field, as Cancel does not pass through OnOK. Loading had
  // set the lines to 250, so finding 1 again shows that the change was rolled back.
  KyWinScript().dialog(kColourWorksheet).set(kColourWorksheetBox, "3").click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(sheet.getApplyCount(), 0);
  EXPECT_EQ(colourOf(ids[0]), 1);
  EXPECT_EQ(colourOf(ids[2]), 1);
}

TEST_F(QorUiDlgWorksheetTest, ReadOnlyOpensForReadAndAppliesNothing)
{
  ColourWorksheet sheet(ids);
  // Must be set before DoModal, which does the loading. Objects opened for read fail the
  // isWriteEnabled test in loadFromObject, so 250 is not written, and OK still closes with IDOK.
  sheet.setReadOnly(true);
  KyWinScript().dialog(kColourWorksheet).set(kColourWorksheetBox, "3").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.getLoadCount(), 2);
  EXPECT_EQ(sheet.getApplyCount(), 0);
  EXPECT_EQ(colourOf(ids[0]), 1);
  EXPECT_EQ(colourOf(ids[2]), 1);
}

TEST_F(QorUiDlgWorksheetTest, ObjectsOfTwoKindsShareNoClassAndTheTitleSaysSo)
{
  // The common class and title are worked out from the ids alone, without showing the dialog. Two
  // lines share a class; a line and a layer do not.
  const ColourWorksheet lines({ids[0], ids[2]});
  ASSERT_NE(lines.getCommonClass(), nullptr);
  const ColourWorksheet mixed({ids[0], mDocument->database()->layerZero()});
  EXPECT_EQ(mixed.getCommonClass(), nullptr);
  EXPECT_EQ(mixed.buildTitle(), "Edit objects of several kinds");
}

TEST_F(QorUiDlgWorksheetTest, AWorksheetIsNeverModeless)
{
  ColourWorksheet sheet(ids);
  EXPECT_FALSE(sheet.Create(kColourWorksheet));
  EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
}

TEST_F(QorUiDlgWorksheetTest, ItReopensAtTheSizeTheUserGaveIt)
{
  ColourWorksheet first(ids);
  // The grip moves from (5,5) to (45,25), so the window grows by 40 and 20. The size is kept even
  // though the dialog ends with Cancel.
  KyWinScript()
      .dialog(kColourWorksheet)
      .drag(NUUI_IDC_SIZE_GRIP, POINT{5, 5}, POINT{45, 25})
      .click(IDCANCEL);
  ASSERT_EQ(first.DoModal(), IDCANCEL);
  ColourWorksheet second(ids);
  KyWinScript().dialog(kColourWorksheet).click(IDCANCEL);
  ASSERT_EQ(second.DoModal(), IDCANCEL);
  const auto width = [](const RECT& r) { return r.right - r.left; };
  EXPECT_EQ(width(second.opened), width(first.opened) + 40);
  EXPECT_EQ(second.opened.bottom - second.opened.top, first.opened.bottom - first.opened.top + 20);
}

// Differs from the other template in having a help button and a maximize box.
constexpr UINT kHelpWorksheet = 304;

TEST_F(QorUiDlgWorksheetTest, HelpOpensTheTemplatesTopicAndF1TheFocusedControls)
{
  ColourWorksheet sheet(ids, kHelpWorksheet);
  qorPanelsApp()->setHelpFiles("panels.chm", "panels-context.chm");
  // The click on 57670 asks for topic 304, the template's own id. Setting the box leaves the focus
  // in it, so F1 then asks the context file for 3201, the box's id.
  KyWinScript()
      .dialog(kHelpWorksheet)
      .click(57670)
      .set(kColourWorksheetBox, "3")
      .key("F1")
      .click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  const std::vector<std::string> expected = {"panels.chm#304", "panels-context.chm#3201"};
  EXPECT_EQ(kyWinTakeHelpRequests(), expected);
  qorPanelsApp()->setHelpFiles("panels.chm", "");
  ColourWorksheet again(ids, kHelpWorksheet);
  // Takes the place of the template id as topic, so the request ends in 77 and not 304.
  again.setHelpContextId(77);
  KyWinScript().dialog(kHelpWorksheet).set(kColourWorksheetBox, "3").key("F1").click(IDCANCEL);
  ASSERT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(kyWinTakeHelpRequests(), std::vector<std::string>{"panels.chm#77"})
      << "without a context-help file F1 opens the worksheet's topic";
  // The help files belong to the application object, which outlives this test, so they are cleared
  // for the tests that follow.
  qorPanelsApp()->setHelpFiles("", "");
}

// A worksheet the user can maximize remembers being maximized, and the
// rectangle to come back to; one without the box keeps no show state.
TEST_F(QorUiDlgWorksheetTest, AMaximizedWorksheetOpensMaximizedAgain)
{
  for (const UINT templateId : {kHelpWorksheet, kColourWorksheet}) {
    SCOPED_TRACE(templateId);
    ColourWorksheet first(ids, templateId);
    first.maximize = true;
    KyWinScript().dialog(templateId).click(IDCANCEL);
    ASSERT_EQ(first.DoModal(), IDCANCEL);
    // The key is the application name joined to the section name from defaultSectionName; a change
    // to either must be made here too.
    const QorRegDefsUser settings(mDocument->database(), qorPanelsApp(), "Dialogs",
                                  std::string(qorPanelsApp()->appName()) + "-ColourWorksheet");
    if (templateId == kHelpWorksheet) {
      EXPECT_EQ(settings.getInt("ShowCmd", 0), SW_SHOWMAXIMIZED);
      // The stored width is the normal one, not the maximized one, so the window has a size to
      // return to.
      EXPECT_EQ(settings.getInt("Width", 0), first.opened.right - first.opened.left);
    }
    ColourWorksheet second(ids, templateId);
    KyWinScript().dialog(templateId).click(IDCANCEL);
    ASSERT_EQ(second.DoModal(), IDCANCEL);
    // The second worksheet leaves maximize false, so a maximized state can only come from the
    // settings.
    EXPECT_EQ(second.getShowCmd(), templateId == kHelpWorksheet ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    // Both passes use the same settings key; without this the maximized state of the first would
    // still be there in the second.
    settings.setInt("ShowCmd", 0);
  }
}

TEST_F(QorUiDlgWorksheetTest, TheTemplatesSizeIsTheSmallestUnlessToldOtherwise)
{
  ColourWorksheet kept(ids), system(ids);
  system.setKeepTemplateMinSize(false);
  // One script answers both dialogs, in the order the two DoModal calls open them.
  KyWinScript().dialog(kColourWorksheet).click(IDCANCEL).dialog(kColourWorksheet).click(IDCANCEL);
  ASSERT_EQ(kept.DoModal(), IDCANCEL);
  ASSERT_EQ(system.DoModal(), IDCANCEL);
  EXPECT_EQ(kept.minTrack.cx, kept.opened.right - kept.opened.left);
  EXPECT_EQ(system.minTrack.cx, GetSystemMetrics(SM_CXMINTRACK));
  EXPECT_EQ(system.minTrack.cy, GetSystemMetrics(SM_CYMINTRACK));
}

// On an object its caller holds open, the worksheet loads from it and
// applies to it without opening it again, in the drawing or not yet.
TEST_F(QorUiDlgWorksheetTest, OnAnObjectItsCallerHoldsOpen)
{
  for (const bool inTheDrawing : {true, false}) {
    SCOPED_TRACE(inTheDrawing);
    KyDbLine fresh(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
    fresh.setColorIndex(4);
    KyDbOpenGuard<KyDbEntity> held(ids[0], KyDbOpenMode::eForWrite);
    ASSERT_TRUE(held);
    // In the second pass the worksheet gets the line on the stack, which was never added to a
    // database and so counts as new.
    KyDbEntity* object = inTheDrawing ? held.get() : &fresh;
    ColourWorksheet sheet(object);
    EXPECT_TRUE(sheet.isSingleObject());
    EXPECT_EQ(sheet.isNewObject(), !inTheDrawing);
    EXPECT_EQ(sheet.getCommonClass(), KyDbLine::desc());
    KyWinScript().dialog(kColourWorksheet).set(kColourWorksheetBox, "5").click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.getLoadCount(), 1);
    EXPECT_EQ(sheet.getApplyCount(), 1);
    // Read through the pointer, as the object is still held open here. Loading may have set 250,
    // so 5 proves the apply came after it.
    EXPECT_EQ(object->colorIndex(), 5);
  }
}

// The parameter is the ending of the file name, and it also decides which format is written.
class QorUiDlgWorksheetRoundTrip : public QorUiDlgWorksheetTest,
                                   public ::testing::WithParamInterface<const char*> {};

TEST_P(QorUiDlgWorksheetRoundTrip, TheAppliedColourIsKept)
{
  ColourWorksheet sheet(ids);
  KyWinScript().dialog(kColourWorksheet).set(kColourWorksheetBox, "magenta").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  KyDbDatabase& db = *mDocument->database();
  // The process id keeps test runs going on at the same time from using one another's file.
  const std::string path =
      (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + GetParam())).string();
  // Taken before the drawing is read back, since the handle is saved with the object and finds it
  // again afterwards, when a new id has to be looked up.
  const KyDbHandle handle = ids[2].handle();
  ASSERT_EQ(std::string(GetParam()).ends_with(".dxf") ? db.dxfOut(path) : db.saveAs(path),
            Kymo::eOk);
  ASSERT_EQ(db.readDrawingFile(path), Kymo::eOk) << db.lastFileMessage();
  std::filesystem::remove(path);
  KyDbObjectId reread;
  ASSERT_EQ(db.getKyDbObjectId(reread, handle), Kymo::eOk);
  // Magenta is colour index 6.
  EXPECT_EQ(colourOf(reread), 6);
}

INSTANTIATE_TEST_SUITE_P(Formats, QorUiDlgWorksheetRoundTrip,
                         ::testing::Values("-sheet.qdf", "-sheet.dxf"), [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the parameter itself, with its dash and dot, cannot serve.
                           return std::string(info.param).ends_with(".dxf") ? "dxf" : "qdf";
                         });

} // namespace

namespace {

/// An automation object holding one colour, counting its references.
class ColourTarget : public IUnknown {
public:
  HRESULT QueryInterface(REFIID iid, void** object) override
  {
    if (iid != IID_IUnknown)
      return E_NOINTERFACE;
    *object = this;
    // COM hands out each interface pointer with a reference of its own, which the caller releases.
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references; }
  // Only counts and does not delete at zero, because the test keeps the target on its stack. The
  // count starts at 1 for the test itself.
  ULONG Release() override { return --references; }
  ULONG references = 1;
  int colour = 1;
};

/// A worksheet that gives its target one colour.
class TargetColourWorksheet : public QorUiDlgWorksheetInterface {
public:
  TargetColourWorksheet(IUnknown* target, int data)
      : QorUiDlgWorksheetInterface(qorPanelsApp(), kColourWorksheet, nullptr, target, data),
        colour("Colour")
  {
  }
  HINSTANCE AppResourceInstance() const override { return kyWinResourceModule("QorPanelsTest"); }
  void loadFromInterface(IUnknown* target, int data) override
  {
    loadedData = data;
    // The cast holds only because these tests pass a ColourTarget or null, and for null the
    // worksheet does not call this method.
    colour.setColorIndex(static_cast<ColourTarget*>(target)->colour, false);
  }
  void applyToInterface(IUnknown* target, int data) override
  {
    appliedData = data;
    static_cast<ColourTarget*>(target)->colour = colour.colorIndex();
  }
  void DoDataExchange(CDataExchange* dx) override
  {
    qorDdxEditBox(dx, kColourWorksheetBox, colour);
  }
  void OnOK() override
  {
    if (UpdateData(TRUE))
      QorUiDlgWorksheetInterface::OnOK();
  }
  QorEditBoxColor colour;
  // Both stay at -1 until the matching method is called, which tells "not called" from a call with
  // the data given.
  int loadedData = -1;
  int appliedData = -1;
};

struct InterfaceCase {
  const char* name;
  // The button clicked is also the result DoModal must return, even when applying is skipped.
  int button;
  bool skipApply;
  int colourAfter;
};
const InterfaceCase kInterfaceCases[] = {
    {"okApplies", IDOK, false, 5},
    {"cancelAppliesNothing", IDCANCEL, false, 2},
    {"okWithApplySkippedAppliesNothing", IDOK, true, 2},
};

class QorUiDlgWorksheetInterfaceCases : public QorUiDlgWorksheetTest,
                                        public ::testing::WithParamInterface<InterfaceCase> {};

TEST_P(QorUiDlgWorksheetInterfaceCases, LoadsOnceAndAppliesOnlyAfterOk)
{
  const InterfaceCase& c = GetParam();
  ColourTarget target;
  // Differs from the default 1 and from the 5 typed later, so the final colour shows whether
  // anything was applied.
  target.colour = 2;
  {
    // The inner scope destroys the worksheet before the last checks, so the count must drop from 2
    // to 1 by then.
    TargetColourWorksheet sheet(&target, 7);
    EXPECT_EQ(target.references, 2u) << "the worksheet holds the target";
    sheet.setSkipApply(c.skipApply);
    KyWinScript().dialog(kColourWorksheet).set(kColourWorksheetBox, "5").click(c.button);
    ASSERT_EQ(sheet.DoModal(), c.button);
    EXPECT_EQ(sheet.getLoadCount(), 1);
    EXPECT_EQ(sheet.loadedData, 7);
    const bool applied = c.button == IDOK && !c.skipApply;
    EXPECT_EQ(sheet.getApplyCount(), applied ? 1 : 0);
    EXPECT_EQ(sheet.appliedData, applied ? 7 : -1);
    IUnknown* held = sheet.getTarget();
    EXPECT_EQ(held, &target);
    // getTarget adds a reference for its caller. Without this Release the count would end at 2 and
    // the last check would fail.
    held->Release();
    EXPECT_EQ(sheet.buildTitle(), "Edit objects of several kinds");
  }
  EXPECT_EQ(target.colour, c.colourAfter);
  EXPECT_EQ(target.references, 1u) << "the worksheet let the target go";
}
INSTANTIATE_TEST_SUITE_P(Answers, QorUiDlgWorksheetInterfaceCases,
                         ::testing::ValuesIn(kInterfaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDlgWorksheetTest, AnInterfaceWorksheetWithoutTargetLoadsAndAppliesNothing)
{
  TargetColourWorksheet sheet(nullptr, 0);
  // OK must still close the dialog with IDOK when there is nothing to load from or apply to.
  KyWinScript().dialog(kColourWorksheet).set(kColourWorksheetBox, "5").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.getLoadCount(), 0);
  EXPECT_EQ(sheet.getApplyCount(), 0);
  EXPECT_EQ(sheet.getTarget(), nullptr);
}

} // namespace
