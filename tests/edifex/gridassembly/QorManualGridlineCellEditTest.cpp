// QorManualGridlineCellEditTest.cpp - the cells of the manual gridline list
// as the user edits them in the division pane: which offsets may be
// negative, and the choices the measured-from cell offers.
#include <gtest/gtest.h>

#include "EdifexApp.h"
#include "QorGroupedListNodes.h"
#include "QorUiFvDivisionEditorFixture.h"

namespace {

using EdgeDef = QorGeNestedGridDivisionManualEdgeDef;
using GridlineList = QorManualGridlineListCtrl;

// Each test puts one known edge into the division with showOneEdge, queues the user's steps
// through KyWinScript, then opens a cell of row 0 with editCell and reads the result from the edge
// itself. The steps have to be queued before editCell, which runs the whole edit before it
// returns.
class QorManualGridlineCellEditTest : public QorUiFvDivisionEditorTest {
protected:
  void TearDown() override
  {
    // A step left over means that the edit ended early or that an expected message did not appear.
    // For a refused offset the unused "ok" answer would be found here.
    EXPECT_FALSE(KyWinDriver::instance().next()) << "the edit took every scripted step";
    QorUiFvDivisionEditorTest::TearDown();
  }
  /// The pane showing a manual division of one edge at 10 from the base.
  DivisionEditor* showOneEdge(int base)
  {
    manual = dynamic_cast<QorGeNestedGridDivisionManual*>(division(3));
    // EXPECT and a null return, because ASSERT_NE needs a void function; the callers stop the test
    // with their own ASSERT_NE.
    EXPECT_NE(manual, nullptr);
    if (!manual)
      return nullptr;
    // Emptied from the front so that the edge added below has index 0, the row editCell opens.
    while (manual->edgeDefCount() > 0)
      manual->removeEdgeDefAt(0);
    auto edge = std::make_unique<EdgeDef>();
    edge->setReference(base);
    edge->setOffset(10);
    EXPECT_EQ(manual->addEdgeDef(std::move(edge)), Kymo::eOk);
    return show(manual);
  }
  void editCell(DivisionEditor* editor, int key)
  {
    GridlineList& list = editor->gridlines();
    // The column is looked up by its key, so the test does not depend on the order in which
    // columns are shown.
    list.editCell(list.columnOfKey(key), 0);
  }
  QorGeNestedGridDivisionManual* manual = nullptr;
};

struct NegativeOffsetCase {
  const char* name;
  int base;
  bool accepted;
};

class QorManualGridlineNegativeOffsetTest
    : public QorManualGridlineCellEditTest,
      public ::testing::WithParamInterface<NegativeOffsetCase> {};

TEST_P(QorManualGridlineNegativeOffsetTest, OnlyAnOffsetFromTheMiddleMayBeNegative)
{
  const NegativeOffsetCase& c = GetParam();
  DivisionEditor* editor = showOneEdge(c.base);
  ASSERT_NE(editor, nullptr);
  KyWinScript script;
  script.set(GridlineList::kDistanceBoxId, "-2").key("Enter");
  // A refused offset brings up a message, which needs an answer of its own after Enter.
  if (!c.accepted)
    script.answer("ok");
  editCell(editor, GridlineList::kOffset);
  // The edge starts at 10 and -2 is typed: from the middle it becomes -2, from the start or the
  // end it stays 10.
  EXPECT_EQ(manual->edgeDefAt(0)->offset(), c.accepted ? -2.0 : 10.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorManualGridlineNegativeOffsetTest,
    ::testing::Values(NegativeOffsetCase{"FromTheStart", EdgeDef::kStart, false},
                      NegativeOffsetCase{"FromTheMiddle", EdgeDef::kMiddle, true},
                      NegativeOffsetCase{"FromTheEnd", EdgeDef::kEnd, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChoiceCase {
  const char* name;
  bool alongCurve;
  int base;
  const char* key; // moving one choice on in the offered order
  int chosen;
};

class QorManualGridlineChoiceTest : public QorManualGridlineCellEditTest,
                                    public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(QorManualGridlineChoiceTest, TheBaseCellOffersStartMiddleEndFromTheEdgesOwnBase)
{
  const ChoiceCase& c = GetParam();
  DivisionEditor* editor = showOneEdge(c.base);
  ASSERT_NE(editor, nullptr);
  // The measuring changes with the pane already showing the division; one move from the edge's
  // base must reach the same place under either setting.
  ASSERT_EQ(manual->setMeasuresAlongCurve(c.alongCurve), Kymo::eOk);
  // The steps stay queued in the driver after this temporary is gone.
  KyWinScript().key(c.key).key("Enter");
  editCell(editor, GridlineList::kOffsetBase);
  EXPECT_EQ(manual->edgeDefAt(0)->reference(), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorManualGridlineChoiceTest,
    ::testing::Values(
        ChoiceCase{"StartThenDownIsMiddle", false, EdgeDef::kStart, "Down", 1},
        ChoiceCase{"MiddleThenDownIsEnd", false, EdgeDef::kMiddle, "Down", 2},
        ChoiceCase{"EndThenUpIsMiddle", false, EdgeDef::kEnd, "Up", 1},
        ChoiceCase{"AlongTheCurveStartThenDownIsMiddle", true, EdgeDef::kStart, "Down", 1},
        ChoiceCase{"AlongTheCurveMiddleThenDownIsEnd", true, EdgeDef::kMiddle, "Down", 2}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
