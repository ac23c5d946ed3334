// KyEdLispTest.cpp - LISP in a drawing: values read and printed back,
// symbols shared with modules through chains, the editor's LISP events.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyEdEditor.h"
#include "KyEdInput.h"
#include "KyEdLisp.h"

namespace {

class KyEdLispTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    kyDocManagerPtr()->closeAll();
    kyDocManagerPtr()->newDocument();
  }
  void TearDown() override { kyDocManagerPtr()->closeAll(); }
};

TEST_F(KyEdLispTest, ValuesPrintAsTheyRead)
{
  const struct {
    const char* expression;
    const char* printed;
  } cases[] = {
      {"(quote (1 -2 2.5 1e3 \"a\\\"b\\n\" sym nil t))",
       "(1 -2 2.5 1000.0 \"a\\\"b\\n\" SYM nil T)"},
      {"'()", "nil"},
      {"(list)", "nil"},
      {"(setq x 3 y (list x 'x))", "(3 X)"},
      {"y", "(3 X)"},
      {"unset", "nil"},
      {"99999999999", "1e+11"},
      {"  (list 1) ; a comment", "(1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expression);
    const KyEdLispResult result = kyedEvaluateLisp(c.expression);
    EXPECT_TRUE(result.ok) << result.text;
    EXPECT_EQ(result.text, c.printed);
  }
}

// A value doubling itself is stopped at its bound, and so are many symbols
// sharing one large value: a clear error, the symbols as they were.
TEST_F(KyEdLispTest, ValuesAndTheSymbolsTogetherAreBounded)
{
  ASSERT_TRUE(kyedEvaluateLisp("(setq a 1)").ok);
  int doublings = 0;
  KyEdLispResult result;
  while ((result = kyedEvaluateLisp("(setq a (list a a))")).ok && doublings < 64)
    ++doublings;
  EXPECT_EQ(doublings, 15);
  EXPECT_NE(result.text.find("value too large"), std::string::npos) << result.text;
  int copies = 0;
  while ((result = kyedEvaluateLisp("(setq c" + std::to_string(copies) + " a)")).ok && copies < 64)
    ++copies;
  EXPECT_EQ(copies, 15);
  EXPECT_NE(result.text.find("out of LISP memory"), std::string::npos) << result.text;
  EXPECT_EQ(kyedEvaluateLisp("c15").text, "nil");
  // Setting a symbol again frees what it held.
  EXPECT_TRUE(kyedEvaluateLisp("(setq c0 nil c15 a)").ok);
}

TEST_F(KyEdLispTest, SymbolsGoToAndComeFromChains)
{
  KyResBufPtr put(kyutBuildList(RTLB, RTLONG, 7, RTSTR, "s", RTLB, RTREAL, 1.5, RTLE, RTLE, 0));
  ASSERT_EQ(kyedPutSym("kept", put.get()), kKyEdNormal);
  EXPECT_EQ(kyedEvaluateLisp("kept").text, "(7 \"s\" (1.5))");
  resbuf* got = nullptr;
  ASSERT_EQ(kyedGetSym("KEPT", &got), kKyEdNormal);
  KyResBufPtr owned(got);
  std::vector<short> types;
  for (const resbuf* link = got; link; link = link->rbnext)
    types.push_back(link->restype);
  EXPECT_EQ(types, (std::vector<short>{RTLB, RTLONG, RTSTR, RTLB, RTREAL, RTLE, RTLE}));
  // Unbalanced chains, two values and reserved names are refused.
  KyResBufPtr open(kyutBuildList(RTLB, RTLONG, 1, 0));
  KyResBufPtr two(kyutBuildList(RTLONG, 1, RTLONG, 2, 0));
  EXPECT_EQ(kyedPutSym("bad", open.get()), kKyEdError);
  EXPECT_EQ(kyedPutSym("bad", two.get()), kKyEdError);
  EXPECT_EQ(kyedPutSym("t", two.get()), kKyEdError);
  EXPECT_EQ(kyedPutSym("with blank", put.get()), kKyEdError);
  // Each drawing has symbols of its own.
  kyDocManagerPtr()->newDocument();
  ASSERT_EQ(kyedGetSym("KEPT", &got), kKyEdNormal);
  EXPECT_EQ(got, nullptr);
}

TEST_F(KyEdLispTest, ModulesAloneDefineAndAnswerCalls)
{
  // Outside a module's message nothing can be registered or answered.
  EXPECT_EQ(kyedDefun("loose", 0), 0);
  EXPECT_EQ(kyedUndef("loose", 0), kKyEdError);
  EXPECT_EQ(kyedGetFunCode(), kKyEdError);
  EXPECT_EQ(kyedGetArgs(), nullptr);
  EXPECT_EQ(kyedRetNil(), kKyEdError);
  EXPECT_EQ(kyedRetList(nullptr), kKyEdError);
}

/// Writes down the LISP events.
class LispHeard : public KyEditorReactor {
public:
  std::vector<std::string> heard;
  void lispWillStart(const char* firstLine) override { heard.push_back(firstLine); }
  void lispEnded() override { heard.push_back("ended"); }
  void lispCancelled() override { heard.push_back("cancelled"); }
};

TEST_F(KyEdLispTest, TheEditorsReactorsHearEachExpression)
{
  LispHeard reactor;
  kyedEditor()->addReactor(&reactor);
  kyedEvaluateLisp("(list 1\n2)");
  kyedEvaluateLisp("(nothing)");
  kyedEditor()->removeReactor(&reactor);
  EXPECT_EQ(reactor.heard,
            (std::vector<std::string>{"(list 1", "ended", "(nothing)", "cancelled"}));
}

} // namespace
