// QorUndoControllerTest.cpp - nested undo controllers make one UNDO step and
// talk to the document only at the outermost begin and end.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "QorUndoController.h"

namespace {

// Checks controllers that gather the changes of nested calls into one undo step of a drawing.
// Controllers on one drawing share a count, read with depth(): the first begin opens the
// document's undo group, later ones add to the count, and the end that brings it to zero closes
// the group. The tests follow that count beside the host's own isGroupOpen(), since the two can
// part when a document is closed or a mark is ended elsewhere. Each test starts with a new
// document, and closeAll ends it.
class QorUndoControllerTest : public ::testing::Test {
protected:
  void SetUp() override { mDoc = kyDocManagerPtr()->newDocument(); }
  void TearDown() override { kyDocManagerPtr()->closeAll(); }

  KyDbDatabase* drawing() const { return mDoc->database(); }
  KyDbUndoController* undo() const { return drawing()->undoController(); }
  void addLine() const
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    // An ASSERT in a helper leaves only the helper, so a failed append shows as a failure while
    // the test itself runs on.
    ASSERT_EQ(space->appendKyDbEntity(
                  id, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0))),
              Kymo::eOk);
  }
  // Counts whatever entities model space holds, without looking at their type; the tests add
  // nothing but lines.
  int lines() const
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->modelSpaceId(), KyDbOpenMode::eForRead);
    int count = 0;
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      ++count;
    return count;
  }

  KyApDocument* mDoc = nullptr;
};

TEST_F(QorUndoControllerTest, NestedControllersMakeOneUndoStep)
{
  // A new drawing may already have undo steps, so the test compares with this count instead of
  // with zero.
  const std::size_t before = undo()->undoSteps();
  {
    QorUndoController outer(drawing());
    ASSERT_TRUE(outer.isOpen());
    addLine();
    {
      QorUndoController inner(drawing());
      EXPECT_TRUE(inner.isOpen());
      EXPECT_EQ(QorUndoController::depth(drawing()), 2u);
      addLine();
    }
    // The inner end leaves the step open for the outer one.
    EXPECT_TRUE(undo()->isGroupOpen());
    addLine();
  }
  EXPECT_FALSE(undo()->isGroupOpen());
  EXPECT_EQ(QorUndoController::depth(drawing()), 0u);
  EXPECT_EQ(undo()->undoSteps(), before + 1);
  EXPECT_EQ(lines(), 3);
  // A single undo takes back the three lines, those of the inner controller and those added before
  // and after it.
  ASSERT_EQ(undo()->undo(), Kymo::eOk);
  EXPECT_EQ(lines(), 0);
}

TEST_F(QorUndoControllerTest, AnExplicitEndIsNotRepeatedByTheDestructor)
{
  // Held in an optional so that reset() can run the destructor in the middle of the test, after
  // the explicit end.
  std::optional<QorUndoController> outer(std::in_place, drawing());
  {
    QorUndoController inner(drawing());
    EXPECT_TRUE(inner.end());
    // A second end is refused. Were it counted, the depth would fall from 1 to 0 and close the
    // outer controller's step too early.
    EXPECT_FALSE(inner.end());
  }
  EXPECT_EQ(QorUndoController::depth(drawing()), 1u);
  EXPECT_TRUE(outer->end());
  EXPECT_FALSE(undo()->isGroupOpen());
  outer.reset();
  EXPECT_FALSE(undo()->isGroupOpen());
  EXPECT_EQ(QorUndoController::depth(drawing()), 0u);
}

TEST_F(QorUndoControllerTest, DrawingsWithoutDocumentOpenNothing)
{
  KyDbDatabase loose;
  // The cast picks the constructor that takes a drawing; another one takes an object id.
  QorUndoController none(static_cast<KyDbDatabase*>(nullptr));
  QorUndoController outside(&loose);
  EXPECT_FALSE(none.isOpen());
  EXPECT_FALSE(outside.isOpen());
  EXPECT_EQ(QorUndoController::depth(&loose), 0u);
  EXPECT_FALSE(loose.undoController()->isGroupOpen());
}

TEST_F(QorUndoControllerTest, DetachLeavesTheStepOpenAndDrawingsCountApart)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument();
  {
    QorUndoController here(drawing());
    QorUndoController there(other->database());
    // After detach the controller no longer owes an end, so leaving the block lowers the count of
    // the other drawing but not of this one.
    here.detach();
    EXPECT_FALSE(here.isOpen());
  }
  EXPECT_EQ(QorUndoController::depth(drawing()), 1u);
  EXPECT_TRUE(undo()->isGroupOpen());
  EXPECT_EQ(QorUndoController::depth(other->database()), 0u);
  EXPECT_FALSE(other->database()->undoController()->isGroupOpen());
  // Whoever else holds the step closes it.
  {
    // It joins the detached step, taking the count from 1 to 2, and its end gives back only its
    // own share.
    QorUndoController later(drawing());
    EXPECT_EQ(QorUndoController::depth(drawing()), 2u);
  }
  EXPECT_EQ(QorUndoController::depth(drawing()), 1u);
}

TEST_F(QorUndoControllerTest, ADocumentClosedUnderAControllerLeavesNoStaleEntry)
{
  KyApDocument* closing = kyDocManagerPtr()->newDocument();
  // Kept as a key for depth() only; once the document is closed, the pointer must not be followed.
  const KyDbDatabase* gone = closing->database();
  {
    QorUndoController controller(closing->database());
    ASSERT_TRUE(controller.isOpen());
    ASSERT_EQ(kyDocManagerPtr()->closeDocument(closing), Kymo::eOk);
    // The document is gone, so there is no mark to end: end() returns false, yet the drawing's
    // entry must be dropped.
    EXPECT_FALSE(controller.end());
  }
  EXPECT_EQ(QorUndoController::depth(gone), 0u);
}

TEST_F(QorUndoControllerTest, AMarkEndedElsewhereIsReportedAndCountsNoLowerThanNought)
{
  QorUndoController controller(drawing());
  ASSERT_TRUE(controller.isOpen());
  // Another caller ends the document's mark behind the controller's back.
  ASSERT_EQ(mDoc->endUndoMark(), Kymo::eOk);
  // The group is already closed, so this end fails, but it still clears the count. The next one
  // finds nothing to take away and leaves it at 0.
  EXPECT_FALSE(controller.end());
  EXPECT_EQ(QorUndoController::depth(drawing()), 0u);
  EXPECT_FALSE(controller.end());
  EXPECT_EQ(QorUndoController::depth(drawing()), 0u);
  // The next controller opens a mark of its own and closes it again.
  {
    QorUndoController later(drawing());
    EXPECT_TRUE(later.isOpen());
    EXPECT_EQ(QorUndoController::depth(drawing()), 1u);
    EXPECT_TRUE(undo()->isGroupOpen());
  }
  EXPECT_FALSE(undo()->isGroupOpen());
  EXPECT_EQ(QorUndoController::depth(drawing()), 0u);
}

TEST_F(QorUndoControllerTest, ADrawingAtTheAddressOfOneClosedUnderAControllerKeepsItsOwnMark)
{
  KyApDocument* closing = kyDocManagerPtr()->newDocument();
  const KyDbDatabase* gone = closing->database();
  {
    QorUndoController controller(closing->database());
    ASSERT_EQ(kyDocManagerPtr()->closeDocument(closing), Kymo::eOk);
  }
  // A new drawing may be given the closed one's address.
  KyApDocument* reused = nullptr;
  // Documents that miss the address stay open, so each further try gets a different one. After
  // eight the test gives up and is skipped, because reuse of an address can't be forced.
  for (int tries = 0; tries < 8 && !reused; ++tries)
    if (KyApDocument* made = kyDocManagerPtr()->newDocument(); made->database() == gone)
      reused = made;
  if (!reused)
    GTEST_SKIP() << "no new drawing took the closed drawing's address";
  // A mark someone else opened on it stays open through a controller's step.
  ASSERT_EQ(reused->startUndoMark(), Kymo::eOk);
  {
    // The controller has to begin and end a mark of its own here. A count left from the closed
    // drawing must not upset the mark already open.
    QorUndoController controller(reused->database());
    EXPECT_TRUE(controller.isOpen());
  }
  EXPECT_TRUE(reused->database()->undoController()->isGroupOpen());
  EXPECT_EQ(reused->endUndoMark(), Kymo::eOk);
  EXPECT_FALSE(reused->database()->undoController()->isGroupOpen());
}

// A later begin() joins the open group without asking the host again; the
// group closes only when every begin has had its end.
TEST_F(QorUndoControllerTest, ASecondBeginAddsToTheOpenGroup)
{
  {
    QorUndoController outer(drawing());
    // Counting through: the constructor makes 1 and this begin 2, inner goes to 3 and back to 2,
    // last goes to 3 and its end to 2, and outer's end leaves 1. The destructor adds no further
    // end, so 1 remains after the block.
    EXPECT_TRUE(outer.begin());
    EXPECT_TRUE(outer.isOpen());
    EXPECT_EQ(QorUndoController::depth(drawing()), 2u);
    {
      QorUndoController inner(drawing());
      EXPECT_EQ(QorUndoController::depth(drawing()), 3u);
    }
    EXPECT_EQ(QorUndoController::depth(drawing()), 2u);
    QorUndoController last(drawing());
    EXPECT_TRUE(last.end());
    EXPECT_TRUE(undo()->isGroupOpen());
    EXPECT_TRUE(outer.end());
    EXPECT_EQ(QorUndoController::depth(drawing()), 1u);
    EXPECT_TRUE(undo()->isGroupOpen());
  }
  // The outer controller's own end was spent: the group still waits for one.
  EXPECT_EQ(QorUndoController::depth(drawing()), 1u);
  EXPECT_TRUE(undo()->isGroupOpen());
  // Ended behind the table's back, the next controller starts afresh.
  ASSERT_EQ(mDoc->endUndoMark(), Kymo::eOk);
  {
    // The group was closed by the host while the table still said 1. The controller starts again
    // at 1, where joining the old count would have given 2.
    QorUndoController fresh(drawing());
    EXPECT_EQ(QorUndoController::depth(drawing()), 1u);
  }
  EXPECT_EQ(QorUndoController::depth(drawing()), 0u);
  EXPECT_FALSE(undo()->isGroupOpen());
}

TEST_F(QorUndoControllerTest, AControllerOnAnObjectWorksOnItsDrawing)
{
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(
                  id, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0))),
              Kymo::eOk);
  }
  // The drawing is found through the object's id, so the depth is counted under the same drawing
  // as for a controller made from the database.
  QorUndoController controller(id);
  EXPECT_TRUE(controller.isOpen());
  EXPECT_EQ(QorUndoController::depth(drawing()), 1u);
}

} // namespace
