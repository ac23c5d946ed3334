// QorSlabEdgesAuditModifyTest.cpp - edge values taken by Enter at the command
// line, and every edge picked on a slab listed for editing.
#include <functional>

#include "KyWinDriver.h"
#include "QorDbSlabBase.h"
#include "QorEdifexModuleTest.h"
#include "QorSlabEdgeCommands.h"
#include "QorSlabEdgesListCtrl.h"
#include "QorUiDlgSlabEditEdges.h"

namespace {

// Runs the slab edge commands on a square slab in a test drawing and checks the edge records or
// the dialog rows that result. One test sets every edge to a starting value, runs the modify
// command and reads the edges back. The other feeds picked points to the edit command, while a
// source installed in the window driver reads the dialog's list and then presses OK. That driver
// is a single shared instance, so it is reset before and after each test.
class QorSlabEdgesAuditTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
  }
  void TearDown() override
  {
    // The source from listedAfterPicks holds a reference to that call's local rows. If the dialog
    // never showed its list, the source is still installed here and must go before anything polls
    // it again.
    KyWinDriver::instance().setSource(nullptr);
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// A square slab 100 wide at x: edge 0 along the bottom, then counter-clockwise.
  KyDbObjectId addSquare(double x = 0.0)
  {
    auto slab = std::make_unique<QorDbSlab>();
    slab->setDatabaseDefaults(drawing());
    QorSlabOutline outline;
    EXPECT_EQ(
        outline.addRing(QorSlabOutline::ringOf({{x, 0}, {x + 100, 0}, {x + 100, 100}, {x, 100}})),
        Kymo::eOk);
    EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
    return add(std::move(slab));
  }
  static std::vector<QorSlabEdge> edgesOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForRead);
    // The edges are returned as a copy, so they stay usable after the guard closes the slab. A
    // slab that can't be opened gives an empty vector.
    return slab ? slab->outline().ringAt(0)->edges : std::vector<QorSlabEdge>{};
  }
  static void setEveryEdge(KyDbObjectId id, const std::function<void(QorSlabEdge&)>& change)
  {
    KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForWrite);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(slab);
    std::vector<QorSlabEdge> edges = slab->outline().ringAt(0)->edges;
    for (QorSlabEdge& edge : edges)
      change(edge);
    ASSERT_EQ(qorSlabReplaceEdges(*slab, edges), Kymo::eOk);
  }
  /// The edge ids the edit-edges dialog lists when it opens; it is closed by OK.
  std::vector<int> listedAfterPicks(std::deque<std::string> picks)
  {
    std::vector<int> rows;
    // Until the active window has the edge list, each poll answers with a wait. The ids are read
    // before the click on OK, while the list still exists.
    KyWinDriver::instance().setSource([&rows]() -> std::optional<KyWinAction> {
      HWND dialog = ::GetActiveWindow();
      HWND list = dialog ? ::GetDlgItem(dialog, QorUiDlgSlabEditEdges::kEdgeList) : nullptr;
      auto* edges =
          list ? dynamic_cast<QorSlabEdgesListCtrl*>(CWnd::FromHandlePermanent(list)) : nullptr;
      if (!edges)
        return KyWinAction{"wait", "10"};
      rows = edges->edgeIds();
      KyWinDriver::instance().setSource(nullptr);
      return KyWinAction{"click", std::to_string(IDOK)};
    });
    picks.push_back("");
    mSaid = runCommand("QorSlabEdgeEdit", std::move(picks));
    return rows;
  }
  std::string mSaid;
};

// Enter at the value question takes the offered value for every edge of the scope.
TEST_F(QorSlabEdgesAuditTest, EnterAtTheValueTakesTheOfferedValue)
{
  // Each starting value differs from the expected one (25 against 0, 0 against 1), so an edge the
  // command leaves alone fails the check.
  const struct {
    const char* name;
    const char* property;
    std::function<void(QorSlabEdge&)> before;
    std::function<void(const QorSlabEdge&)> check;
  } cases[] = {
      {"an overhang of nothing", "OVerhang", [](QorSlabEdge& e) { e.overhang = 25; },
       [](const QorSlabEdge& e) { EXPECT_EQ(e.overhang, 0.0); }},
      {"a square edge", "Orientation", [](QorSlabEdge& e) { e.orientation = 0; },
       [](const QorSlabEdge& e) { EXPECT_EQ(e.orientation, 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId slab = addSquare();
    setEveryEdge(slab, c.before);
    const std::string said = runCommand(
        "QorSlabModifyEdges", {"#" + slab.handle().text(), "", "All", c.property, "", ""});
    SCOPED_TRACE(said);
    const std::vector<QorSlabEdge> edges = edgesOf(slab);
    // Without this, an empty result from edgesOf would skip the loop and pass.
    ASSERT_EQ(edges.size(), 4u);
    for (const QorSlabEdge& edge : edges)
      c.check(edge);
  }
}

// Every edge picked is listed once, in the order of the outline, whatever
// the order of picking.
TEST_F(QorSlabEdgesAuditTest, EveryEdgePickedIsListed)
{
  const KyDbObjectId slab = addSquare();
  const std::vector<QorSlabEdge> edges = edgesOf(slab);
  ASSERT_EQ(edges.size(), 4u);
  // Pick 50,100 lies on the top edge, from (100,100) to (0,100), which is edges[2]; 100,50 lies on
  // edges[1]. Picking top then right must therefore still list edges[1] first.
  const struct {
    const char* name;
    std::deque<std::string> picks;
    std::vector<int> rows;
  } cases[] = {
      {"top, then right", {"50,100", "100,50"}, {edges[1].id, edges[2].id}},
      {"right, then left, then top",
       {"100,50", "0,50", "50,100"},
       {edges[1].id, edges[2].id, edges[3].id}},
      {"the first edge, along the bottom", {"50,0", "100,50"}, {edges[0].id, edges[1].id}},
      {"right twice between", {"100,50", "50,100", "100,50"}, {edges[1].id, edges[2].id}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(listedAfterPicks(c.picks), c.rows) << mSaid;
  }
}

} // namespace
