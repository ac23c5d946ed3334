// KymoClassifyScriptTest.cpp - styles classified from the command line,
// listed with their entities, kept through saving and merged by INSERT.
#include "KymoScriptFixture.h"

namespace {

using KymoClassifyScriptTest = KymoScriptFixture;

const std::string kBox = "QorMassElemAdd Box 0,0 1 1 1\n";

TEST_F(KymoClassifyScriptTest, AClassifiedStyleListsItsClassificationThroughSaving)
{
  const std::string drawing = path("fire.qdf");
  const KymoRun made = run(
      "appload QorCore40\n" + kBox +
      "QorClassify Fire 60 Standard\nQorClassify Fire 90 NoSuchStyle\nsaveas " + drawing + "\n");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_NE(made.output.find("Style \"Standard\" classified as \"60\" of \"Fire\"."),
            std::string::npos)
      << made.output;
  EXPECT_NE(made.output.find("No style \"NoSuchStyle\" takes classifications."), std::string::npos);
  const KymoRun reopened = run("appload QorCore40\nopen " + drawing + "\nlist\n\n");
  ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
  expectInOrder(reopened, {"Standard", "Classifications", "Fire : 60"});
}

TEST_F(KymoClassifyScriptTest, AnInsertedSystemOfATakenNameIsMergedIntoIt)
{
  const std::string part = path("part.qdf");
  ASSERT_EQ(
      run("appload QorCore40\n" + kBox + "QorClassify Fire 60 Standard\nsaveas " + part + "\n")
          .exitCode,
      0);
  const std::string site = path("site.dxf");
  const KymoRun r = run("appload QorCore40\n" + kBox + "QorClassify fire 30 Standard\ninsert " +
                        part + " 5,5 1 0\nQorClassify Fire 60 Standard\nsaveas " + site + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string written = read("site.dxf");
  std::size_t systems = 0;
  for (auto at = written.find("\nQOR_CLASSIFICATION_SYSTEM_DEF\n"); at != std::string::npos;
       at = written.find("\nQOR_CLASSIFICATION_SYSTEM_DEF\n", at + 1))
    ++systems;
  // The class list names it once, the one system record once more.
  EXPECT_EQ(systems, 2u) << written;
}

} // namespace
