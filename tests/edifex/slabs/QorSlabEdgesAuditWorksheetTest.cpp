// QorSlabEdgesAuditWorksheetTest.cpp - the edges worksheet on several
// objects and on slabs with holes, and edge records written to the edges of
// any ring.
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "KyDbLine.h"
#include "KyWinDriver.h"
#include "QorDbSlabBase.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGsSlabEdgesViewer.h"
#include "QorSlabEdgesListCtrl.h"
#include "QorSlabStyles.h"
#include "QorUiWshtSlabBaseEdges.h"

namespace {

constexpr double kWshtAuditRightAngle = std::numbers::pi / 2.0;

class QorSlabEdgesWorksheetAuditTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
  }
  void TearDown() override
  {
    // A source is a callable that may refer to locals of the test, so it is taken out first, even
    // when a test ended early.
    KyWinDriver::instance().setSource(nullptr);
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// A square slab (kind 0) or roof slab (kind 1) 100 wide at x; with a
  /// hole, a square hole of 20 inside it.
  KyDbObjectId addSquare(double x, int kind, bool hole = false)
  {
    std::unique_ptr<QorDbSlabBase> slab;
    if (kind == 0)
      slab = std::make_unique<QorDbSlab>();
    else
      slab = std::make_unique<QorDbRoofSlab>();
    slab->setDatabaseDefaults(drawing());
    QorSlabOutline outline;
    EXPECT_EQ(
        outline.addRing(QorSlabOutline::ringOf({{x, 0}, {x + 100, 0}, {x + 100, 100}, {x, 100}})),
        Kymo::eOk);
    // The hole spans 40 to 60 both ways from the slab's corner, so it lies clear of the outer
    // edges. It becomes ring 1, with four edges of its own.
    if (hole)
      EXPECT_EQ(outline.addHole({{x + 40, 40}, {x + 60, 40}, {x + 60, 60}, {x + 40, 60}}),
                Kymo::eOk);
    EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
    return add(std::move(slab));
  }
  KyDbObjectId addEdgeStyle(const char* name, double overhang, int kind)
  {
    std::unique_ptr<KyDbObject> record;
    KyDbObjectId id;
    if (kind == 0) {
      QorDictSlabEdgeStyle styles(drawing());
      EXPECT_TRUE(styles.isValid());
      record = styles.createRecord();
      // Right angle and square are the same for all the styles made here; only the overhang and
      // the name tell them apart.
      QorDbSlabEdgeStyle::cast(record.get())->setDefaults(overhang, kWshtAuditRightAngle, 1);
      EXPECT_EQ(styles.setAt(name, std::move(record), &id), Kymo::eOk);
    } else {
      QorDictRoofSlabEdgeStyle styles(drawing());
      EXPECT_TRUE(styles.isValid());
      record = styles.createRecord();
      QorDbRoofSlabEdgeStyle::cast(record.get())->setDefaults(overhang, kWshtAuditRightAngle, 1);
      EXPECT_EQ(styles.setAt(name, std::move(record), &id), Kymo::eOk);
    }
    return id;
  }
  // Goes ring by ring, the outer one first, which is the order the worksheet's rows are compared
  // with. An object that doesn't open as a slab gives an empty list.
  static std::vector<int> edgeIdsOf(KyDbObjectId id)
  {
    std::vector<int> ids;
    KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForRead);
    if (!slab)
      return ids;
    for (int r = 0; r < slab->outline().ringCount(); ++r)
      for (const QorSlabEdge& edge : slab->outline().ringAt(r)->edges)
        ids.push_back(edge.id);
    return ids;
  }
  /// Runs the worksheet on the objects; `look` sees it once its list is up,
  /// then OK is clicked.
  INT_PTR runWorksheet(const std::vector<KyDbObjectId>& ids,
                       const std::function<void(QorUiWshtSlabBaseEdges&)>& look)
  {
    QorUiWshtSlabBaseEdges sheet(nullptr, ids);
    // Separates the polls before the list is up from those after. It is also checked at the end,
    // since a dialog that closed without showing its list would otherwise pass unnoticed.
    bool looked = false;
    // DoModal doesn't return until the dialog closes, so the work is done from this source while
    // it runs: it waits in steps until the active window has the edge list, calls look once,
    // clicks OK, and then has nothing more to give.
    KyWinDriver::instance().setSource([&]() -> std::optional<KyWinAction> {
      if (looked)
        return std::nullopt;
      HWND dialog = ::GetActiveWindow();
      if (!dialog || !::GetDlgItem(dialog, QorSlabEdgesPane::kEdgeList))
        return KyWinAction{"wait", "10"};
      // Set before look is called, so that a poll arriving while look runs gets no action instead
      // of running it a second time.
      looked = true;
      look(sheet);
      return KyWinAction{"click", std::to_string(IDOK)};
    });
    sheet.setDatabase(drawing());
    const INT_PTR result = sheet.DoModal();
    // The source refers to this function's locals, so it must be gone before they are.
    KyWinDriver::instance().setSource(nullptr);
    EXPECT_TRUE(looked) << "the worksheet never showed its list";
    return result;
  }
};

// ---- which object the worksheet shows

TEST_F(QorSlabEdgesWorksheetAuditTest, TheWorksheetShowsTheFirstSlabOfTheObjectsItIsGiven)
{
  const struct {
    const char* name;
    std::vector<int> kinds; // 0 slab, 1 roof slab, 2 line
    // For the kinds {2, 0, 1} the line at index 0 is passed over and the slab at index 1 is shown;
    // the roof slab after it plays no part.
    std::size_t shown;      // index of the object whose edges are listed
    const char* section;
  } cases[] = {
      {"a slab before a roof slab", {0, 1}, 0, "SlabEditEdgesWsht"},
      {"a roof slab before a slab", {1, 0}, 0, "RoofSlabEditEdgesWsht"},
      {"a line, then a slab and a roof slab", {2, 0, 1}, 1, "SlabEditEdgesWsht"},
      {"two slabs", {0, 0}, 0, "SlabEditEdgesWsht"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<KyDbObjectId> ids;
    for (std::size_t i = 0; i < c.kinds.size(); ++i) {
      // Squares are 100 wide and start 200 apart, so two of them span 0 to 100 and 200 to 300 and
      // never touch.
      const double x = 200.0 * static_cast<double>(i);
      if (c.kinds[i] == 2)
        ids.push_back(
            add(std::make_unique<KyDbLine>(KyGePoint3d(x, 0, 0), KyGePoint3d(x + 1, 0, 0))));
      else
        ids.push_back(addSquare(x, c.kinds[i]));
    }
    // Filled inside look and checked afterwards, because the sheet is a local of runWorksheet and
    // is gone when that returns.
    std::vector<int> rows;
    std::string section;
    KyDbObjectId shown;
    EXPECT_EQ(runWorksheet(ids,
                           [&](QorUiWshtSlabBaseEdges& sheet) {
                             rows = sheet.pane().list().edgeIds();
                             section = sheet.worksheetName();
                             if (sheet.slab())
                               shown = sheet.slab()->objectId();
                           }),
              IDOK);
    EXPECT_EQ(shown, ids[c.shown]);
    EXPECT_EQ(rows, edgeIdsOf(ids[c.shown]));
    EXPECT_EQ(section, c.section);
    KyWinDriver::instance().reset();
  }
}

TEST_F(QorSlabEdgesWorksheetAuditTest, TheWorksheetOpensWithTheFirstEdgeHighlighted)
{
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind == 0 ? "a slab" : "a roof slab");
    const KyDbObjectId slab = addSquare(0, kind);
    // Optional, so that a pane without a viewer is told apart from a viewer that highlights
    // nothing.
    std::optional<std::vector<int>> highlighted;
    EXPECT_EQ(runWorksheet({slab},
                           [&](QorUiWshtSlabBaseEdges& sheet) {
                             if (sheet.pane().viewer())
                               highlighted = sheet.pane().viewer()->highlightedEdges();
                           }),
              IDOK);
    ASSERT_TRUE(highlighted) << "no viewer";
    EXPECT_EQ(*highlighted, (std::vector<int>{edgeIdsOf(slab).front()}));
    KyWinDriver::instance().reset();
  }
}

// ---- a style's edge styles given to a slab with a hole, the worksheet closed

TEST_F(QorSlabEdgesWorksheetAuditTest,
       AStylesEdgeStylesReachTheHoleAndOnlyTheOuterFirstEdgeIsSingledOut)
{
  // Indexed by kind, since slabs and roof slabs take their edge styles from different
  // dictionaries. The styles are made once and serve all the cases.
  const KyDbObjectId general[] = {addEdgeStyle("General", 1, 0), addEdgeStyle("General", 1, 1)};
  const KyDbObjectId first[] = {addEdgeStyle("First", 2, 0), addEdgeStyle("First", 2, 1)};
  const struct {
    const char* name;
    int kind;
    bool withGeneral, withFirst;
    bool answer;
    // the style of edge 0 of the outer ring, of its other edges, of every hole edge:
    // 0 none, 1 general, 2 first
    int outerFirst, outerOthers, hole;
  } cases[] = {
      {"a roof-slab style gives only the outer first edge its own", 1, true, true, true, 2, 1, 1},
      {"a slab style gives every edge of both rings the general style", 0, true, true, true, 1, 1,
       1},
      {"a roof-slab style with only a first-edge style leaves the hole", 1, false, true, true, 2, 0,
       0},
      {"a roof-slab style with only a general style gives it to both rings", 1, true, false, true,
       1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId slab = addSquare(0, c.kind, true);
    // The style is never added to the drawing; it only carries the edge style ids into the call.
    std::unique_ptr<QorSlabStyleBase> style;
    if (c.kind == 0)
      style = std::make_unique<QorDbSlabStyle>();
    else
      style = std::make_unique<QorDbRoofSlabStyle>();
    if (c.withGeneral)
      ASSERT_EQ(style->setEdgeStyleId(general[c.kind]), Kymo::eOk);
    if (c.withFirst)
      ASSERT_EQ(style->setFirstEdgeStyleId(first[c.kind]), Kymo::eOk);
    KyDbOpenGuard<QorDbSlabBase> open(slab, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(open);
    ASSERT_EQ(open->outline().ringCount(), 2);
    QorUiWshtSlabBaseEdges sheet(nullptr, open.get());
    // No window is made here, so the slab is loaded by hand. The changes go straight to the slab
    // held open for write, and the checks below read them from the same open object.
    sheet.loadFromObject(open.get());
    EXPECT_EQ(sheet.applyStyleEdgeDefaults(*style), c.answer);
    // Turns the codes of a case into ids. A roof slab with codes 2, 1, 1 expects the first-edge
    // style on edge 0 of the outer ring and the general one on its other three edges and all four
    // of the hole. Edge 0 of the hole isn't singled out.
    const KyDbObjectId wanted[] = {KyDbObjectId(), general[c.kind], first[c.kind]};
    const QorSlabOutline& outline = open->outline();
    EXPECT_EQ(outline.edgeAt(0, 0)->edgeStyleId, wanted[c.outerFirst]);
    for (int e = 1; e < outline.ringAt(0)->count(); ++e)
      EXPECT_EQ(outline.edgeAt(0, e)->edgeStyleId, wanted[c.outerOthers]) << "outer edge " << e;
    for (int e = 0; e < outline.ringAt(1)->count(); ++e)
      EXPECT_EQ(outline.edgeAt(1, e)->edgeStyleId, wanted[c.hole]) << "hole edge " << e;
  }
}

// ---- edge records

TEST_F(QorSlabEdgesWorksheetAuditTest, EachValueOfAnEdgeRecordReachesTheEdgeOfEitherRing)
{
  const KyDbObjectId edgeStyle = addEdgeStyle("Record", 3, 0);
  // Each change has to give a value the edge doesn't have yet. The orientation is therefore
  // swapped, 1 - 0 = 1 or 1 - 1 = 0, instead of being set to a fixed value.
  const struct {
    const char* name;
    std::function<void(QorSlabEdge&)> change;
  } values[] = {
      {"overhang", [](QorSlabEdge& e) { e.overhang = 40; }},
      {"angle", [](QorSlabEdge& e) { e.angle = 1.2; }},
      {"orientation", [](QorSlabEdge& e) { e.orientation = 1 - e.orientation; }},
      {"edge style", [&](QorSlabEdge& e) { e.edgeStyleId = edgeStyle; }},
  };
  const struct {
    const char* name;
    int ring, edge;
  } places[] = {{"outer ring", 0, 2}, {"hole", 1, 3}};
  for (const auto& place : places)
    for (const auto& value : values) {
      SCOPED_TRACE(std::string(place.name) + ", " + value.name);
      // A new slab for each of the eight pairs of place and value, so that no earlier change can
      // hide in the comparison.
      const KyDbObjectId id = addSquare(0, 0, true);
      KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForWrite);
      ASSERT_TRUE(slab);
      // A copy, not a reference: it has to keep the old edges after setEdgeRecord has changed the
      // slab.
      const QorSlabOutline before = slab->outline();
      QorSlabEdge record = *before.edgeAt(place.ring, place.edge);
      value.change(record);
      // If the change did nothing, the comparison below would hold even when setEdgeRecord wrote
      // nothing.
      ASSERT_NE(record, *before.edgeAt(place.ring, place.edge));
      EXPECT_EQ(slab->setEdgeRecord(place.ring, place.edge, record), Kymo::eOk);
      for (int r = 0; r < before.ringCount(); ++r)
        for (int e = 0; e < before.ringAt(r)->count(); ++e) {
          // All eight edges are compared, so a record written to the same index of the wrong ring
          // fails twice: at the edge that was hit and at the one that was missed.
          const bool target = r == place.ring && e == place.edge;
          EXPECT_EQ(*slab->outline().edgeAt(r, e), target ? record : *before.edgeAt(r, e))
              << "ring " << r << " edge " << e;
        }
      // The slab must still form a solid with the changed edge, for instance with an overhang of
      // 40 on a hole only 20 wide.
      EXPECT_GT(slab->volume(), 0.0);
    }
}

} // namespace
