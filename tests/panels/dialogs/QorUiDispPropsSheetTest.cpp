// QorUiDispPropsSheetTest.cpp - the entity- and hatch-component pages and
// the display-properties sheet over a mass element's display properties,
// driven as the user drives them: cells toggled and picked in the grid, a
// value typed in place, pages switched (each re-reads the components), the
// drawing saved in both formats and reopened, Cancel leaving the saved
// drawing byte-identical; what the grid tells its page when the selection
// moves; which pages which records get; the title and the kept placement;
// and the notes sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyUiPickDialogs.h"
#include "KyWinDriver.h"
#include "QorCoreServices.h"
#include "QorDbDispPropsMass.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepMassElem.h"
#include "QorDbMassElem.h"
#include "QorDbRefDoc.h"
#include "QorDispComp.h"
#include "QorDispRepMgr.h"
#include "QorDisplayCache.h"
#include "QorEditBox.h"
#include "QorGroupedListCtrl.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorRegDefs.h"
#include "QorRegistryInfo.h"
#include "QorSpaces.h"
#include "QorSymbolTables.h"
#include "QorUiCellCompound.h"
#include "QorUiCtrlNotification.h"
#include "QorUiDlgLayer.h"
#include "QorUiPpDispPropsComp.h"
#include "QorUiPpNotes.h"
#include "QorUiPsDispProps.h"
#include "QorUiPsNotes.h"

namespace {

// The tests queue clicks and keys in a KyWinScript before they call DoModal, because that call
// does not return until the sheet closes; the script plays meanwhile. Afterwards they look at the
// pages, which the sheet object still owns, and reopen the database record to see what was
// written. The fixture supplies the drawing, a spare layer and propsId, the record most sheets
// here are opened on. Subclasses defined among the tests hook into loading, opening or messages to
// catch what can be seen only while the sheet runs.
constexpr const char* kDispPropsCaption = "Display Properties";
constexpr const char* kSheetTitle =
    "Display Properties (Drawing Default) - Mass Element Model Display Representation";
constexpr const char* kEntTab = "Layer/Color/Linetype";
constexpr const char* kHatchTab = "Hatching";
const std::string kGridId = std::to_string(QorUiPpDispPropsGrid::kGrid);

// The grid's rows are 16 pixels under a 20-pixel header; a click on a row's
// name selects the row and gives the grid the focus.
KyWinScript& focusRow(KyWinScript& script, int row)
{
  // Aims at the middle of the row: row 0 covers y 20 to 35, so its click lands at 28, and row 1 is
  // clicked at 44.
  return script.mouse(QorUiPpDispPropsGrid::kGrid, 10, 28 + 16 * row);
}

/// Moves right from the name column to a list column and edits its cell.
KyWinScript& editColumn(KyWinScript& script, int listColumn)
{
  // The steps are counted from the name column, so the current cell has to be there first;
  // focusRow puts it there. Column 3 takes three Rights and then Space.
  for (int i = 0; i < listColumn; ++i)
    script.key("Right");
  return script.key("Space");
}

// List columns of the entity page with the by-material column, and of the hatch page.
constexpr int kVisibleColumn = 1;
// A material's record has no such column, so this number and the ones after it hold for the mass
// element's grid.
constexpr int kByMaterialColumn = 2;
constexpr int kLayerColumn = 3;
constexpr int kColorColumn = 4;
constexpr int kPlotStyleColumn = 8;
constexpr int kAngleColumn = 3;

// Gives the first page that is a Page or derives from it, or null if there is none. The sheet
// keeps ownership, so the pointer must not outlive it.
template <class Page> Page* pageOf(const QorUiPsObject& sheet)
{
  for (const auto& page : sheet.pages())
    if (auto* found = dynamic_cast<Page*>(page.get()))
      return found;
  return nullptr;
}

class QorUiDispPropsSheetTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    // Gives the layer dialog a layer that a test can pick by name.
    layerC = addLayer("C");
    // A mass element makes the drawing set up its representations.
    auto box = QorDbMassElem::create(kQorMassElemBox);
    KyDbObjectId element;
    ASSERT_EQ(qorAppendToCurrentSpace(std::move(box), element), Kymo::eOk);
    propsId = modelPropsId();
    ASSERT_FALSE(propsId.isNull());
    // New drawings keep the model's hatch off the list; these tests offer it.
    KyDbOpenGuard<QorDbDispPropsMassElem> props(propsId, KyDbOpenMode::eForWrite);
    // This guard is open for writing until SetUp returns, which closes the record before a test
    // opens it again.
    ASSERT_TRUE(props);
    props->hatchComponent()->setListed(true);
    // Nothing taken from the material: every cell can be edited.
    for (int i = 0; i < 3; ++i)
      props->componentAt(i)->setUseMaterialComponent(false);
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  KyDbDatabase& db() const { return *mDocument->database(); }
  static KyDbObjectId addLayer(const std::string& name)
  {
    KyDbOpenGuard<KyDbSymbolTable> table =
        qorOpenSymbolTable(KyDbLayerTableRecord::desc(), KyDbOpenMode::eForWrite);
    // The table takes the record over on add, so afterwards the layer is reached through its id
    // alone.
    auto record = std::make_unique<KyDbLayerTableRecord>();
    record->setName(name);
    KyDbObjectId id;
    EXPECT_EQ(table->add(std::move(record), id), Kymo::eOk);
    return id;
  }
  /// The default display properties of the mass elements' model representation.
  KyDbObjectId modelPropsId() const
  {
    // Looks for the representations registered for the mass element class. A null id comes back
    // when any step finds nothing, and SetUp stops the test on it.
    QorDispRepMgr* manager = QorCoreServices::existingInstance()->dispRepMgr(&db());
    QorRxClassToObjectIdArray table;
    KyDbObjectIdArray* reps = nullptr;
    if (!manager || manager->getDispRepsByObjectClass(table) != Kymo::eOk ||
        !table.find(QorDbMassElem::desc(), reps))
      return {};
    for (KyDbObjectId id : *reps) {
      KyDbOpenGuard<QorDbDispRep> rep(id, KyDbOpenMode::eForRead);
      // Comparing isA with desc accepts this exact class; a representation derived from it would
      // be passed over.
      if (rep && rep->isA() == QorDbDispRepMassElemModel::desc())
        return rep->dispPropsId();
    }
    return {};
  }
  /// A record of the test's own, outside every representation.
  KyDbObjectId addRecord(std::unique_ptr<QorDbDispProps> record) const
  {
    KyDbObjectId id;
    EXPECT_EQ(db().addObject(std::move(record), id), Kymo::eOk);
    return id;
  }
  /// Reads one component of the model record.
  template <typename Read> auto component(int index, Read read) const
  {
    // The component belongs to the record and the guard closes on return, so the callback should
    // hand back a plain value and not a pointer into the component.
    KyDbOpenGuard<QorDbDispPropsMassElem> props(propsId, KyDbOpenMode::eForRead);
    EXPECT_TRUE(props);
    return read(*props->componentAt(index));
  }
  template <typename Read> auto hatch(Read read) const
  {
    KyDbOpenGuard<QorDbDispPropsMassElem> props(propsId, KyDbOpenMode::eForRead);
    EXPECT_TRUE(props);
    return read(*props->hatchComponent());
  }
  // The angle is in radians while the grid takes degrees: 30 typed in the cell is read here as
  // about 0.5236.
  double hatchAngle() const
  {
    return hatch([](const QorDispCompHatch& h) { return h.angle(); });
  }
  std::string tempPath(const std::string& suffix) const
  {
    // The process id keeps test processes running at the same time from writing to each other's
    // files.
    return (std::filesystem::temp_directory_path() /
            ("e146-dispprops-" + std::to_string(::getpid()) + suffix))
        .string();
  }
  static std::string bytesOf(const std::string& path)
  {
    // Binary mode keeps line-end translation out of the byte comparison.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  QorPanelsResourceDir mResources;
  KyDbObjectId layerC;
  KyDbObjectId propsId;
};

// --- Which pages, which rows -------------------------------------------------------

struct PagesCase {
  const char* name;
  // A function and not a ready record, because the parameter has to be copyable and a unique_ptr
  // is not; addRecord then takes the new record over.
  std::function<std::unique_ptr<QorDbDispProps>()> make;
  bool entityPage, hatchPage;
};

class QorUiDispPropsPages : public QorUiDispPropsSheetTest,
                            public ::testing::WithParamInterface<PagesCase> {};

TEST_P(QorUiDispPropsPages, TheRecordsComponentsChooseThePages)
{
  const PagesCase& c = GetParam();
  QorUiPsDispProps sheet(nullptr, {addRecord(c.make())});
  EXPECT_EQ(pageOf<QorUiPpDispPropsEnt>(sheet) != nullptr, c.entityPage);
  EXPECT_EQ(pageOf<QorUiPpDispPropsHatch>(sheet) != nullptr, c.hatchPage);
  // Each expected page counts as one, so an entity page alone gives 1 + 0 = 1 and an unexpected
  // extra page would fail.
  EXPECT_EQ(sheet.pages().size(), std::size_t(c.entityPage) + std::size_t(c.hatchPage));
}

INSTANTIATE_TEST_SUITE_P(
    Records, QorUiDispPropsPages,
    ::testing::Values(
        PagesCase{"EntityAndHatchComponents",
                  [] { return std::make_unique<QorDbDispPropsMassElem>(); }, true, true},
        // A hatch component is an entity component too.
        PagesCase{"OnlyAHatchComponent",
                  [] {
                    return std::make_unique<QorDbDispPropsEnt>(
                        std::make_unique<QorDispCompHatch>());
                  },
                  true, true},
        PagesCase{"OnlyAnEntityComponent", [] { return std::make_unique<QorDbDispPropsEnt>(); },
                  true, false},
        PagesCase{"NoComponents", [] { return std::make_unique<QorDbDispProps>(); }, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDispPropsSheetTest, AnIdThatDoesNotOpenGivesNoPageAndTheResourceCaption)
{
  // A default-constructed id refers to no object, so there is nothing to describe in the title and
  // the caption stands alone.
  QorUiPsDispProps sheet(nullptr, {KyDbObjectId()});
  EXPECT_TRUE(sheet.pages().empty());
  EXPECT_TRUE(sheet.objectDescription().empty());
  // The script can be a temporary: its actions are queued by the end of this statement and play
  // once DoModal runs.
  KyWinScript().window(kDispPropsCaption).click(IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

/// The headings of a page's grid once the sheet is open.
struct HeadingsSheet : QorUiPsDispProps {
  using QorUiPsDispProps::QorUiPsDispProps;
  std::vector<std::string> headings;
  std::vector<std::string> rows;
  int listedRows = 0;
  BOOL OnInitDialog() override
  {
    // The base comes first, since it creates the window and the front page's grid that the lines
    // below read.
    const BOOL result = QorUiPsDispProps::OnInitDialog();
    // The cast is unchecked, so this sheet may be used only on records whose first page is a grid
    // page.
    auto& grid = static_cast<QorUiPpDispPropsGrid&>(*pages().front()).grid();
    for (int i = 0; i < grid.columnCount(); ++i) {
      char text[64] = {};
      LVCOLUMN column{};
      column.mask = LVCF_TEXT;
      column.pszText = text;
      column.cchTextMax = sizeof text;
      // The heading is copied into text, which is why its size is passed along; a longer heading
      // would be cut to fit the 64 bytes.
      grid.SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
      headings.push_back(text);
    }
    QorUiCellTable& table = static_cast<QorUiPpDispPropsGrid&>(*pages().front()).cellTable();
    for (int row = 0; row < table.rowCount(); ++row)
      rows.push_back(table.rowLabel(row));
    // Asked of the control itself, while rows comes from the cell table, so that a row shown by
    // one and missing in the other is noticed.
    listedRows = grid.GetItemCount();
    return result;
  }
};

TEST_F(QorUiDispPropsSheetTest, TheEntityPageListsEveryEntityComponentTheHatchIncluded)
{
  HeadingsSheet sheet(nullptr, {propsId});
  KyWinScript().window(kSheetTitle).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  std::vector<std::string> names;
  // These pointers lead into the open record and must not be used once the guard has closed; the
  // names are copies and can be.
  std::vector<QorDispComp*> components;
  {
    KyDbOpenGuard<QorDbDispProps> props(propsId, KyDbOpenMode::eForRead);
    props->getListedDispComponents(names, components);
  }
  EXPECT_EQ(sheet.rows, names);
  EXPECT_EQ(sheet.listedRows, int(names.size())) << "no row for a new component";
  EXPECT_EQ(sheet.headings,
            (std::vector<std::string>{"Component", "Visible", "By Material", "Layer", "Color",
                                      "Linetype", "Lineweight", "Lt Scale", "Plot Style"}));
}

TEST_F(QorUiDispPropsSheetTest, AMaterialsDisplayPropertiesHaveNoByMaterialColumn)
{
  HeadingsSheet sheet(nullptr, {addRecord(std::make_unique<QorDbDispPropsMaterial>())});
  KyWinScript().window(kDispPropsCaption).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(std::count(sheet.headings.begin(), sheet.headings.end(), "By Material"), 0);
  // The mass element's grid has nine headings; without By Material eight are left.
  EXPECT_EQ(sheet.headings.size(), 8u);
}

TEST_F(QorUiDispPropsSheetTest, ThePagesKnowTheirComponentsOnceTheRecordIsLoaded)
{
  struct Sheet : QorUiPsDispProps {
    using QorUiPsDispProps::QorUiPsDispProps;
    std::size_t known = 0;
    void afterLoad(KyDbObject*, int) override
    {
      // Counted inside the load hook, because a count taken after DoModal could not tell whether
      // the page had learnt its components only on opening.
      known = pageOf<QorUiPpDispPropsEnt>(*this)->components().size();
    }
  } sheet(nullptr, {propsId});
  KyWinScript().window(kSheetTitle).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(sheet.known, 3u) << "shape, bounding box and hatch, before any page opens";
}

TEST_F(QorUiDispPropsSheetTest, TheGridGrowsWithTheSheet)
{
  struct Sheet : QorUiPsDispProps {
    using QorUiPsDispProps::QorUiPsDispProps;
    SIZE before{}, after{};
    BOOL OnInitDialog() override
    {
      const BOOL result = QorUiPsDispProps::OnInitDialog();
      grow(20, 20); // the sheet laid out once, as it is when shown
      before = gridSize();
      grow(100, 60);
      after = gridSize();
      return result;
    }
    void grow(int dx, int dy)
    {
      // The window's current size is read on each call, so successive calls add up.
      RECT r;
      GetWindowRect(&r);
      ::SetWindowPos(m_hWnd, nullptr, 0, 0, r.right - r.left + dx, r.bottom - r.top + dy,
                     SWP_NOMOVE | SWP_NOZORDER);
    }
    SIZE gridSize()
    {
      RECT r{};
      pageOf<QorUiPpDispPropsEnt>(*this)->grid().GetWindowRect(&r);
      return {r.right - r.left, r.bottom - r.top};
    }
  } sheet(nullptr, {propsId});
  KyWinScript().window(kSheetTitle).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  // The first 20 by 20 is already contained in before, so the difference is the second growth
  // alone, and the grid has to receive the whole of it.
  EXPECT_EQ(sheet.after.cx - sheet.before.cx, 100);
  EXPECT_EQ(sheet.after.cy - sheet.before.cy, 60);
}

// --- Edits in the grid ---------------------------------------------------------------

TEST_F(QorUiDispPropsSheetTest, AToggledVisibilityAndAPickedColourAndLayerAreWrittenOnOk)
{
  // Remembered so that the test checks a change and does not depend on how the component starts
  // out.
  const bool wasVisible = component(0, [](const QorDispCompEnt& c) { return c.isVisible(); });
  QorUiPsDispProps sheet(nullptr, {propsId});
  KyWinScript script;
  script.window(kSheetTitle);
  editColumn(focusRow(script, 0), kVisibleColumn);
  // The previous edit left the current cell in the Visible column. A new click on the name brings
  // it back to where editColumn counts from.
  focusRow(script, 0);
  // The colour cell opens a dialog of its own, which is answered here; the script then has to name
  // the sheet again before it can act on it.
  editColumn(script, kColorColumn).set(KYUI_IDC_PICK_VALUE, "5").click(IDOK).window(kSheetTitle);
  // The layer is picked on the second row, which also shows that edits on two components are
  // written by the same OK.
  focusRow(script, 1);
  editColumn(script, kLayerColumn)
      .dialog(QorUiDlgLayer::kTemplate)
      .select(QorUiDlgLayer::kList, "C")
      .click(IDOK)
      .window(kSheetTitle)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(component(0, [](const QorDispCompEnt& c) { return c.isVisible(); }), !wasVisible);
  EXPECT_EQ(component(0, [](const QorDispCompEnt& c) { return int(c.colorIndex()); }), 5);
  EXPECT_EQ(component(1, [](const QorDispCompEnt& c) { return c.layerId(); }), layerC);
}

TEST_F(QorUiDispPropsSheetTest, AnAngleTypedOnTheHatchPageIsReadBackWhenThePageReturns)
{
  QorUiPsDispProps sheet(nullptr, {propsId});
  KyWinScript script;
  script.window(kSheetTitle).select(AFX_IDC_TAB_CONTROL, kHatchTab);
  focusRow(script, 0);
  // Going to the other tab and back makes the hatch page fill its rows anew. Without that, the
  // cell checked below might just hold what was typed.
  editColumn(script, kAngleColumn)
      .set(QorEditBox::kInPlaceId, "30")
      .key("Enter")
      .select(AFX_IDC_TAB_CONTROL, kEntTab)
      .select(AFX_IDC_TAB_CONTROL, kHatchTab)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  auto* hatchPage = pageOf<QorUiPpDispPropsHatch>(sheet);
  ASSERT_NE(hatchPage, nullptr);
  // Rows filled again from the component, which took the typed angle when the page was left.
  const auto* row = static_cast<QorUiCellPropsHatch*>(hatchPage->cellTable().cellAt(0, 1));
  EXPECT_NEAR(row->angle.angle(), 30.0 * M_PI / 180.0, 1e-9);
  EXPECT_NEAR(hatchAngle(), 30.0 * M_PI / 180.0, 1e-9);
}

TEST_F(QorUiDispPropsSheetTest, ByMaterialSetOnTheEntityPageDimsTheHatchPagesPattern)
{
  {
    // With the component's own flag off, one Space on its By Material cell turns it on. The inner
    // block closes the record before the sheet is opened on it.
    KyDbOpenGuard<QorDbDispPropsMassElem> props(propsId, KyDbOpenMode::eForWrite);
    props->hatchComponent()->setUseMaterial(true);
    props->hatchComponent()->setUseMaterialComponent(false);
  }
  // The row is searched for by class, so the test does not depend on where the hatch stands in the
  // list. If none is found, -1 stays and the assertion below stops the test.
  int hatchRow = -1;
  {
    KyDbOpenGuard<QorDbDispProps> props(propsId, KyDbOpenMode::eForRead);
    std::vector<std::string> names;
    std::vector<QorDispComp*> components;
    props->getListedDispComponents(names, components);
    for (std::size_t i = 0; i < components.size(); ++i)
      if (QorDispCompHatch::cast(components[i]))
        hatchRow = int(i);
  }
  ASSERT_GE(hatchRow, 0);
  QorUiPsDispProps sheet(nullptr, {propsId});
  KyWinScript script;
  script.window(kSheetTitle);
  focusRow(script, hatchRow);
  // The switch to the hatch page comes before Cancel: that page reads its pattern cell from the
  // component at that moment.
  editColumn(script, kByMaterialColumn).select(AFX_IDC_TAB_CONTROL, kHatchTab).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  // The pages and their cells can still be read after DoModal, since they live as long as the
  // sheet object.
  auto* hatchPage = pageOf<QorUiPpDispPropsHatch>(sheet);
  const auto* row = static_cast<QorUiCellPropsHatch*>(hatchPage->cellTable().cellAt(0, 1));
  EXPECT_TRUE(row->pattern.isDisabled()) << "the hatch page read what the entity page wrote";
  EXPECT_FALSE(hatch([](const QorDispCompHatch& h) { return h.useMaterialComponent(); }))
      << "Cancel took it back";
}

struct PlotStyleCase {
  const char* name;
  bool colourDependent;
  // A disabled cell leaves the type the component had, by block; the answered dialog changes it to
  // by layer. The two rows of the table therefore expect different values.
  int expectedType;
};

class QorUiDispPropsPlotStyle : public QorUiDispPropsSheetTest,
                                public ::testing::WithParamInterface<PlotStyleCase> {};

TEST_P(QorUiDispPropsPlotStyle, ThePlotStyleCellOpensItsDialogOnlyForNamedPlotStyles)
{
  const PlotStyleCase& c = GetParam();
  // The mode is set before the sheet is built, so the cell is filled under the right one.
  db().setPlotStyleMode(c.colourDependent);
  QorUiPsDispProps sheet(nullptr, {propsId});
  KyWinScript script;
  script.window(kSheetTitle);
  focusRow(script, 1);
  editColumn(script, kPlotStyleColumn);
  // A disabled cell opens nothing; the strict driver would fail on an unanswered dialog.
  if (!c.colourDependent)
    script.set(KYUI_IDC_PICK_VALUE, "ByLayer").click(IDOK).window(kSheetTitle);
  script.click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(component(1, [](const QorDispCompEnt& e) { return e.plotStyleNameType(); }),
            c.expectedType);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, QorUiDispPropsPlotStyle,
    ::testing::Values(PlotStyleCase{"ColourDependent", true, KyDb::kPlotStyleNameByBlock},
                      PlotStyleCase{"Named", false, KyDb::kPlotStyleNameByLayer}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Saved drawings --------------------------------------------------------------------

class QorUiDispPropsRoundTrip : public QorUiDispPropsSheetTest,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(QorUiDispPropsRoundTrip, ValuesSetInTheGridComeBackFromTheFile)
{
  {
    // The inner block ends the sheet's life before the drawing it works on is read again from the
    // file.
    QorUiPsDispProps sheet(nullptr, {propsId});
    KyWinScript script;
    script.window(kSheetTitle);
    focusRow(script, 0);
    editColumn(script, kColorColumn).set(KYUI_IDC_PICK_VALUE, "3").click(IDOK).window(kSheetTitle);
    script.select(AFX_IDC_TAB_CONTROL, kHatchTab);
    focusRow(script, 0);
    editColumn(script, kAngleColumn).set(QorEditBox::kInPlaceId, "45").key("Enter").click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
  }
  // An object id need not stay good when the drawing is read anew, but the handle is saved with
  // the object. propsId is looked up again from it below.
  const KyDbHandle handle = propsId.handle();
  const std::string path = tempPath(GetParam());
  // The suffix picks the writer, dxfOut for ".dxf" and saveAs for the other; the same call reads
  // both back.
  ASSERT_EQ(std::string(GetParam()).ends_with(".dxf") ? db().dxfOut(path) : db().saveAs(path),
            Kymo::eOk);
  ASSERT_EQ(db().readDrawingFile(path), Kymo::eOk) << db().lastFileMessage();
  std::filesystem::remove(path);
  ASSERT_EQ(db().getKyDbObjectId(propsId, handle), Kymo::eOk);
  EXPECT_EQ(component(0, [](const QorDispCompEnt& c) { return int(c.colorIndex()); }), 3);
  EXPECT_NEAR(hatchAngle(), M_PI / 4, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Formats, QorUiDispPropsRoundTrip, ::testing::Values(".qdf", ".dxf"),
                         [](const auto& info) {
                           // The parameter itself cannot serve as a test name, because Google Test
                           // allows no dot in one.
                           return std::string(info.param).ends_with(".dxf") ? "dxf" : "qdf";
                         });

TEST_F(QorUiDispPropsSheetTest, CancelAfterEditsOnBothPagesLeavesTheSavedDrawingByteIdentical)
{
  const std::string before = tempPath("-before.qdf"), after = tempPath("-after.qdf");
  // Saved before the sheet opens, so this file holds the state that Cancel must bring back.
  ASSERT_EQ(db().saveAs(before), Kymo::eOk);
  {
    QorUiPsDispProps sheet(nullptr, {propsId});
    KyWinScript script;
    script.window(kSheetTitle);
    editColumn(focusRow(script, 0), kVisibleColumn);
    script.select(AFX_IDC_TAB_CONTROL, kHatchTab);
    focusRow(script, 0);
    // Enter takes the angle into the cell, and changing to the entity tab makes the hatch page
    // write it to the component, so Cancel has edits from both pages to undo.
    editColumn(script, kAngleColumn)
        .set(QorEditBox::kInPlaceId, "60")
        .key("Enter")
        .select(AFX_IDC_TAB_CONTROL, kEntTab)
        .click(IDCANCEL);
    ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  }
  ASSERT_EQ(db().saveAs(after), Kymo::eOk);
  // This relies on saveAs being repeatable: a time stamp in the file would make the two differ
  // even with nothing changed.
  EXPECT_EQ(bytesOf(before), bytesOf(after));
  std::filesystem::remove(before);
  std::filesystem::remove(after);
}

// --- What the grid tells its page --------------------------------------------------------

/// The entity page that writes down the grid's notifications.
class HearingEntPage : public QorUiPpDispPropsEnt {
public:
  // Codes in the order they arrive. In the cases below, 2 goes with a move of the current cell and
  // 1 with a changed value.
  std::vector<int> heard;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    // An empty notice that fromMessage fills in; for messages of another kind it returns false.
    QorUiCtrlNotification notice(0, nullptr);
    if (QorUiCtrlNotification::fromMessage(message, wParam, lParam, notice) &&
        notice.control() == grid().m_hWnd)
      heard.push_back(notice.code());
    // The message is passed on whether or not it was noted, so listening does not alter how the
    // page behaves.
    return QorUiPpDispPropsEnt::WindowProc(message, wParam, lParam);
  }
};

// Derives from the general object sheet and not from QorUiPsDispProps, so the listening page is
// added whatever the record holds. Tests also use this to give the entity page records that have
// nothing to list.
class HearingSheet : public QorUiPsObject {
public:
  explicit HearingSheet(const KyDbObjectIdArray& ids)
      : QorUiPsObject(qorPanelsApp(), QorUiPsDispProps::kCaption, nullptr, "DISPPROPS", ids, 3)
  {
    // The pointer is kept as well as handed over, so that tests can read the page without
    // searching for it.
    addObjectPage(page = new HearingEntPage);
    addCustomPages();
  }
  HearingEntPage* page;
};

struct SequenceCase {
  const char* name;
  std::function<void(KyWinScript&)> actions;
  std::vector<int> heard;
};

// The codes listed are those that follow the opening click on row 0. In the last case, y 44 is row
// 1 by focusRow's sum, 28 + 16, and x 90 lies in the Visible column, so a single click both
// toggles and moves.
const SequenceCase kSequenceCases[] = {
    // Each move of the current cell is told once.
    {"downMovesTheCurrentRow", [](KyWinScript& s) { s.key("Down"); }, {2}},
    {"endMovesToTheLastRow", [](KyWinScript& s) { s.key("End"); }, {2}},
    {"homeOnTheFirstRowTellsNothing", [](KyWinScript& s) { s.key("Home"); }, {}},
    {"rightMovesTheCurrentColumn", [](KyWinScript& s) { s.key("Right"); }, {2}},
    // No row is added or removed: Delete tells nothing.
    {"deleteTellsNothing", [](KyWinScript& s) { s.key("Delete"); }, {}},
    // A toggle is a change; a click on another row's switch moves after the change.
    {"aToggleIsOneChange", [](KyWinScript& s) { s.key("Right").key("Space"); }, {2, 1}},
    {"aClickOnAnotherRowsSwitchTellsTheChangeThenTheMove",
     [](KyWinScript& s) { s.mouse(QorUiPpDispPropsGrid::kGrid, 90, 44); },
     {1, 2}},
};

class QorUiDispPropsSequences : public QorUiDispPropsSheetTest,
                                public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(QorUiDispPropsSequences, ThePageHearsInThisOrder)
{
  HearingSheet sheet({propsId});
  KyWinScript script;
  // This sheet shows the bare caption, without the context and description that QorUiPsDispProps
  // adds.
  script.window(kDispPropsCaption);
  focusRow(script, 0);
  GetParam().actions(script);
  script.click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  // The first click selects row 0 from nothing: one move, then the case's own.
  std::vector<int> expected = {2};
  // For the toggle case the full list becomes 2, 2, 1: the first click, the step to the right and
  // the change. An empty case leaves the single 2, so an extra notification fails as well.
  expected.insert(expected.end(), GetParam().heard.begin(), GetParam().heard.end());
  EXPECT_EQ(sheet.page->heard, expected);
}

INSTANTIATE_TEST_SUITE_P(Actions, QorUiDispPropsSequences, ::testing::ValuesIn(kSequenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDispPropsSheetTest, TheEntityPageOfARecordWithoutEntityComponentsHasNoRows)
{
  HearingSheet sheet({addRecord(std::make_unique<QorDbDispProps>())});
  KyWinScript().window(kDispPropsCaption).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  // The page is there because HearingSheet adds it unasked; it has to cope with a record that
  // offers it no entity component.
  EXPECT_EQ(sheet.page->cellTable().rowCount(), 0);
  EXPECT_TRUE(sheet.page->components().empty());
}

TEST_F(QorUiDispPropsSheetTest, AnObjectThatIsNoDisplayPropertiesGetsNoPageAndItsPagesNoRows)
{
  KyDbObjectId element;
  ASSERT_EQ(qorAppendToCurrentSpace(QorDbMassElem::create(kQorMassElemBox), element), Kymo::eOk);
  {
    // The first half passes the open object itself. Its guard closes with the block, before the
    // second sheet gets the same element by id.
    KyDbOpenGuard<KyDbObject> open(element, KyDbOpenMode::eForRead);
    QorUiPsDispProps sheet(nullptr, open.get());
    EXPECT_TRUE(sheet.pages().empty());
  }
  // Here the page exists in spite of the wrong kind of object, so the empty table is the page's
  // own doing and not the sheet's.
  HearingSheet sheet({element});
  KyWinScript().window(kDispPropsCaption).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(sheet.page->cellTable().rowCount(), 0);
}

// --- The sheet: title, size, placement ------------------------------------------------------

TEST_F(QorUiDispPropsSheetTest, OnIdsTheTitleNamesContextClassAndRepresentation)
{
  QorUiPsDispProps sheet(nullptr, {propsId});
  // With no parent window there is no list to ask, and the context falls back to this text.
  EXPECT_EQ(sheet.contextText(), "Drawing Default");
  EXPECT_NE(sheet.objectDescription().find("Model Display Representation"), std::string::npos)
      << sheet.objectDescription();
  // The title is put together from the sheet's own description, so this holds the form of the
  // title and not its exact wording.
  KyWinScript()
      .window("Display Properties (Drawing Default) - " + sheet.objectDescription())
      .click(IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(sheet.sheetName(), "DISPPROPS");
  EXPECT_EQ(sheet.resizable(), 3);
  EXPECT_EQ(sheet.isGenericSheet(), 0);
}

TEST_F(QorUiDispPropsSheetTest, AGroupedListParentGivesItsFocusedItemAsTheContext)
{
  WNDCLASSEX wc;
  // Window classes are registered for the whole process and a second registration of the same name
  // fails, so a repeated run of the test finds the class and goes on.
  if (!GetClassInfoEx(nullptr, "QorDispPropsTestParent", &wc)) {
    wc = WNDCLASSEX();
    wc.lpfnWndProc = ::DefWindowProc;
    wc.lpszClassName = "QorDispPropsTestParent";
    RegisterClassEx(&wc);
  }
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, "QorDispPropsTestParent", "", WS_OVERLAPPED, RECT{0, 0, 400, 300},
                              nullptr, 0));
  CGroupedListCtrl list;
  ASSERT_TRUE(list.create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 380, 280}, &parent, 77));
  list.insertRow("Drawing Default", 0);
  list.insertRow("Style Override", 1);
  // The second item is chosen because the first has the same text as the context used without a
  // parent, and a sheet that ignored the list would pass.
  list.setCurSel(1);
  {
    // The block ends the sheet before the list it was given as parent is destroyed.
    QorUiPsDispProps sheet(&list, {propsId});
    EXPECT_EQ(sheet.contextText(), "Style Override");
  }
  list.DestroyWindow();
  parent.DestroyWindow();
}

struct PlacementCase {
  const char* name;
  bool openRecord;
};

class QorUiDispPropsPlacement : public QorUiDispPropsSheetTest,
                                public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(QorUiDispPropsPlacement, ThePlacementIsSavedAndRestoredInBothForms)
{
  // Built from the same section name as the sheet's, so both use the same registry key.
  const QorRegDefsUi settings(nullptr, qorPanelsApp(), QorUiPsDispProps::kSectionName);
  ASSERT_NE(settings.registryInfo(), nullptr);
  QorRegistryInfo& where = *settings.registryInfo();
  // A complete placement of 600 by 500 pixels at (40, 30). The "(valid)" entry is stored with the
  // rest and checked again after the sheet has closed.
  const std::pair<const char*, int> stored[] = {{"Left", 40},    {"Top", 30},   {"Right", 640},
                                                {"Bottom", 530}, {"State", -1}, {"(valid)", 1}};
  for (const auto& [name, value] : stored)
    where.setDword(settings.key(), name, value);
  struct Sheet : QorUiPsDispProps {
    using QorUiPsDispProps::QorUiPsDispProps;
    RECT shown{};
    std::string title;
    BOOL OnInitDialog() override
    {
      const BOOL result = QorUiPsDispProps::OnInitDialog();
      // Read after the base has run, which is when the stored placement has been applied, and
      // before the window is moved below.
      GetWindowRect(&shown);
      char text[256] = {};
      ::GetWindowText(m_hWnd, text, sizeof text);
      title = text;
      ::SetWindowPos(m_hWnd, nullptr, 100, 120, 500, 400, SWP_NOZORDER);
      return result;
    }
  };
  // In the ids case the guard gets a null id and opens nothing, which leaves the record free for
  // the sheet to open. Otherwise it stays open for as long as the sheet uses the object.
  KyDbOpenGuard<QorDbDispProps> open(GetParam().openRecord ? propsId : KyDbObjectId(),
                                     KyDbOpenMode::eForWrite);
  std::unique_ptr<Sheet> sheet = GetParam().openRecord
                                     ? std::make_unique<Sheet>(nullptr, open.get())
                                     : std::make_unique<Sheet>(nullptr, KyDbObjectIdArray{propsId});
  // No window is named, because the title differs between the two forms.
  KyWinScript().click(IDCANCEL);
  // The sheet object still exists while the registry is checked below, so the placement has to be
  // saved as the window closes, not when the object is destroyed.
  ASSERT_EQ(sheet->DoModal(), IDCANCEL);
  EXPECT_EQ(sheet->shown.left, 40);
  EXPECT_EQ(sheet->shown.top, 30);
  EXPECT_EQ(sheet->shown.right, 640);
  EXPECT_EQ(sheet->shown.bottom, 530);
  if (GetParam().openRecord)
    EXPECT_EQ(sheet->title, kDispPropsCaption) << "an open record keeps the resource caption";
  else
    EXPECT_NE(sheet->title, kDispPropsCaption);
  // Where the user left it, saved as the sheet went.
  EXPECT_EQ(where.getDword(settings.key(), "Left", 0, false), 100);
  EXPECT_EQ(where.getDword(settings.key(), "Top", 0, false), 120);
  // SetWindowPos takes a width, but the right edge is what is stored: 100 + 500 = 600.
  EXPECT_EQ(where.getDword(settings.key(), "Right", 0, false), 600);
  EXPECT_EQ(where.getDword(settings.key(), "(valid)", 0, false), 1);
}

INSTANTIATE_TEST_SUITE_P(Forms, QorUiDispPropsPlacement,
                         ::testing::Values(PlacementCase{"Ids", false},
                                           PlacementCase{"OpenRecord", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDispPropsSheetTest, ASheetClassWithoutASectionNameKeepsNoPlacement)
{
  // Where a placement without a section name would go.
  const QorRegDefsUi settings(nullptr, qorPanelsApp(), "");
  ASSERT_NE(settings.registryInfo(), nullptr);
  struct Sheet : QorUiPsDispProps {
    using QorUiPsDispProps::QorUiPsDispProps;
    // An empty section name is what turns the saving off; the rest of the sheet works as before.
    std::string defaultSectionName() const override { return {}; }
  } sheet(nullptr, {propsId});
  KyWinScript().window(kSheetTitle).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  // The -1 is the default handed back for a missing value. A placement saved under the empty name
  // would have left a 1 here.
  EXPECT_EQ(settings.registryInfo()->getDword(settings.key(), "(valid)", -1, false), -1);
}

// --- The notes sheet ------------------------------------------------------------------------

TEST_F(QorUiDispPropsSheetTest, TheNotesSheetHasTheDocumentsPageForOneObjectOnly)
{
  KyDbObjectIdArray ids;
  for (int i = 0; i < 2; ++i) {
    KyDbObjectId id;
    ASSERT_EQ(qorAppendToCurrentSpace(QorDbMassElem::create(kQorMassElemBox), id), Kymo::eOk);
    ids.push_back(id);
  }
  // The pages are added by the constructor, so this sheet can be checked without being opened.
  QorUiPsNotes one(nullptr, {ids[0]});
  ASSERT_EQ(one.pages().size(), 2u);
  EXPECT_NE(dynamic_cast<QorUiPpNotesText*>(one.pages()[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiPpNotesRef*>(one.pages()[1].get()), nullptr);
  QorUiPsNotes two(nullptr, ids);
  // With two objects the text page remains and the one for document references is left out.
  ASSERT_EQ(two.pages().size(), 1u);
  EXPECT_EQ(two.sheetName(), "NOTES");
  EXPECT_EQ(two.isGenericSheet(), 1);
  KyWinScript().window("Notes").set(QorUiPpNotesText::kNotes, "Check the north wall").click(IDOK);
  ASSERT_EQ(two.DoModal(), IDOK);
  // A note typed once has to reach each of the objects, so both are opened and read back.
  for (const KyDbObjectId& id : ids) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    std::string text;
    EXPECT_EQ(qorGetTextNote(object.get(), text), Kymo::eOk);
    EXPECT_EQ(text, "Check the north wall");
  }
}

} // namespace
