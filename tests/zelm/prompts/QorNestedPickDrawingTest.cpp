// QorNestedPickDrawingTest.cpp - an object picked inside an external
// reference lives in the reference's drawing, but the path that reaches it
// starts in the drawing the user works in: its nested id names that one.
#include <vector>

#include "KyApLongTransaction.h"
#include "KyDbLine.h"
#include "QorRefEditScope.h"
#include "QorSpaces.h"
#include "QorZelmModuleTest.h"

namespace {

class QorNestedPickDrawingTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mReferenced = kyDocManagerPtr()->newDocument("referenced.qdf")->database();
    mHost = kyDocManagerPtr()->newDocument("host.qdf")->database();
    mOutput.take();
  }
  KyDbObjectId addLine(KyDbDatabase* drawing)
  {
    KyDbObjectId id;
    EXPECT_EQ(
        qorAppendToModelSpace(
            std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)), id, drawing),
        Kymo::eOk);
    return id;
  }
  KyDbDatabase* mReferenced = nullptr;
  KyDbDatabase* mHost = nullptr;
};

TEST_F(QorNestedPickDrawingTest, APathKeepsTheDrawingOfItsOutermostReference)
{
  const KyDbObjectId picked = addLine(mReferenced);
  const KyDbObjectId reference = addLine(mHost);
  ASSERT_NE(picked.database(), reference.database());
  QorNestedObjectId nested;
  qorMakeNestedObjectId(picked, {reference}, true, nested);
  EXPECT_EQ(nested.objectId(), picked);
  EXPECT_EQ(nested.containerIds(), std::vector<KyDbObjectId>{reference});
  EXPECT_EQ(nested.database(), mHost);
}

TEST_F(QorNestedPickDrawingTest, ADirectPickKeepsItsOwnDrawing)
{
  const KyDbObjectId picked = addLine(mHost);
  QorNestedObjectId nested;
  qorMakeNestedObjectId(picked, {}, true, nested);
  EXPECT_EQ(nested.objectId(), picked);
  EXPECT_FALSE(nested.hasContainers());
  EXPECT_EQ(nested.database(), mHost);
}

} // namespace
