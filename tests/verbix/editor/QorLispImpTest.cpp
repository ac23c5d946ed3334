// QorLispImpTest.cpp - the command module's LISP functions: defined with each
// drawing, nil with a message for a wrong argument, gone after the unload.
#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyEdLisp.h"
#include "QorVerbixModuleTest.h"

namespace {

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
  kyDocManagerPtr()->newDocument();
  result = kyedEvaluateLisp("(vun_endcheckin_message 1)");
  ASSERT_TRUE(result.ok) << result.text;
  EXPECT_EQ(result.text, "nil");
  ASSERT_TRUE(linker()->unloadApp("QorVerbix40", false));
  result = kyedEvaluateLisp("(QorDisplayConfigCurrent)");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.text.find("no function definition"), std::string::npos) << result.text;
}

TEST_F(QorLispImpTest, AWrongArgumentAnswersNilWithTheHostsMessage)
{
  const KyEdLispResult result = kyedEvaluateLisp("(vun_endcheckin_message \"blocks\")");
  ASSERT_TRUE(result.ok) << result.text;
  EXPECT_EQ(result.text, "nil");
  EXPECT_NE(mOutput.take().find("vun_endcheckin_message: eInvalidInput"), std::string::npos);
}

} // namespace
