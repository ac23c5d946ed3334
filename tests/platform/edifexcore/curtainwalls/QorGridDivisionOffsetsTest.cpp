// QorGridDivisionOffsetsTest.cpp - the offsets a division of the element
// library takes (an edge flush with the range's end is a valid one), and
// what the edge-profile editor record keeps of the edit.
#include <limits>

#include "QorCurtainWallGridParts.h"
#include "QorCurtainWallStyles.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"

namespace {

class QorGridDivisionOffsetsTest : public QorEdifexTestDrawing {};

TEST_F(QorGridDivisionOffsetsTest, EveryOffsetFromZeroUpIsTakenAndKept)
{
  struct Case {
    const char* name;
    double value;
    bool taken;
  };
  const Case cases[] = {
      {"Zero", 0.0, true},
      {"Small", 0.5, true},
      {"Large", 1.0e6, true},
      {"Negative", -0.5, false},
      {"Infinite", std::numeric_limits<double>::infinity(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorGeNestedGridDivisionTwoOffsets two;
    QorGeNestedGridDivisionSingleOffset single;
    const auto status = [&](Kymo::ErrorStatus es) { return es == Kymo::eOk; };
    EXPECT_EQ(status(two.setFirstOffset(c.value)), c.taken);
    EXPECT_EQ(status(two.setSecondOffset(c.value)), c.taken);
    EXPECT_EQ(status(single.setOffset(c.value)), c.taken);
    const double kept = c.taken ? c.value : 100.0;
    EXPECT_EQ(two.firstOffset(), kept);
    EXPECT_EQ(two.secondOffset(), kept);
    EXPECT_EQ(single.offset(), kept);
  }
}

TEST_F(QorGridDivisionOffsetsTest, TheEdgeProfileEditorKeepsItsEdgeAndTheStyleItReportsTo)
{
  QorDictCurtainWallLayoutStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  const KyDbObjectId style = styles.getStandardRecordId();
  ASSERT_FALSE(style.isNull());
  QorDbGridAssemblyEdgeProfileEditor editor;
  EXPECT_EQ(editor.edge(), 0u);
  EXPECT_TRUE(editor.reportedId().isNull());
  ASSERT_EQ(editor.setEdge(0x80000007u), Kymo::eOk);
  ASSERT_EQ(editor.setReportedId(style), Kymo::eOk);
  EXPECT_EQ(editor.edge(), 0x80000007u) << "all 32 bits of the edge value";
  EXPECT_EQ(editor.reportedId(), style);
  // A copy in memory, filed through the copy filer: it has no drawing to
  // keep ids in, so only the edge is compared.
  std::unique_ptr<KyRxObject> copy(editor.clone());
  const auto* copied = QorDbGridAssemblyEdgeProfileEditor::cast(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->edge(), 0x80000007u);
}

} // namespace
