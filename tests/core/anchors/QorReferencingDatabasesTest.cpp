// QorReferencingDatabasesTest.cpp - which drawings show an external reference:
// only those that hold a block reference of it, each once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyDbBlockReference.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "QorAnchorsTestEnv.h"
#include "QorReferencingDatabases.h"

namespace {

// Checks that qorDatabasesReferencingBlocks() collects a drawing only when it holds a block
// reference of a given external reference. SetUp() saves one small drawing and attaches it under
// several names, so the cases differ only in how, or whether, the attachment is placed. The
// parameterised test asks about one block at a time, while the last test passes several together
// with a vector that already has an entry.
class QorReferencingDatabasesTest : public QorAnchorsTest {
protected:
  void SetUp() override
  {
    QorAnchorsTest::SetUp();
    KyDbDatabase wall(true);
    KyDbOpenGuard<KyDbBlockTableRecord> space(wall.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId line;
    ASSERT_EQ(space->appendKyDbEntity(
                  line, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0))),
              Kymo::eOk);
    // Left alone, the guard would keep the model space open for write until SetUp() ends, past the
    // save below.
    space.close();
    ASSERT_EQ(wall.saveAs(path("wall.qdf")), Kymo::eOk);
    // The working drawing shows "wall" in its model space, and "door" only
    // inside the definition of a plain block; the other drawing attaches
    // "wall" too but places it nowhere.
    ASSERT_EQ(mDb.attachXref(mWall, path("wall.qdf"), "wall"), Kymo::eOk);
    ASSERT_EQ(mDb.attachXref(mDoor, path("wall.qdf"), "door"), Kymo::eOk);
    ASSERT_EQ(mDb.attachXref(mUnplaced, path("wall.qdf"), "unplaced"), Kymo::eOk);
    ASSERT_EQ(mOther.attachXref(mOtherWall, path("wall.qdf"), "wall"), Kymo::eOk);
    mPlain = addBlock("frame");
    append(std::make_unique<KyDbBlockReference>(KyGePoint3d(1, 0, 0), mWall));
    // A second reference to the same block: the drawing must still be found once, not once per
    // reference.
    append(std::make_unique<KyDbBlockReference>(KyGePoint3d(2, 0, 0), mWall));
    append(std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 0, 0), mDoor), mPlain);
    append(std::make_unique<KyDbBlockReference>(KyGePoint3d(3, 0, 0), mPlain));
  }

  KyDbDatabase mOther{true};
  // mOtherWall is a block of mOther; the other four belong to mDb.
  KyDbObjectId mWall, mDoor, mUnplaced, mOtherWall, mPlain;
};

// Declared ahead because ReferencingCase names the fixture in its callback, while the fixture
// needs the complete case type as its parameter.
class QorReferencingDatabases;

struct ReferencingCase {
  const char* name;
  // A callback rather than the ids themselves: the cases are built when the tests are registered,
  // before SetUp() has created any block.
  std::function<KyDbObjectIdArray(const QorReferencingDatabases&)> blocks;
  bool working; // the working drawing is found
};

class QorReferencingDatabases : public QorReferencingDatabasesTest,
                                public ::testing::WithParamInterface<ReferencingCase> {
public:
  // The fixture's ids are protected, and the case callbacks are lambdas outside the class, so they
  // need public accessors.
  KyDbObjectId wall() const { return mWall; }
  KyDbObjectId door() const { return mDoor; }
  KyDbObjectId unplaced() const { return mUnplaced; }
  KyDbObjectId otherWall() const { return mOtherWall; }
  KyDbObjectId plain() const { return mPlain; }
};

TEST_P(QorReferencingDatabases, OnlyDrawingsWithAReferenceAreFound)
{
  std::vector<KyDbDatabase*> out;
  qorDatabasesReferencingBlocks(GetParam().blocks(*this), out);
  // Comparing whole vectors also catches a drawing listed twice or mOther turning up unasked.
  EXPECT_EQ(out,
            GetParam().working ? std::vector<KyDbDatabase*>{&mDb} : std::vector<KyDbDatabase*>{});
}

using Referencing = const QorReferencingDatabases&;

// The plain block is placed in mDb but is not an external reference, so it finds nothing, and
// neither does a null id. The last argument takes the test names from the cases, which therefore
// have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorReferencingDatabases,
    ::testing::Values(
        ReferencingCase{"aPlacedReference",
                        [](Referencing t) { return KyDbObjectIdArray{t.wall()}; }, true},
        ReferencingCase{"theSameFileAttachedButNotPlaced",
                        [](Referencing t) { return KyDbObjectIdArray{t.otherWall()}; }, false},
        ReferencingCase{"aReferenceWithoutBlockReference",
                        [](Referencing t) { return KyDbObjectIdArray{t.unplaced()}; }, false},
        ReferencingCase{"aReferencePlacedInsideAnotherBlock",
                        [](Referencing t) { return KyDbObjectIdArray{t.door()}; }, true},
        ReferencingCase{"aPlainBlockThatIsPlaced",
                        [](Referencing t) { return KyDbObjectIdArray{t.plain()}; }, false},
        ReferencingCase{"aNullId", [](Referencing) { return KyDbObjectIdArray{KyDbObjectId()}; },
                        false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorReferencingDatabasesTest, EachDrawingIsAddedOnceToWhatIsCollected)
{
  // Starting with mOther in the vector shows that results are appended: it stays first although no
  // reference places its block.
  std::vector<KyDbDatabase*> out{&mOther};
  // mWall and mDoor both lead to mDb, which is added once; mOtherWall and mUnplaced add nothing,
  // so the result is mOther, then mDb.
  qorDatabasesReferencingBlocks({mOtherWall, mWall, mDoor, mUnplaced}, out);
  EXPECT_EQ(out, (std::vector<KyDbDatabase*>{&mOther, &mDb}));
  qorDatabasesReferencingBlocks({mWall}, out);
  EXPECT_EQ(out.size(), 2u) << "a drawing already collected is not added again";
}

} // namespace
