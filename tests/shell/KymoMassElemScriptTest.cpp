// KymoMassElemScriptTest.cpp - mass elements placed from the command line,
// listed, saved and opened again.
#include "KymoScriptFixture.h"

namespace {

using KymoMassElemScriptTest = KymoScriptFixture;

std::string addElement(const char* shape, const char* at, const char* sizes)
{
  return std::string("QorMassElemAdd\n") + shape + "\n" + at + "\n" + sizes + "\n";
}

TEST_F(KymoMassElemScriptTest, BoxesAndAPyramidArePlacedListedAndKeptThroughTheFile)
{
  const std::string drawing = path("masses.qdf");
  const KymoRun made = run("appload QorCore40\n" + addElement("Box", "0,0", "2\n3\n4") +
                           addElement("", "10,0", "2\n3\n4") +
                           addElement("Pyramid", "20,0", "2\n3\n4") + "saveas " + drawing + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_NE(made.output.find("Box mass element added, volume 24."), std::string::npos)
      << made.output;
  EXPECT_NE(made.output.find("Pyramid mass element added, volume 8."), std::string::npos);

  const KymoRun reopened = run("appload QorCore40\nopen " + drawing + "\nlist\n");
  ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
  const std::string& out = reopened.output;
  EXPECT_NE(out.find("3 objects in model space."), std::string::npos) << out;
  const auto pyramid = out.find("Pyramid");
  ASSERT_NE(pyramid, std::string::npos) << out;
  EXPECT_NE(out.find("Standard"), std::string::npos) << out;
  EXPECT_NE(out.find("Height"), std::string::npos) << out;
  EXPECT_NE(out.find("Volume"), std::string::npos) << out;
}

TEST_F(KymoMassElemScriptTest, RefusedSizesAreAskedAgainAndACancelAddsNothing)
{
  const KymoRun r = run("appload QorCore40\nQorMassElemAdd\nIsoc\n0,0\n1e30\n4\n\n\n" +
                        std::string("QorMassElemAdd\nBox\n5,5\n^C\nlist\n"));
  EXPECT_NE(r.output.find("Width refused: eInvalidInput."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Isosceles Triangle mass element added"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("1 objects in model space."), std::string::npos) << r.output;
}

} // namespace
