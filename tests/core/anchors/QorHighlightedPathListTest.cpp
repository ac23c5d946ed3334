// QorHighlightedPathListTest.cpp - entries highlighted for the life of the list.
#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbHighlight.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "QorHighlightedPathList.h"

namespace {

// Checks that highlighting done through a QorHighlightedPathList shows up in what
// kydbHighlightedPaths() reports and is gone once the list is destroyed. Each test draws lines
// with addLine(), uses a list in an inner scope, and looks at the reported paths again after that
// scope closes.
class QorHighlightedPathListTest : public ::testing::Test {
protected:
  KyDbObjectId addLine()
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(space->appendKyDbEntity(
                  id, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0))),
              Kymo::eOk);
    return id;
  }
  void TearDown() override
  {
    // Nothing a test leaves highlighted carries over to the next.
    EXPECT_TRUE(kydbHighlightedPaths().empty());
  }

  KyDbDatabase db;
};

TEST_F(QorHighlightedPathListTest, EntriesAreHighlightedThroughTheirOutermostReference)
{
  // Model-space lines stand in for the references: only the ids count.
  const KyDbObjectId outer = addLine(), inner = addLine(), nested = addLine(), plain = addLine();
  const KyDbObjectId erased = addLine();
  {
    // The guard ends with this block, so the line is already erased when its id reaches the list.
    KyDbOpenGuard<KyDbEntity> gone(erased, KyDbOpenMode::eForWrite);
    ASSERT_EQ(gone->erase(), Kymo::eOk);
  }
  {
    QorHighlightedPathList list;
    ASSERT_EQ(list.add(nested, {outer, inner}), Kymo::eOk);
    ASSERT_EQ(list.addWithoutPath(plain), Kymo::eOk);
    ASSERT_EQ(list.addWithoutPath(erased), Kymo::eOk);
    list.setHighlight(true);
    // Ids run from the outermost reference down to the entity itself. The erased line was accepted
    // by the list but yields no path.
    const std::vector<KyDbObjectIdArray> expected{{outer, inner, nested}, {plain}};
    EXPECT_EQ(kydbHighlightedPaths(), expected);
    list.setHighlight(false);
    EXPECT_TRUE(kydbHighlightedPaths().empty());
    // Highlighted once more so that the destructor has something to undo.
    list.setHighlight(true);
  }
  // Gone with the list.
  EXPECT_TRUE(kydbHighlightedPaths().empty());
}

TEST_F(QorHighlightedPathListTest, DestroyingUnhighlightsEntriesHighlightedElsewhere)
{
  const KyDbObjectId line = addLine();
  {
    KyDbOpenGuard<KyDbEntity> entity(line, KyDbOpenMode::eForRead);
    ASSERT_EQ(kydbHighlight(*entity.get()), Kymo::eOk);
    KyDbFullSubentPath foreign;
    foreign.objectIds = {addLine(), line};
    EXPECT_EQ(kydbHighlight(*entity.get(), foreign), Kymo::eInvalidInput);
  }
  {
    QorHighlightedPathList list;
    // setHighlight() is not called here: the highlight came from kydbHighlight(), and destroying
    // the list must still remove it.
    list.addWithoutPath(line);
  }
  EXPECT_TRUE(kydbHighlightedPaths().empty());
}

} // namespace
