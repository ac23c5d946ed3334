// KymoGridAssemblyScriptTest.cpp - the demonstration module places plain
// grid assemblies; LIST shows their style and definition, and both survive
// saving and opening again.
#include <cstdlib>

#include "KymoScriptFixture.h"

namespace {

class KymoGridAssemblyScriptTest : public KymoScriptFixture {
protected:
  void SetUp() override
  {
    KymoScriptFixture::SetUp();
    setenv("QOR_MODULE_PATH", KYMO_TEST_MODULES, 1);
  }
  void TearDown() override
  {
    unsetenv("QOR_MODULE_PATH");
    KymoScriptFixture::TearDown();
  }
};

TEST_F(KymoGridAssemblyScriptTest, APlacedAssemblyListsItsStyleAndDefinition)
{
  const std::string drawing = path("assembly.qdf");
  const KymoRun r = run("appload QorGridAssemblyDemo\nGRIDASSEMBLYADD\n5000\n3000\nCurtain\n"
                        "list\n\nsaveas " +
                        drawing + "\nquit n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* expected :
       {"Grid assembly", "of style \"Curtain\".", "Style: Curtain",
        "Grid definition: Style definition", "Number of cells: 9", "0.2.1", "0.1000", "0.1.1000"})
    EXPECT_NE(r.output.find(expected), std::string::npos) << expected << "\n" << r.output;
  const KymoRun reopened =
      run("appload QorGridAssemblyDemo\nopen " + drawing + "\nlist\n\nquit n\n");
  EXPECT_NE(reopened.output.find("Style: Curtain"), std::string::npos) << reopened.output;
}

TEST_F(KymoGridAssemblyScriptTest, AZeroLengthIsRefused)
{
  const KymoRun r = run("appload QorGridAssemblyDemo\nGRIDASSEMBLYADD\n0\n3000\nCurtain\nquit n\n");
  EXPECT_NE(r.output.find("Length and height must be above 0"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Grid assembly "), std::string::npos) << r.output;
}

} // namespace
