// QorSlabEdgesAuditTest.cpp - what the rows of the slab edge list show a
// user: which edge each row is, and the names of the edge's style and
// orientation, for slabs and roof slabs alike.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>

#include "EdifexApp.h"
#include "KyWinDriver.h"
#include "QorDbSlabBase.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorSlabEdgeCommands.h"
#include "QorSlabEdgesListCtrl.h"
#include "QorSlabStyles.h"
#include "QorUiMarkers.h"

namespace {

// In radians, as edges and edge styles hold their angles. The list shows degrees, so an edge set
// to pi / 6 is expected to read 30.
constexpr double kEdgeRowsRightAngle = std::numbers::pi / 2.0;
// Ids of texts fetched with qorEdifexText. The orientation cell is expected to show this one for
// orientation 1 and the plumb one for 0.
constexpr unsigned kEdgeRowsSquareText = 6398;
constexpr unsigned kEdgeRowsPlumbText = 6397;

class QorSlabEdgeRowsTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // The driver is one shared instance, so whatever an earlier test left in it is dropped before
    // this test opens a window.
    KyWinDriver::instance().reset();
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// A square slab (kind 0) or roof slab (kind 1), 100 wide.
  KyDbObjectId addSquare(int kind)
  {
    std::unique_ptr<QorDbSlabBase> slab;
    if (kind == 0)
      slab = std::make_unique<QorDbSlab>();
    else
      slab = std::make_unique<QorDbRoofSlab>();
    slab->setDatabaseDefaults(drawing());
    QorSlabOutline outline;
    // The order of the corners fixes the edge numbers: edge 0 runs along y = 0, edge 1 along x =
    // 100, edge 2 along y = 100 and edge 3 back along x = 0.
    EXPECT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}})),
              Kymo::eOk);
    EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
    return add(std::move(slab));
  }
  /// An edge style of the kind's own dictionary.
  KyDbObjectId addEdgeStyle(const char* name, int kind)
  {
    std::unique_ptr<KyDbObject> record;
    KyDbObjectId id;
    if (kind == 0) {
      QorDictSlabEdgeStyle styles(drawing());
      EXPECT_TRUE(styles.isValid());
      record = styles.createRecord();
      // The defaults go in while the record is still at hand: setAt takes it over by move and
      // leaves only the id to return.
      QorDbSlabEdgeStyle::cast(record.get())->setDefaults(10, kEdgeRowsRightAngle, 1);
      EXPECT_EQ(styles.setAt(name, std::move(record), &id), Kymo::eOk);
    } else {
      QorDictRoofSlabEdgeStyle styles(drawing());
      EXPECT_TRUE(styles.isValid());
      record = styles.createRecord();
      QorDbRoofSlabEdgeStyle::cast(record.get())->setDefaults(10, kEdgeRowsRightAngle, 1);
      EXPECT_EQ(styles.setAt(name, std::move(record), &id), Kymo::eOk);
    }
    return id;
  }
  // Changes a copy of the edge and hands it back. The replacing call gets no index, so the copy
  // has to keep its id. The index must be one the slab has, 0 to 3 for the square. A failed ASSERT
  // leaves only this helper, not the test that called it.
  static void setEdge(KyDbObjectId id, int index, const std::function<void(QorSlabEdge&)>& change)
  {
    KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(slab);
    QorSlabEdge edge = *qorSlabEdgeAt(*slab, index);
    change(edge);
    ASSERT_EQ(qorSlabReplaceEdges(*slab, {edge}), Kymo::eOk);
  }
  static std::vector<int> idsOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForRead);
    std::vector<int> ids;
    for (const QorSlabEdge& edge : slab->outline().ringAt(0)->edges)
      ids.push_back(edge.id & 0xFFFF);
    return ids;
  }
};

struct SlabEdgeRowCase {
  const char* name;
  int kind;    // 0 slab, 1 roof slab
  // Counted from 0, while the title counts from 1: edge 3 is the row titled "4".
  int edge;    // the one edge listed
  bool styled; // the edge has the style "Fascia" of its kind
  int orientation;
  const char* title; // the row's title
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failing case is printed as raw bytes.
void PrintTo(const SlabEdgeRowCase& c, std::ostream* out)
{
  *out << c.name;
}

class QorSlabEdgeRowCases : public QorSlabEdgeRowsTest,
                            public ::testing::WithParamInterface<SlabEdgeRowCase> {};

TEST_P(QorSlabEdgeRowCases, TheRowShowsTheEdgesNumberStyleOrientationAndAngle)
{
  const SlabEdgeRowCase& c = GetParam();
  const KyDbObjectId slab = addSquare(c.kind);
  const KyDbObjectId style = addEdgeStyle("Fascia", c.kind);
  setEdge(slab, c.edge, [&](QorSlabEdge& edge) {
    edge.edgeStyleId = c.styled ? style : KyDbObjectId();
    edge.orientation = c.orientation;
    // Differs from the style's right angle, so a cell reading 30 can only come from the edge's own
    // value.
    edge.angle = std::numbers::pi / 6.0;
  });
  // Read before the write guard below is taken, because idsOf opens the slab itself.
  const int id = idsOf(slab)[std::size_t(c.edge)];

  KyDbOpenGuard<QorDbSlabBase> open(slab, KyDbOpenMode::eForWrite);
  CWnd owner;
  // The list is a child window and needs a parent; this popup is made without WS_VISIBLE and stays
  // hidden.
  ASSERT_TRUE(owner.CreateEx(0, "Static", "", WS_POPUP, RECT{0, 0, 400, 300}, nullptr, 0));
  QorSlabEdgesListCtrl list;
  ASSERT_TRUE(list.create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 380, 280}, &owner, 5));
  list.loadEdges(open.get(), {id});

  ASSERT_EQ(list.getRowCount(), 1);
  EXPECT_EQ(list.getRowText(0), c.title);
  EXPECT_EQ(list.cellText(0, QorSlabEdgesListCtrl::kEdgeStyle),
            c.styled ? std::string("Fascia") : qorUiNoneText());
  EXPECT_EQ(list.cellText(0, QorSlabEdgesListCtrl::kOrientation),
            qorEdifexText(c.orientation == 1 ? kEdgeRowsSquareText : kEdgeRowsPlumbText));
  // atof stops at the first character that isn't part of the number, so a degree sign after it
  // does no harm; the tolerance leaves room for rounding in the text.
  EXPECT_NEAR(std::atof(list.cellText(0, QorSlabEdgesListCtrl::kAngle).c_str()), 30.0, 0.01);
  std::vector<int> selected;
  // Nothing has clicked the list, so this shows that loading alone selects the row.
  list.getSelectedEdgeIds(selected);
  EXPECT_EQ(selected, std::vector<int>{id}) << "the only row is selected";
  list.DestroyWindow();
  owner.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QorSlabEdgeRowCases,
    ::testing::Values(SlabEdgeRowCase{"ASlabsFirstEdgeSquareWithItsStyle", 0, 0, true, 1, "1"},
                      SlabEdgeRowCase{"ASlabsLastEdgePlumbWithoutStyle", 0, 3, false, 0, "4"},
                      SlabEdgeRowCase{"ARoofSlabsSecondEdgeWithItsStyle", 1, 1, true, 0, "2"},
                      SlabEdgeRowCase{"ARoofSlabsThirdEdgeSquareWithoutStyle", 1, 2, false, 1,
                                      "3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorSlabEdgeRowsTest, EveryEdgeIsListedByItsPositionAndARoofSlabsByItsRoofSlabEdgeStyle)
{
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind == 0 ? "slab" : "roof slab");
    const KyDbObjectId slab = addSquare(kind);
    // The name differs by kind, so a roof slab whose style was looked up among the slab edge
    // styles could not show the expected text.
    const KyDbObjectId own = addEdgeStyle(kind == 0 ? "SlabOwn" : "RoofOwn", kind);
    setEdge(slab, 0, [&](QorSlabEdge& edge) { edge.edgeStyleId = own; });
    KyDbOpenGuard<QorDbSlabBase> open(slab, KyDbOpenMode::eForWrite);
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "Static", "", WS_POPUP, RECT{0, 0, 400, 300}, nullptr, 0));
    QorSlabEdgesListCtrl list;
    ASSERT_TRUE(list.create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 380, 280}, &owner, 5));
    list.loadAllEdges(open.get());
    ASSERT_EQ(list.getRowCount(), 4);
    EXPECT_EQ(list.cellText(0, QorSlabEdgesListCtrl::kEdgeStyle),
              kind == 0 ? "SlabOwn" : "RoofOwn");
    for (int row = 0; row < 4; ++row)
      EXPECT_EQ(list.getRowText(row), std::to_string(row + 1));
    list.DestroyWindow();
    owner.DestroyWindow();
  }
}

TEST_F(QorSlabEdgeRowsTest, ResettingToTheStylePutsBackEachValueThatWasChanged)
{
  const struct {
    const char* name;
    std::function<void(QorSlabEdge&)> change;
  } cases[] = {
      {"overhang", [](QorSlabEdge& edge) { edge.overhang = 3; }},
      {"angle", [](QorSlabEdge& edge) { edge.angle = std::numbers::pi / 6.0; }},
      {"orientation", [](QorSlabEdge& edge) { edge.orientation = 0; }},
      {"all three",
       [](QorSlabEdge& edge) {
         edge.overhang = 3;
         edge.angle = std::numbers::pi / 6.0;
         edge.orientation = 0;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId slab = addSquare(0);
    // The drawing is shared by the four cases, so each style is named after its case to keep the
    // names apart.
    const KyDbObjectId style = addEdgeStyle(c.name, 0); // defaults 10, a right angle, square
    // All three values start at the style's defaults and the case's change comes last, so only
    // what the case names differs from the style.
    setEdge(slab, 0, [&](QorSlabEdge& edge) {
      edge.edgeStyleId = style;
      edge.overhang = 10;
      edge.angle = kEdgeRowsRightAngle;
      edge.orientation = 1;
      c.change(edge);
    });
    const int id = idsOf(slab)[0];
    {
      // The inner scope closes the slab and ends the windows before the slab is opened again for
      // reading; the checks after it thus see what the slab kept, not what the list shows.
      KyDbOpenGuard<QorDbSlabBase> open(slab, KyDbOpenMode::eForWrite);
      CWnd owner;
      ASSERT_TRUE(owner.CreateEx(0, "Static", "", WS_POPUP, RECT{0, 0, 400, 300}, nullptr, 0));
      QorSlabEdgesListCtrl list;
      ASSERT_TRUE(list.create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 380, 280}, &owner, 5));
      list.loadEdges(open.get(), {id});
      EXPECT_TRUE(list.canResetSelectedToStyle());
      list.resetSelectedToStyle();
      EXPECT_FALSE(list.canResetSelectedToStyle()) << "nothing left to reset";
      EXPECT_EQ(list.cellText(0, QorSlabEdgesListCtrl::kOrientation),
                qorEdifexText(kEdgeRowsSquareText));
      list.DestroyWindow();
      owner.DestroyWindow();
    }
    KyDbOpenGuard<QorDbSlabBase> open(slab, KyDbOpenMode::eForRead);
    const QorSlabEdge& edge = open->outline().ringAt(0)->edges[0];
    EXPECT_EQ(edge.overhang, 10.0);
    EXPECT_NEAR(edge.angle, kEdgeRowsRightAngle, 1e-12);
    EXPECT_EQ(edge.orientation, 1);
  }
}

} // namespace
