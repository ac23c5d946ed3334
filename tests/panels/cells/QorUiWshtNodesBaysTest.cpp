// QorUiWshtNodesBaysTest.cpp - the nodes-and-bays worksheet over a layout
// curve of six nodes and over the directions of layout grids, driven through
// the UI driver: a position typed past the next node is refused with its
// message and put back, a bay changes the node's position and the next bay,
// rows added follow the last one, and fewer rows remove the last nodes,
// which the drawing keeps through both file formats.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyWinDriver.h"
#include "QorDbAccessUtils.h"
#include "QorDbLayoutCurve.h"
#include "QorDbLayoutGrid.h"
#include "QorEditBox.h"
#include "QorGeGridUV.h"
#include "QorLayoutPlaces.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorSpaces.h"
#include "QorUiCtrlNotification.h"
#include "QorUiWshtNodesBays.h"

namespace qor_nodes_bays_test {

using Positions = std::vector<double>;
// Template shared by the worksheets of each direction, so the scripts name it whichever direction
// is opened.
constexpr UINT kSheet = QorUiWshtNodesBays::kTemplate;

/// A worksheet of one direction, as a deriving module makes one.
template <int Way> class DirectionSheet : public QorUiWshtNodesBays {
public:
  using QorUiWshtNodesBays::QorUiWshtNodesBays;
  // The direction is fixed at compile time by Way: V and W have set-ups of their own, and another
  // value takes the one shared by curves and U. Loading and applying below choose in the same way,
  // and the three must agree, or the rows of one direction would be written to another.
  BOOL OnInitDialog() override
  {
    const BOOL result = Way == kV ? initV() : Way == kW ? initW() : initCurveOrU();
    // Queued ahead of the callback, so that the steps it adds are meant for this dialog.
    KyWinScript().dialog(kTemplate);
    if (opened)
      opened(*this);
    return result;
  }
  void loadFromObject(KyDbObject* object) override
  {
    Way == kV ? loadV(object) : Way == kW ? loadW(object) : loadCurveOrU(object);
  }
  // Writes the rows back to the direction that loadFromObject read them from.
  void applyToObject(KyDbObject* object) override
  {
    Way == kV ? applyV(object) : Way == kW ? applyW(object) : applyCurveOrU(object);
  }
  /// What the rows and the status line hold as the user presses OK.
  void OnOK() override
  {
    // The status line and the cells are read before the base class handles OK, since the controls
    // are gone once the dialog has closed.
    lastStatus = GetDlgItemText(kStatusLabel);
    rowPositions.clear();
    rowBays.clear();
    for (int row = 0; row < table().rowCount(); ++row) {
      // Column 1 holds the position and column 2 the bay. The static_cast relies on both being
      // QorUiCellDouble cells, which angle cells must be too.
      rowPositions.push_back(static_cast<QorUiCellDouble*>(table().cellAt(row, 1))->value());
      rowBays.push_back(static_cast<QorUiCellDouble*>(table().cellAt(row, 2))->value());
    }
    QorUiWshtNodesBays::OnOK();
  }
  /// Called as the worksheet opens, to queue what the user does with its cells.
  std::function<void(DirectionSheet&)> opened;
  std::string lastStatus;
  std::vector<double> rowPositions, rowBays;
};
using CurveSheet = DirectionSheet<QorUiWshtNodesBays::kCurveOrU>;

class QorUiWshtNodesBaysTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    // The line has to be in the drawing first, because the layout refers to it by id.
    KyDbObjectId line;
    ASSERT_EQ(qorAppendToCurrentSpace(
                  std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(6000, 0, 0)), line),
              Kymo::eOk);
    auto layout = std::make_unique<QorDbLayoutCurve>();
    ASSERT_EQ(layout->setCurve(line), Kymo::eOk);
    for (double at : {0.0, 1000.0, 2000.0, 3000.0, 4000.0, 5000.0})
      layout->addNode(at);
    // Ownership passes to the drawing here; from now on the layout is reached through the id in
    // curve.
    ASSERT_EQ(qorAppendToCurrentSpace(std::move(layout), curve), Kymo::eOk);
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  // Gives the distances stored in the drawing, the start node included, and so one more than the
  // worksheet has rows. It is empty if the layout cannot be opened.
  Positions nodes() const
  {
    KyDbOpenGuard<QorDbLayoutCurve> layout(curve, KyDbOpenMode::eForRead);
    Positions out;
    if (layout)
      layout->getNodeDistances(out);
    return out;
  }
  /// Saves in the format of the extension and reads the drawing back.
  void saveAndReopen(const std::string& extension)
  {
    KyDbDatabase& db = *mDocument->database();
    const std::string path = (std::filesystem::temp_directory_path() /
                              (std::to_string(::getpid()) + "-nodes" + extension))
                                 .string();
    // The handle outlives the reread and the id does not, so the handle is noted beforehand and
    // curve is looked up again at the end. Tests can go on using curve after the call.
    const KyDbHandle handle = curve.handle();
    ASSERT_EQ(extension == ".dxf" ? db.dxfOut(path) : db.saveAs(path), Kymo::eOk);
    ASSERT_EQ(db.readDrawingFile(path), Kymo::eOk) << db.lastFileMessage();
    std::filesystem::remove(path);
    ASSERT_EQ(db.getKyDbObjectId(curve, handle), Kymo::eOk);
  }
  KyDbObjectId curve;
};

/// The keys a user presses to type into a cell: to the first row, down to
/// the row, across to the column, Space to edit, the text and Enter. The
/// column the list is at is kept from one value to the next.
class Typist {
public:
  // Home returns to the first row but leaves the column alone, so rows are counted anew each time
  // and columns from where the last value was typed. Typing in column 1 and then in column 2 sends
  // Right once for each.
  void into(KyWinScript& script, int row, int column, const std::string& typed)
  {
    script.key("Home");
    for (int down = 0; down < row; ++down)
      script.key("Down");
    for (; mColumn < column; ++mColumn)
      script.key("Right");
    for (; mColumn > column; --mColumn)
      script.key("Left");
    // Space opens the in-place editor, set replaces its text, and Enter hands the value to the
    // cell to be checked.
    script.key("Space").set(QorEditBox::kInPlaceId, typed).key("Enter");
  }

private:
  // A freshly opened list is taken to stand at column 0, so a Typist belongs to one opening of a
  // worksheet.
  int mColumn = 0;
};

/// One value typed into a cell of a worksheet just opened.
void typeInto(QorUiWshtNodesBays&, KyWinScript& script, int row, int column,
              const std::string& typed)
{
  // The Typist lasts for this one call. A second call in the same worksheet would count from
  // column 0 again, so tests that type two values keep a Typist of their own.
  Typist().into(script, row, column, typed);
}

// Reads a position or bay cell; as in OnOK, the cast is right for columns 1 and 2 only.
double cellValue(QorUiWshtNodesBays& sheet, int row, int column)
{
  return static_cast<QorUiCellDouble*>(sheet.table().cellAt(row, column))->value();
}

TEST_F(QorUiWshtNodesBaysTest, TheRowsShowEachNodeAfterTheStartWithItsBay)
{
  CurveSheet sheet(nullptr, curve, true);
  std::vector<std::string> labels;
  Positions positions, bays;
  // Collects the rows while the worksheet is opening, because the recording in OnOK does not run
  // when it is cancelled.
  sheet.opened = [&](QorUiWshtNodesBays& open) {
    for (int row = 0; row < open.table().rowCount(); ++row) {
      labels.push_back(open.table().rowLabel(row));
      positions.push_back(cellValue(open, row, 1));
      bays.push_back(cellValue(open, row, 2));
    }
  };
  KyWinScript().dialog(kSheet).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_TRUE(sheet.isCurve());
  EXPECT_FALSE(sheet.isRadial());
  // The extent is the length of the curve, 6000, and not the place of the last node, 5000.
  EXPECT_EQ(sheet.extent(QorUiWshtNodesBays::kCurveOrU), 6000.0);
  // The start node has no row, so six nodes make five rows and row 0 stands for node 1.
  EXPECT_EQ(labels, (std::vector<std::string>{"- 1 -", "- 2 -", "- 3 -", "- 4 -", "- 5 -"}));
  EXPECT_EQ(positions, (Positions{1000, 2000, 3000, 4000, 5000}));
  // A bay is the distance from the node before, and for the first row from the start.
  EXPECT_EQ(bays, (Positions{1000, 1000, 1000, 1000, 1000}));
  EXPECT_EQ(nodes(), (Positions{0, 1000, 2000, 3000, 4000, 5000})) << "Cancel changes nothing";
}

/// One typed value and what the rows then hold, with the status line.
struct EditCase {
  const char* name;
  int row, column;
  const char* typed;
  Positions positions, bays;
  const char* status;
};
// A position must lie strictly between its neighbours, so landing on one is refused as well, while
// the last row has no upper bound and may even pass the end of the curve. Typing 2500 in row 1
// gives bays of 2500 - 1000 = 1500 and 3000 - 2500 = 500. A bay of 400 in row 2 puts the node at
// 2000 + 400 = 2400 and leaves 1600 to the next; a bay of 2500 would reach 4500, past 4000, and is
// refused.
const EditCase kEditCases[] = {
    {"positionBetweenItsNeighbours",
     1,
     1,
     "2500",
     {1000, 2500, 3000, 4000, 5000},
     {1000, 1500, 500, 1000, 1000},
     ""},
    {"positionPastTheNextNode",
     1,
     1,
     "3500",
     {1000, 2000, 3000, 4000, 5000},
     {1000, 1000, 1000, 1000, 1000},
     "The position 3500.0000 must lie before the next node at 3000.0000."},
    {"positionOntoTheNextNode",
     1,
     1,
     "3000",
     {1000, 2000, 3000, 4000, 5000},
     {1000, 1000, 1000, 1000, 1000},
     "The position 3000.0000 must lie before the next node at 3000.0000."},
    {"positionBeforeTheNodeBefore",
     2,
     1,
     "1500",
     {1000, 2000, 3000, 4000, 5000},
     {1000, 1000, 1000, 1000, 1000},
     "The position 1500.0000 must lie beyond the node before at 2000.0000."},
    {"positionOntoTheNodeBefore",
     2,
     1,
     "2000",
     {1000, 2000, 3000, 4000, 5000},
     {1000, 1000, 1000, 1000, 1000},
     "The position 2000.0000 must lie beyond the node before at 2000.0000."},
    {"firstPositionCloseToTheStart",
     0,
     1,
     "0.5",
     {0.5, 2000, 3000, 4000, 5000},
     {0.5, 1999.5, 1000, 1000, 1000},
     ""},
    {"lastPositionAsFarAsWished",
     4,
     1,
     "90000",
     {1000, 2000, 3000, 4000, 90000},
     {1000, 1000, 1000, 1000, 86000},
     ""},
    {"bayMovesTheNodeAndTheNextBay",
     2,
     2,
     "400",
     {1000, 2000, 2400, 4000, 5000},
     {1000, 1000, 400, 1600, 1000},
     ""},
    {"bayPastTheNextNode",
     2,
     2,
     "2500",
     {1000, 2000, 3000, 4000, 5000},
     {1000, 1000, 1000, 1000, 1000},
     "The position 4500.0000 must lie before the next node at 4000.0000."},
    {"lastBayAsLargeAsWished",
     4,
     2,
     "70000",
     {1000, 2000, 3000, 4000, 74000},
     {1000, 1000, 1000, 1000, 70000},
     ""},
};

// Runs the table above, a fresh drawing and worksheet for each case.
class QorUiWshtNodesBaysEdit : public QorUiWshtNodesBaysTest,
                               public ::testing::WithParamInterface<EditCase> {};

TEST_P(QorUiWshtNodesBaysEdit, TheRowsAndTheStatusLineAfterOneTypedValue)
{
  const EditCase& c = GetParam();
  CurveSheet sheet(nullptr, curve, true);
  sheet.opened = [&](CurveSheet& open) {
    KyWinScript script;
    typeInto(open, script, c.row, c.column, c.typed);
    // OK follows directly, with no move to another cell in between, so the message of a refused
    // value is still in the status line when OnOK reads it.
    script.click(IDOK);
  };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.rowPositions, c.positions);
  EXPECT_EQ(sheet.rowBays, c.bays);
  EXPECT_EQ(sheet.lastStatus, c.status);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, QorUiWshtNodesBaysEdit, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiWshtNodesBaysTest, MovingToAnotherCellClearsTheStatusLine)
{
  CurveSheet sheet(nullptr, curve, true);
  sheet.opened = [&](CurveSheet& open) {
    KyWinScript script;
    typeInto(open, script, 1, 1, "3500");
    // The refused 3500 leaves its message, as the case table shows; the step to the right must
    // then wipe it before OK is pressed.
    script.key("Right").click(IDOK);
  };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.lastStatus, "");
}

TEST_F(QorUiWshtNodesBaysTest, OnlyItsOwnListsNoticesClearTheStatusLine)
{
  CurveSheet sheet(nullptr, curve, true);
  std::string afterOther, afterOwn;
  sheet.opened = [&](CurveSheet& open) {
    // The text is put in by hand so that only the notices sent below can remove it.
    open.SetDlgItemText(QorUiWshtNodesBays::kStatusLabel, "refused");
    const auto moved = [](HWND from) {
      QorUiCtrlNotification(QorUiCtrlNotification::kCurrentCellMoved, from).notify();
    };
    // The foreign notice has to go first: once the list's own has cleared the line, there would be
    // no text left to show that the other was ignored.
    moved(open.GetDlgItem(QorUiWshtNodesBays::kAddButton)->m_hWnd);
    afterOther = open.GetDlgItemText(QorUiWshtNodesBays::kStatusLabel);
    moved(open.list().m_hWnd);
    afterOwn = open.GetDlgItemText(QorUiWshtNodesBays::kStatusLabel);
    KyWinScript().click(IDCANCEL);
  };
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(afterOther, "refused");
  EXPECT_EQ(afterOwn, "");
}

// The new row repeats the last bay, 1000, so it lands at 5000 + 1000 = 6000.
TEST_F(QorUiWshtNodesBaysTest, AnAddedRowFollowsTheLastNodeByItsBay)
{
  CurveSheet sheet(nullptr, curve, true);
  sheet.opened = [](CurveSheet&) {
    KyWinScript().click(QorUiWshtNodesBays::kAddButton).click(IDOK);
  };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // positions() counts the start node, so it has seven entries for six rows.
  EXPECT_EQ(sheet.positions(), (Positions{0, 1000, 2000, 3000, 4000, 5000, 6000}));
  EXPECT_EQ(sheet.table().rowLabel(5), "- 6 -");
  EXPECT_EQ(nodes(), (Positions{0, 1000, 2000, 3000, 4000, 5000, 6000}));
}

TEST_F(QorUiWshtNodesBaysTest, ABayMustBePositiveAndIsRefusedByItsCell)
{
  CurveSheet sheet(nullptr, curve, true);
  sheet.opened = [](CurveSheet& open) {
    KyWinScript script;
    // A bay of -500 never gets as far as the check between neighbours: the cell itself refuses it
    // with a message box and not in the status line, so the message has to be answered.
    typeInto(open, script, 2, 2, "-500");
    // The refusal is said; the editor stays until the user lets it go.
    script.answer("ok").key("Escape").click(IDOK);
  };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.rowBays, (Positions{1000, 1000, 1000, 1000, 1000}));
  EXPECT_EQ(nodes(), (Positions{0, 1000, 2000, 3000, 4000, 5000}));
}

/// The title each set-up gives, and the buttons' tips.
template <class Sheet> void expectTitleAndTips(KyDbObjectId id, const std::string& title)
{
  Sheet sheet(nullptr, id, true);
  std::string shown;
  LRESULT tips = 0;
  sheet.opened = [&](Sheet& open) {
    // The title and the tool count are read while the window exists. TTM_GETTOOLCOUNT returns how
    // many tools the tip control has registered; more than two would do as well.
    shown = open.GetWindowText();
    tips = ::SendMessage(open.getToolTip()->m_hWnd, TTM_GETTOOLCOUNT, 0, 0);
    KyWinScript().click(IDCANCEL);
  };
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(shown, title);
  EXPECT_GE(tips, 2) << "both buttons have their tips";
}

TEST_F(QorUiWshtNodesBaysTest, EachDirectionHasItsTitle)
{
  // One 3d grid has all three directions. The same CurveSheet is opened on the curve and on the
  // grid and must show different titles, so the kind of object decides as well as the direction.
  KyDbObjectId grid;
  ASSERT_EQ(qorAppendToCurrentSpace(std::make_unique<QorDbLayoutGrid3d>(), grid), Kymo::eOk);
  expectTitleAndTips<CurveSheet>(curve, qorPanelsText(23616));
  expectTitleAndTips<CurveSheet>(grid, qorPanelsText(23613));
  expectTitleAndTips<DirectionSheet<QorUiWshtNodesBays::kV>>(grid, qorPanelsText(23614));
  expectTitleAndTips<DirectionSheet<QorUiWshtNodesBays::kW>>(grid, qorPanelsText(23615));
}

TEST_F(QorUiWshtNodesBaysTest, TheDeleteButtonTakesTheSelectedNodeAway)
{
  CurveSheet sheet(nullptr, curve, true);
  sheet.opened = [](CurveSheet&) {
    // Home and one Down select row 1, the node at 2000. Its neighbours keep their places, so the
    // bay after it widens from 1000 to 2000.
    KyWinScript().key("Home").key("Down").click(QorUiWshtNodesBays::kDeleteButton).click(IDOK);
  };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(nodes(), (Positions{0, 1000, 3000, 4000, 5000}));
}

TEST_F(QorUiWshtNodesBaysTest, AFirstRowAddedSpansTheCurveFromItsStart)
{
  {
    KyDbOpenGuard<QorDbLayoutCurve> layout(curve, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(layout);
    // Nodes are removed from the end, so the indices still to come stay valid. Node 0 remains as
    // the start.
    for (int i = layout->nodeCount() - 1; i > 0; --i)
      layout->removeNodeAt(i);
  }
  CurveSheet sheet(nullptr, curve, true);
  sheet.opened = [](CurveSheet&) {
    KyWinScript().click(QorUiWshtNodesBays::kAddButton).click(IDOK);
  };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // There is no last bay to repeat here, so the new row takes the whole curve from the start,
  // 6000.
  EXPECT_EQ(sheet.rowPositions, (Positions{6000}));
  EXPECT_EQ(sheet.rowBays, (Positions{6000}));
  EXPECT_EQ(nodes(), (Positions{0, 6000}));
}

TEST_F(QorUiWshtNodesBaysTest, WithoutACurveTheLayoutSpansToItsLastNode)
{
  // No curve is set on this layout, so its extent has to come from the nodes, the last of which is
  // at 2500.
  auto layout = std::make_unique<QorDbLayoutCurve>();
  for (double at : {0.0, 700.0, 2500.0})
    layout->addNode(at);
  KyDbObjectId bare;
  ASSERT_EQ(qorAppendToCurrentSpace(std::move(layout), bare), Kymo::eOk);
  CurveSheet sheet(nullptr, bare, true);
  sheet.opened = [](CurveSheet&) { KyWinScript().click(IDCANCEL); };
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(sheet.extent(QorUiWshtNodesBays::kCurveOrU), 2500.0);
}

TEST_F(QorUiWshtNodesBaysTest, AnOpenObjectIsClassifiedAsItIs)
{
  // Held by pointer so that the worksheet can be made while the object is open and questioned
  // after the guard has closed it. What it learned about the object must not depend on the object
  // staying open.
  std::unique_ptr<CurveSheet> sheet;
  {
    KyDbOpenGuard<QorDbLayoutCurve> layout(curve, KyDbOpenMode::eForRead);
    sheet = std::make_unique<CurveSheet>(nullptr, layout.get(), true);
  }
  EXPECT_TRUE(sheet->isCurve());
  EXPECT_EQ(sheet->getIds(), (std::vector<KyDbObjectId>{curve}));
  // The cast selects the constructor that takes an object instead of the one that takes an id.
  // With no object the worksheet can be made all the same and is simply not a curve's.
  CurveSheet none(nullptr, static_cast<const KyDbObject*>(nullptr), true);
  EXPECT_FALSE(none.isCurve());
}

class QorUiWshtNodesBaysRoundTrip : public QorUiWshtNodesBaysTest,
                                    public ::testing::WithParamInterface<const char*> {};

TEST_P(QorUiWshtNodesBaysRoundTrip, FourPositionsMoveTheFirstNodesAndRemoveTheLastTwo)
{
  CurveSheet sheet(nullptr, curve, true);
  sheet.opened = [](CurveSheet&) {
    KyWinScript script;
    // The last two rows go, one at a time as the list selects them (the
    // list's last row is the one that inserts).
    script.key("End").key("Up").key("Delete").key("End").key("Up").key("Delete");
    // One Typist serves both values because the list is still at column 1 when the second is typed
    // into column 2.
    Typist typist;
    typist.into(script, 0, 1, "1200");
    typist.into(script, 2, 2, "900");
    script.click(IDOK);
  };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // The rows at 5000 and 4000 are deleted, which leaves 1000, 2000 and 3000. The first moves to
  // 1200, and a bay of 900 in the third puts it at 2000 + 900 = 2900.
  EXPECT_EQ(nodes(), (Positions{0, 1200, 2000, 2900}));
  saveAndReopen(GetParam());
  EXPECT_EQ(nodes(), (Positions{0, 1200, 2000, 2900}));
}

// The dot is skipped to make a valid test name, so ".dxf" becomes "dxf".
INSTANTIATE_TEST_SUITE_P(Formats, QorUiWshtNodesBaysRoundTrip, ::testing::Values(".qdf", ".dxf"),
                         [](const auto& info) { return std::string(info.param + 1); });

TEST_F(QorUiWshtNodesBaysTest, ANodeMovedOntoTheNextOnesPlaceTakesOnlyItself)
{
  CurveSheet sheet(nullptr, curve, true);
  sheet.opened = [](CurveSheet&) {
    KyWinScript script;
    // Row 1 (2000) widened to 3000's place only after row 2 moved on to 3500.
    Typist typist;
    // Row 2 has to move first: while it still stood at 3000, row 1 would be refused there, as the
    // case table shows.
    typist.into(script, 2, 1, "3500");
    typist.into(script, 1, 1, "3000");
    script.click(IDOK);
  };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // In the drawing, node 2 goes to the place node 3 had when the worksheet opened. All six nodes
  // must survive, so neither may be mistaken for the other or dropped as a duplicate.
  EXPECT_EQ(nodes(), (Positions{0, 1000, 3000, 3500, 4000, 5000}));
}

TEST_F(QorUiWshtNodesBaysTest, APositionNotBeyondALaterStartIsRefusedAgainstTheStart)
{
  {
    KyDbOpenGuard<QorDbLayoutCurve> layout(curve, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(layout);
    // The start now lies at 500, so a first position of 300 is above zero and still not beyond the
    // start. The message names the start and not a node before.
    layout->nodeAt(0)->setDistance(500);
  }
  CurveSheet sheet(nullptr, curve, true);
  sheet.opened = [](CurveSheet& open) {
    KyWinScript script;
    typeInto(open, script, 0, 1, "300");
    script.click(IDOK);
  };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.lastStatus, "The position 300.0000 must lie beyond the start at 500.0000.");
  EXPECT_EQ(sheet.rowPositions.front(), 1000);
  EXPECT_EQ(nodes(), (Positions{500, 1000, 2000, 3000, 4000, 5000}));
  KyDbOpenGuard<QorDbLayoutCurve> layout(curve, KyDbOpenMode::eForRead);
  EXPECT_EQ(layout->startOffset(), 500) << "the start offset is the first position";
}

/// Grid lines of one direction: moved all at once, the surplus removed.
template <class Sheet, class Grid>
void expectGridLines(KyDbObjectId id, int axis, const std::function<void(Sheet&)>& user,
                     const Positions& want)
{
  // Runs the user's steps on the worksheet, closes it with OK and then reads the lines of one axis
  // from the drawing. Sheet and axis have to name the same direction.
  Sheet sheet(nullptr, id, true);
  sheet.opened = user;
  ASSERT_EQ(sheet.DoModal(), IDOK);
  KyDbOpenGuard<Grid> grid(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(grid);
  const QorGeGridUV* lines = nullptr;
  // The two grids reach their lines through different methods. With if constexpr the branch not
  // taken is not instantiated, so a Grid type need only have its own.
  if constexpr (std::is_same_v<Grid, QorDbLayoutGrid2d>)
    lines = grid->gridUV();
  else
    lines = grid->grid();
  EXPECT_EQ(lines->lines(axis), want);
  // Typing lines must also change how the direction is laid out, since SetUp of these grids spaced
  // it by a bay size.
  EXPECT_EQ(lines->axis(axis).layoutType, 0) << "the direction is laid out by hand now";
}

TEST_F(QorUiWshtNodesBaysTest, AGridDirectionTakesTheTypedLines)
{
  KyDbObjectId grid2d, grid3d;
  // Bays of 100 over each direction's length, laid out once.
  auto flat = std::make_unique<QorDbLayoutGrid2d>();
  auto cube = std::make_unique<QorDbLayoutGrid3d>();
  // Axes 0 and 1 exist in both grids and axis 2 only in the 3d one, hence the check for the flat
  // grid.
  for (int axis = 0; axis < 3; ++axis) {
    if (axis < 2)
      flat->gridUV()->setBaySize(axis, 100);
    cube->grid()->setBaySize(axis, 100);
  }
  // The lines are laid out before the grids enter the drawing, because the expected values are
  // taken from them next.
  flat->gridImp()->updateGrid();
  cube->gridImp()->updateGrid();
  ASSERT_EQ(qorAppendToCurrentSpace(std::move(flat), grid2d), Kymo::eOk);
  ASSERT_EQ(qorAppendToCurrentSpace(std::move(cube), grid3d), Kymo::eOk);
  // Copies of the lines as they stand before the edit. The expected values are derived from these,
  // so the test does not depend on the default length of a grid.
  Positions v, w;
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> grid(grid2d, KyDbOpenMode::eForRead);
    v = grid->gridUV()->lines(QorGeGridUV::kV);
  }
  {
    KyDbOpenGuard<QorDbLayoutGrid3d> grid(grid3d, KyDbOpenMode::eForRead);
    w = grid->grid()->lines(QorGeGridUV::kW);
  }
  // V needs a line to delete beyond the first two, which make the first bay; W needs two lines to
  // have a last bay to repeat.
  ASSERT_GE(v.size(), 3u);
  ASSERT_GE(w.size(), 2u);
  using VSheet = DirectionSheet<QorUiWshtNodesBays::kV>;
  using WSheet = DirectionSheet<QorUiWshtNodesBays::kW>;
  {
    SCOPED_TRACE("V of a 2d grid, its last line deleted and its first bay widened");
    // With lines at 0, 100, 200 and 300, the last is deleted and the first bay becomes 150, giving
    // 0, 150 and 200. The widened line still stays before the next one, so it is not refused.
    const double bay = (v[1] - v[0]) * 1.5;
    Positions want(v.begin(), v.end() - 1);
    want[1] = v[0] + bay;
    expectGridLines<VSheet, QorDbLayoutGrid2d>(
        grid2d, QorGeGridUV::kV,
        [&](VSheet& open) {
          KyWinScript script;
          script.key("End").key("Up").key("Delete");
          // std::to_string writes six decimals, and the lines are compared exactly, so the bay has
          // to be a value that six decimals can hold.
          typeInto(open, script, 0, 2, std::to_string(bay));
          script.click(IDOK);
        },
        want);
  }
  {
    SCOPED_TRACE("W of a 3d grid, a line added");
    Positions want = w;
    // The added line repeats the last bay: after 0, 100 and 200 it would be 300.
    want.push_back(w.back() + (w[w.size() - 1] - w[w.size() - 2]));
    expectGridLines<WSheet, QorDbLayoutGrid3d>(
        grid3d, QorGeGridUV::kW,
        [](WSheet&) { KyWinScript().click(QorUiWshtNodesBays::kAddButton).click(IDOK); }, want);
  }
}

TEST_F(QorUiWshtNodesBaysTest, ARadialGridEditsAnglesOnlyWhenAllowed)
{
  KyDbObjectId radial;
  auto grid = std::make_unique<QorDbLayoutGrid2d>();
  ASSERT_EQ(grid->setShapeType(QorImpLayoutGrid2d::kRadial), Kymo::eOk);
  ASSERT_EQ(qorAppendToCurrentSpace(std::move(grid), radial), Kymo::eOk);
  // The last constructor argument decides whether angles may be edited: the same radial grid
  // counts as radial with true and not with false.
  CurveSheet allowed(nullptr, radial, true);
  CurveSheet refused(nullptr, radial, false);
  EXPECT_TRUE(allowed.isRadial());
  EXPECT_FALSE(refused.isRadial());
  EXPECT_FALSE(allowed.isCurve());
  std::string kind;
  allowed.opened = [&](CurveSheet& open) {
    // Row -1 asks for the column's own cell, so its kind can be read without relying on a node
    // row.
    kind = open.table().cellAt(-1, 1)->kindName();
    KyWinScript().click(IDCANCEL);
  };
  ASSERT_EQ(allowed.DoModal(), IDCANCEL);
  EXPECT_EQ(kind, QorUiCellAngle().kindName());
}

// A straight layout refuses positions and bays not above zero, a radial one zero angles.
TEST_F(QorUiWshtNodesBaysTest, BothColumnsCheckAsTheirKindOfLayoutAsks)
{
  KyDbObjectId radial;
  auto grid = std::make_unique<QorDbLayoutGrid2d>();
  ASSERT_EQ(grid->setShapeType(QorImpLayoutGrid2d::kRadial), Kymo::eOk);
  ASSERT_EQ(qorAppendToCurrentSpace(std::move(grid), radial), Kymo::eOk);
  const struct {
    const char* name;
    KyDbObjectId id;
    int check;
  } cases[] = {{"straight", curve, kDistPositive}, {"radial", radial, kAngleNotZero}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CurveSheet sheet(nullptr, c.id, true);
    std::vector<int> checks;
    sheet.opened = [&](CurveSheet& open) {
      // Both columns must carry the same check. The dynamic_cast to a reference throws if a cell
      // is not a measure cell, so a wrong kind of cell cannot go by unnoticed.
      for (int column : {1, 2})
        checks.push_back(
            dynamic_cast<const QorUiCellMeasure&>(*open.table().cellAt(-1, column)).checkKind());
      KyWinScript().click(IDCANCEL);
    };
    ASSERT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(checks, (std::vector<int>{c.check, c.check})) << "position, then bay";
  }
}

TEST_F(QorUiWshtNodesBaysTest, AnotherObjectIsNeitherLoadedNorChanged)
{
  KyDbObjectId line;
  ASSERT_EQ(qorAppendToCurrentSpace(
                std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)), line),
            Kymo::eOk);
  CurveSheet sheet(nullptr, line, true);
  // Starts at -1 so that a callback that never ran cannot pass for an empty table.
  int rows = -1;
  sheet.opened = [&](CurveSheet& open) {
    rows = open.table().rowCount();
    KyWinScript().click(IDOK);
  };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(rows, 0);
  // OK on a plain line goes through without loading or applying, and not even a start position is
  // left in the worksheet.
  EXPECT_TRUE(sheet.positions().empty());
}

} // namespace qor_nodes_bays_test
