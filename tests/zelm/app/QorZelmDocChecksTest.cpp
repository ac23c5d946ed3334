// QorZelmDocChecksTest.cpp - the checks commands make before they touch a
// drawing: without a long transaction every object is editable and the
// working drawing is edited; a check-out of the drawing's own objects is no
// in-place reference edit.
#include <filesystem>
#include <unistd.h>

#include "KyApLongTransaction.h"
#include "KyDbLine.h"
#include "QorEdVars.h"
#include "QorSpaces.h"
#include "QorZelmDocChecks.h"
#include "QorZelmModuleTest.h"

namespace {

namespace fs = std::filesystem;

class QorZelmDocChecksTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mFirst = kyDocManagerPtr()->newDocument("first.qdf")->database();
    mSecond = kyDocManagerPtr()->newDocument("second.qdf")->database();
  }
  static KyDbObjectId addLine(KyDbDatabase* drawing)
  {
    KyDbObjectId id;
    EXPECT_EQ(
        qorAppendToModelSpace(
            std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)), id, drawing),
        Kymo::eOk);
    return id;
  }
  /// Checks the line out of the current drawing into its model space.
  static KyDbObjectId checkOut(KyDbObjectId line)
  {
    KyDbObjectIdArray ids{line};
    KyDbObjectId transaction;
    EXPECT_EQ(qorCheckOutToModelSpace(ids, transaction), Kymo::eOk);
    return transaction;
  }
  KyDbDatabase* mFirst = nullptr;
  KyDbDatabase* mSecond = nullptr;
};

TEST_F(QorZelmDocChecksTest, WithoutALongTransactionEveryObjectIsEditableInTheWorkingDrawing)
{
  const KyDbObjectId line = addLine(mSecond);
  EXPECT_FALSE(qorIsLongTransactionActive());
  EXPECT_TRUE(qorIsInLongTransactionWorkSet(line));
  EXPECT_TRUE(qorIsInLongTransactionWorkSet(KyDbObjectId()));
  EXPECT_EQ(qorEditingDatabase(), mSecond);
  EXPECT_FALSE(qorIsXrefEditedInPlace(nullptr));
  KyDbLongTransaction* transaction = reinterpret_cast<KyDbLongTransaction*>(1);
  EXPECT_NE(qorOpenCurrentLongTransaction(transaction), Kymo::eOk);
  EXPECT_EQ(transaction, nullptr);
}

TEST_F(QorZelmDocChecksTest, ACheckOutKeepsOnlyItsWorkSetEditableAndIsNoReferenceEdit)
{
  const KyDbObjectId out = addLine(mSecond);
  const KyDbObjectId other = addLine(mSecond);
  const KyDbObjectId transactionId = checkOut(out);
  EXPECT_TRUE(qorIsLongTransactionActive());
  EXPECT_TRUE(qorIsInLongTransactionWorkSet(out));
  EXPECT_FALSE(qorIsInLongTransactionWorkSet(other));
  KyDbLongTransaction* transaction = nullptr;
  ASSERT_EQ(qorOpenCurrentLongTransaction(transaction), Kymo::eOk);
  ASSERT_NE(transaction, nullptr);
  EXPECT_EQ(transaction->objectId(), transactionId);
  transaction->close();
  // The drawing's own objects checked out: nothing of a reference is edited.
  EXPECT_FALSE(qorIsXrefEditedInPlace(nullptr));
  EXPECT_FALSE(qorIsXrefEditedInPlace(mSecond));
  EXPECT_EQ(qorEditingDatabase(), mSecond);
  // Each open was closed again: the transaction opens for write.
  KyDbOpenGuard<KyDbLongTransaction> again(transactionId, KyDbOpenMode::eForWrite);
  EXPECT_TRUE(again) << again.status();
}

TEST_F(QorZelmDocChecksTest, TheTransactionOfAnotherDocumentLeavesTheCurrentOneFree)
{
  const KyDbObjectId out = addLine(mSecond);
  checkOut(out);
  ASSERT_EQ(kyDocManagerPtr()->setCurDocument(kyDocManagerPtr()->document(mFirst)), Kymo::eOk);
  EXPECT_FALSE(qorIsLongTransactionActive());
  EXPECT_TRUE(qorIsInLongTransactionWorkSet(addLine(mFirst)));
  EXPECT_EQ(qorEditingDatabase(), mFirst);
}

TEST_F(QorZelmDocChecksTest, ANullDrawingStandsForTheWorkingOne)
{
  EXPECT_TRUE(qorIsNativeDrawing(nullptr));
  const fs::path file =
      fs::temp_directory_path() / ("zelm-checks-" + std::to_string(getpid()) + ".qdf");
  ASSERT_EQ(mSecond->saveAs(file.string()), Kymo::eOk);
  EXPECT_FALSE(qorIsNativeDrawing(nullptr));
  EXPECT_FALSE(qorIsNativeDrawing(mSecond));
  fs::remove(file);
}

} // namespace
