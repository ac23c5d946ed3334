// QorRefEditScopeTest.cpp - which picked paths lie in the reference edited
// in place, and the names picked objects get during and outside such edits.
#include <string>
#include <vector>

#include "KyApLongTransaction.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "QorEdVars.h"
#include "QorRefEditScope.h"
#include "QorSpaces.h"
#include "QorUiCmdDimension.h"
#include "QorZelmModuleTest.h"

namespace {

// Fixture with one drawing and helpers that fill it with lines. The tests need only ids that
// differ, so lines stand in for the picked objects and for the block references around them.
class QorRefEditScopeTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDrawing = kyDocManagerPtr()->newDocument("refedit.qdf")->database();
    mOutput.take();
  }
  /// A line in the drawing given, else in the fixture's drawing.
  KyDbObjectId addLine(KyDbDatabase* drawing = nullptr)
  {
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(
                  std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)), id,
                  drawing ? drawing : mDrawing),
              Kymo::eOk);
    return id;
  }
  /// Ids standing for block references R1, R2, R3: any distinct objects do.
  void makeReferences()
  {
    // Each slot gets a line of its own, so the three ids differ and the order of a path can be
    // told from them.
    for (KyDbObjectId& id : mR)
      id = addLine();
  }
  KyDbDatabase* mDrawing = nullptr;
  KyDbObjectId mR[3];
};

// Both paths are written as indices into mR, outermost container first: {0, 1} means mR[0], then
// mR[1].
struct ContainsCase {
  const char* name;
  bool active;
  std::vector<int> reference;
  std::vector<int> picked;
  bool contained;
};

TEST_F(QorRefEditScopeTest, APickedPathLiesInTheReferenceWhenItBeginsWithIt)
{
  makeReferences();
  // The reference's containers must be a prefix of the picked path. {0, 1} matches {0, 1, 2} and
  // itself, fails against {0, 2, 1} at the second place, and fails against {0} because that path
  // is too short. An empty path is a prefix of anything, but an inactive scope refuses even that.
  const ContainsCase cases[] = {
      {"an inactive scope contains nothing", false, {}, {}, false},
      {"a reference without containers takes a direct pick", true, {}, {}, true},
      {"a reference without containers takes a nested pick", true, {}, {0, 1}, true},
      {"a direct pick is not in a nested reference", true, {0}, {}, false},
      {"the reference's path and more", true, {0, 1}, {0, 1, 2}, true},
      {"the same path", true, {0, 1}, {0, 1}, true},
      {"the path in another order", true, {0, 1}, {0, 2, 1}, false},
      {"a shorter path", true, {0, 1}, {0}, false},
  };
  const KyDbObjectId object = addLine();
  const auto path = [&](const std::vector<int>& indices) {
    std::vector<KyDbObjectId> ids;
    for (int i : indices)
      ids.push_back(mR[i]);
    return ids;
  };
  for (const ContainsCase& c : cases) {
    SCOPED_TRACE(c.name);
    QorRefEditScope scope;
    scope.active = c.active;
    // The reference object is mR[0] in each row. Only the containers and the active flag vary, so
    // they alone decide the outcome.
    scope.reference = QorNestedObjectId(mR[0], path(c.reference), mDrawing);
    EXPECT_EQ(scope.isActive(), c.active);
    EXPECT_EQ(scope.contains(QorNestedObjectId(object, path(c.picked), mDrawing)), c.contained);
  }
}

// The third argument decides when no edit is running: true keeps the container path, false drops
// it, and the object id is the same either way.
TEST_F(QorRefEditScopeTest, OutsideAnInPlaceEditTheContainersStayOnlyWhenAsked)
{
  makeReferences();
  const KyDbObjectId object = addLine();
  QorNestedObjectId with, without;
  qorMakeNestedObjectId(object, {mR[0]}, true, with);
  qorMakeNestedObjectId(object, {mR[0]}, false, without);
  EXPECT_EQ(with.containerIds(), std::vector<KyDbObjectId>{mR[0]});
  EXPECT_EQ(with.database(), mDrawing);
  EXPECT_FALSE(without.hasContainers());
  EXPECT_EQ(without.objectId(), object);
}

TEST_F(QorRefEditScopeTest, DuringAnInPlaceEditOnlyObjectsOfTheEditKeepTheirContainers)
{
  makeReferences();
  const KyDbObjectId edited = addLine();
  const KyDbObjectId other = addLine();
  KyDbObjectIdArray ids{edited};
  KyDbObjectId transactionId;
  // Checking out the one line starts the in-place edit. The other line stays outside it, which
  // gives both cases in one drawing.
  ASSERT_EQ(qorCheckOutToModelSpace(ids, transactionId), Kymo::eOk);
  KyDbObjectId destination;
  {
    // The transaction is opened for read only to learn its destination block, and the block scope
    // closes it again before the abort below.
    KyDbOpenGuard<KyDbLongTransaction> transaction(transactionId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(transaction);
    destination = transaction->destinationBlock();
  }
  QorNestedObjectId inEdit, outside;
  // The flags are set against the expected outcome: false for the object in the edit, which keeps
  // its containers, and true for the one outside, which loses them. During an edit, membership
  // decides here, not the flag.
  qorMakeNestedObjectId(edited, {mR[0]}, false, inEdit);
  qorMakeNestedObjectId(other, {mR[0]}, true, outside);
  // The destination block of the edit is appended after the containers passed in, as the innermost
  // step of the path.
  EXPECT_EQ(inEdit.containerIds(), (std::vector<KyDbObjectId>{mR[0], destination}));
  EXPECT_FALSE(outside.hasContainers());
  // A group attaching them keeps the paths as the edit sees them.
  EXPECT_EQ(qorDimPickedThrough(edited, {mR[0]}).path, mR[0]);
  EXPECT_TRUE(qorDimPickedThrough(other, {mR[0]}).path.isNull());
  // Aborting ends the edit before the fixture is torn down, so no long transaction is left
  // running.
  ASSERT_EQ(kyapLongTransactionManagerPtr()->abortLongTransaction(transactionId), Kymo::eOk);
}

// An object picked inside an external reference lives in the reference's
// drawing, but the path reaching it starts in the drawing worked in.
TEST_F(QorRefEditScopeTest, APathKeepsTheDrawingOfItsOutermostReference)
{
  KyDbDatabase* referenced = kyDocManagerPtr()->newDocument("referenced.qdf")->database();
  const KyDbObjectId picked = addLine(referenced);
  // Without an argument addLine uses mDrawing, so the picked object and its container belong to
  // different drawings.
  const KyDbObjectId reference = addLine();
  QorNestedObjectId nested;
  qorMakeNestedObjectId(picked, {reference}, true, nested);
  EXPECT_EQ(nested.objectId(), picked);
  EXPECT_EQ(nested.containerIds(), std::vector<KyDbObjectId>{reference});
  EXPECT_EQ(nested.database(), mDrawing);
  // With no container to go by, the nested id takes the drawing of the picked object itself.
  QorNestedObjectId direct;
  qorMakeNestedObjectId(picked, {}, true, direct);
  EXPECT_FALSE(direct.hasContainers());
  EXPECT_EQ(direct.database(), referenced);
}

} // namespace
