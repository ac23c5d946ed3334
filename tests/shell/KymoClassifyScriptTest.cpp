// KymoClassifyScriptTest.cpp - styles classified from the command line,
// listed with their entities, kept through saving and merged by INSERT.
#include <regex>

#include "KymoScriptFixture.h"

namespace {

using KymoClassifyScriptTest = KymoScriptFixture;

// The box is listed with the style Standard, so LIST has an entity through which to show that
// style's classifications. The trailing newline lets the next command be appended directly.
const std::string kBox = "QorMassElemAdd Box 0,0 1 1 1\n";

TEST_F(KymoClassifyScriptTest, AClassifiedStyleListsItsClassificationThroughSaving)
{
  const std::string drawing = path("fire.qdf");
  // The save comes before the refused command, so the drawing is written with 60 already set, and
  // the exit code of 1 can only be blamed on the last line.
  const KymoRun made = run("appload QorCore40\n" + kBox + "QorClassify Fire 60 Standard\nsaveas " +
                           drawing + "\nQorClassify Fire 90 NoSuchStyle\n");
  ASSERT_EQ(made.exitCode, 1) << "the unknown style was refused: " << made.output;
  EXPECT_NE(made.output.find("Style \"Standard\" classified as \"60\" of \"Fire\"."),
            std::string::npos)
      << made.output;
  EXPECT_NE(made.output.find("No style \"NoSuchStyle\" takes classifications."), std::string::npos);
  const KymoRun reopened = run("appload QorCore40\nopen " + drawing + "\nlist\n\n");
  ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
  expectInOrder(reopened, {"Style: Standard", "Classifications:", "Fire: 60"});
}

TEST_F(KymoClassifyScriptTest, AnInsertedSystemOfATakenNameIsMergedIntoIt)
{
  const std::string part = path("part.qdf");
  ASSERT_EQ(
      run("appload QorCore40\n" + kBox + "QorClassify Fire 60 Standard\nsaveas " + part + "\n")
          .exitCode,
      0);
  const std::string site = path("site.dxf");
  // The drawing's own system is "fire" and the inserted one "Fire": the names differ only in case,
  // yet must count as the same.
  const KymoRun r = run("appload QorCore40\n" + kBox + "QorClassify fire 30 Standard\ninsert " +
                        part + " 5,5 1 0\nsaveas " + site + "\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string written = read("site.dxf");
  // One system, "fire", whose classification dictionary holds 30 and the 60 merged into it.
  EXPECT_NE(written.find("\n  3\nfire\n360\n"), std::string::npos) << written;
  // With no newline after the name, this also rules out a renamed copy such as "Fire1".
  EXPECT_EQ(written.find("\n  3\nFire"), std::string::npos) << written;
  // The entry for 60 must directly follow the handle of 30, which places both in one dictionary.
  EXPECT_TRUE(std::regex_search(written, std::regex("\n  3\n30\n360\n[0-9A-F]+\n  3\n60\n")))
      << written;
}

} // namespace
