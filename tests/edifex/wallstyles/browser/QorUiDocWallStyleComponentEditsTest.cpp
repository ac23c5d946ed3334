// QorUiDocWallStyleComponentEditsTest.cpp - adding, inserting, removing,
// reordering and abutting the components of the current wall style, and what
// the views are told of each change.
#include "QorUiDocWallStyleCompFixture.h"

namespace {

class QorUiDocWallStyleComponentEditsTest : public QorUiDocWallStyleCompFixture {};

// The index -1 stands for the current component. In every row the current index drops by one
// whichever component goes, but not below 0: with Q current at 1, removing R leaves the current at
// 0, which is P.
struct RemoveCase {
  const char* what;
  int current;
  int index;
  const char* left;
  int currentAfter;
};

TEST_F(QorUiDocWallStyleComponentEditsTest, RemovingLowersTheCurrentAndTellsTheIndexItHadBefore)
{
  const RemoveCase cases[] = {
      {"the current, last of three", 2, -1, "PQ", 1},
      {"the first, while the last is current", 2, 0, "QR", 1},
      {"the last, while the middle is current", 1, 2, "PQ", 0},
      {"the current, first of three", 0, -1, "QR", 0},
  };
  for (const RemoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case builds its own style, named by its description. start() clears the recorder last,
    // so the exact match on hints below sees nothing but the removal.
    start("PQR", c.current, c.what);
    doc.removeComponent(c.index, true);
    EXPECT_EQ(names(), c.left);
    EXPECT_EQ(doc.currentComponent(), c.currentAfter);
    EXPECT_EQ(views.hints, std::vector<int>({8}));
    EXPECT_EQ(views.indexes, std::vector<int>({c.current}));
  }
}

// The hints are listed in the order sent: 7 for the insertion, then 3 when the auto offset switch
// is on. The flag expected is the one that travels with the 7.
struct InsertCase {
  const char* what;
  bool add;
  bool autoOffset;
  std::vector<int> hints;
  bool flag;
};

TEST_F(QorUiDocWallStyleComponentEditsTest, TheInsertionHintCarriesTheAutoOffsetSwitchOnlyForInsert)
{
  const InsertCase cases[] = {
      {"insert, auto offset on", false, true, {7, 3}, true},
      {"insert, auto offset off", false, false, {7}, false},
      {"add, auto offset on", true, true, {7, 3}, false},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.what);
    start("PQR", 0, c.what);
    doc.setAutoOffset(c.autoOffset);
    if (c.add)
      doc.addComponent(true);
    else
      ASSERT_TRUE(doc.insertComponent(qorTestComponent("N", 1.0, 2.0, 9), -1, true));
    EXPECT_EQ(views.hints, c.hints);
    // Only the first hint's flag is compared. Adding with the switch on sends the same 7 and 3 as
    // inserting, so this flag is what tells the two apart.
    EXPECT_EQ(views.flags.front(), c.flag);
  }
  doc.setAutoOffset(false);
}

TEST_F(QorUiDocWallStyleComponentEditsTest, InsertingWithoutAPlaceGoesAfterTheCurrentComponent)
{
  // Q at index 1 is current, so the place -1 resolves to index 2, between Q and R. The current
  // stays on Q rather than moving to the new component.
  start("PQR", 1);
  ASSERT_TRUE(doc.insertComponent(qorTestComponent("N", 1.0, 2.0, 9), -1, true));
  EXPECT_EQ(names(), "PQNR");
  EXPECT_EQ(doc.currentComponent(), 1);
  EXPECT_EQ(views.indexes, std::vector<int>({2}));
}

TEST_F(QorUiDocWallStyleComponentEditsTest, AnEmptyStyleTakesItsFirstComponent)
{
  for (const bool add : {true, false}) {
    SCOPED_TRACE(add ? "add" : "insert");
    // The full style comes first because start() initialises the document on its first call. It
    // also makes 0 the current index, so the -1 asserted below must come from selecting the empty
    // style.
    start("PQR", 0, add ? "Full for add" : "Full for insert");
    style = qorTestAddStyle(drawing(), add ? "Empty added" : "Empty inserted", "");
    doc.selectStyle(nullptr, drawing(), style, false);
    ASSERT_EQ(doc.currentComponent(), -1);
    if (add)
      doc.addComponent(true);
    else
      EXPECT_TRUE(doc.insertComponent(qorTestComponent("N", 1.0, 2.0, 1), -1, true));
    EXPECT_EQ(doc.componentCount(), 1);
    EXPECT_EQ(doc.currentComponent(), 0);
    // The recorder is not cleared after the empty style is selected, so this also requires that
    // selection to send no hint.
    EXPECT_EQ(views.hints, std::vector<int>({7}));
    EXPECT_EQ(views.indexes, std::vector<int>({0}));
  }
}

TEST_F(QorUiDocWallStyleComponentEditsTest, AbuttingMovesThePreviousEdgeToThisEdgePlusItsWidth)
{
  start("PQR");
  // R: edge 20, width 7.
  doc.abutPreviousComponent(2, true);
  EXPECT_EQ(at(1).edgeOffset().baseValue(), 27.0);
  EXPECT_EQ(at(2).edgeOffset().baseValue(), 20.0);
  EXPECT_EQ(at(0).edgeOffset().baseValue(), 0.0);
  EXPECT_EQ(views.hints, std::vector<int>({3}));
  // Cleared so that the empty hints below speak for the second call alone. Index 3 is one past R,
  // and such a call must move no edge and tell no view.
  views.clear();
  doc.abutPreviousComponent(3, true);
  EXPECT_EQ(at(2).edgeOffset().baseValue(), 20.0);
  EXPECT_TRUE(views.hints.empty());
}

TEST_F(QorUiDocWallStyleComponentEditsTest, SwappingExchangesTwoComponentsAndToleratesAnOutsider)
{
  start("PQR", 1);
  EXPECT_TRUE(doc.swapComponents(0, 2));
  EXPECT_EQ(names(), "RQP");
  // Index 3 lies outside the three components. The call still returns true, so the result does not
  // tell a caller whether anything was exchanged.
  EXPECT_TRUE(doc.swapComponents(0, 3));
  EXPECT_EQ(names(), "RQP");
  EXPECT_EQ(doc.currentComponent(), 1);
  EXPECT_TRUE(views.hints.empty());
}

} // namespace
