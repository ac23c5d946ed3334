// QorLispImpTest.cpp - the command module's LISP functions: defined with each
// drawing, nil with a message for a wrong argument, gone after the unload.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyApDocManager.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyEdLisp.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbBlockRef.h"
#include "QorVerbixModuleTest.h"

namespace {

// Loads the command module, opens a drawing and runs the module's LISP functions from text. The
// tests judge them by the returned text, the printed messages and the change in the drawing. SetUp
// loads the module before it makes the first document and then empties the output, so messages
// from the start don't mix with those of a test. TearDown closes the documents before the base
// class cleans up.
class QorLispImpTest : public QorVerbixModuleTest {
protected:
  void SetUp() override
  {
    QorVerbixModuleTest::SetUp();
    ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
    kyDocManagerPtr()->newDocument();
    mOutput.take();
  }
  void TearDown() override
  {
    kyDocManagerPtr()->closeAll();
    QorVerbixModuleTest::TearDown();
  }
};

TEST_F(QorLispImpTest, TheFunctionsAnswerInEveryDrawingUntilTheModuleGoes)
{
  KyEdLispResult result = kyedEvaluateLisp("(QorDisplayConfigCurrent)");
  ASSERT_TRUE(result.ok) << result.text;
  // A second drawing, made after the load, shows that the functions are defined there as well and
  // not just in the first one.
  kyDocManagerPtr()->newDocument();
  result = kyedEvaluateLisp("(vun_endcheckin_message 1)");
  ASSERT_TRUE(result.ok) << result.text;
  EXPECT_EQ(result.text, "nil");
  ASSERT_TRUE(linker()->unloadApp("QorVerbix40", false));
  result = kyedEvaluateLisp("(QorDisplayConfigCurrent)");
  // Here the evaluation itself fails, because the name is no longer defined. That differs from a
  // function that answers nil, where ok stays true.
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.text.find("no function definition"), std::string::npos) << result.text;
}

TEST_F(QorLispImpTest, AWrongArgumentAnswersNilWithTheHostsMessage)
{
  const KyEdLispResult result = kyedEvaluateLisp("(vun_endcheckin_message \"blocks\")");
  // A string in place of the number doesn't break the evaluation: the answer is nil, and the error
  // shows up just in the output.
  ASSERT_TRUE(result.ok) << result.text;
  EXPECT_EQ(result.text, "nil");
  EXPECT_NE(mOutput.take().find("vun_endcheckin_message: eInvalidInput"), std::string::npos);
}

// The configuration in force, by entity name and by its own name.
TEST_F(QorLispImpTest, TheConfigurationInForceIsNamedTwice)
{
  const KyEdLispResult result = kyedEvaluateLisp("(QorDisplayConfigCurrent)");
  ASSERT_TRUE(result.ok) << result.text;
  // Searching backwards from position 0 can match at the very start alone, so this checks what the
  // text begins with.
  EXPECT_EQ(result.text.rfind("(<Entity name: ", 0), 0u) << result.text;
  EXPECT_NE(result.text.find("> \"Standard\")"), std::string::npos) << result.text;
}

/// Appends to model space.
KyDbObjectId append(KyDbDatabase* db, std::unique_ptr<KyDbEntity> entity)
{
  // The guard keeps model space open for writing until the function returns, so callers can open
  // the new object afterwards without the space still being held.
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  EXPECT_EQ(space->appendKyDbEntity(id, std::move(entity)), Kymo::eOk);
  return id;
}

// After a check-in of the drawing's block table, anchored objects are placed again.
TEST_F(QorLispImpTest, AnEndedCheckInPlacesTheModelsObjectsAgain)
{
  KyDbDatabase* db = kyDocManagerPtr()->curDocument()->database();
  const KyDbObjectId line =
      append(db, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(5, 0, 0)));
  auto door = std::make_unique<QorDbBlockRef>();
  auto anchor = std::make_unique<QorDbAnchorEntToCurve>();
  ASSERT_EQ(anchor->setCurve(line), Kymo::eOk);
  anchor->xAnchor().setOffset(1.0);
  ASSERT_EQ(door->setAnchor(std::move(anchor)), Kymo::eOk);
  const KyDbObjectId placed = append(db, std::move(door));
  // Opens the object anew for each reading and lets it go at once, so the LISP call in between can
  // write to it and the next reading sees the result.
  const auto location = [&] {
    return KyDbOpenGuard<QorDbGeo>(placed, KyDbOpenMode::eForRead)->location();
  };
  // Appending the door doesn't place it. It has to start at the origin, or the checks below could
  // not tell whether it moved.
  ASSERT_TRUE(location().isEqualTo(KyGePoint3d::kOrigin)) << "not placed yet";
  // The function gets the handle as a plain decimal number, not in the hexadecimal form in which
  // handles are often written.
  const std::uint64_t handle = db->blockTableId().handle().value();
  const std::string blocks = std::to_string(handle);
  // The first value is the handle plus 1000, which is not the block table's. The empty string
  // leaves the argument out altogether. Both calls evaluate without an error and must leave the
  // door at the origin.
  for (const std::string& other : {std::to_string(handle + 1000), std::string()}) {
    ASSERT_TRUE(kyedEvaluateLisp("(vun_endcheckin_message " + other + ")").ok);
    EXPECT_TRUE(location().isEqualTo(KyGePoint3d::kOrigin)) << "another table, or none";
  }
  const KyEdLispResult result = kyedEvaluateLisp("(vun_endcheckin_message " + blocks + ")");
  ASSERT_TRUE(result.ok) << result.text;
  EXPECT_EQ(result.text, "nil");
  // The line runs from (0,0,0) to (5,0,0), so a door placed on it moves along x while y and z stay
  // 0. With the anchor's offset of 1.0 its location comes out at x = 1.5.
  EXPECT_TRUE(location().isEqualTo(KyGePoint3d(1.5, 0, 0))) << location().x;
}

} // namespace
