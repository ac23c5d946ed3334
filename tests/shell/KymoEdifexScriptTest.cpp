// KymoEdifexScriptTest.cpp - the building-element object library and the
// modules beside it as a user loads them from kymo.
#include "KymoScriptFixture.h"

namespace {

using KymoEdifexScriptTest = KymoScriptFixture;

TEST_F(KymoEdifexScriptTest, TheLibraryAndItsStubsLoadReportAndUnload)
{
  const KymoRun r = run("appload QorEdifexCore40\nappload QorHelpers40\nappload QorMensor40\n"
                        "appload QorFramingUi40\nQorVersion\nunload QorFramingUi40\n"
                        "unload QorMensor40\nunload QorHelpers40\nunload QorEdifexCore40\n");
  // The last stub to go takes the library along, so only its own unload fails.
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("Description: QorEdifexCore40"), std::string::npos) << r.output;
  for (const char* name : {"QorHelpers40", "QorMensor40", "QorFramingUi40"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(r.output.find(std::string("Description: ") + name), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(std::string(name) + " unloaded."), std::string::npos) << r.output;
  }
  EXPECT_NE(r.output.find("QorEdifexCore40 is not loaded."), std::string::npos) << r.output;
}

TEST_F(KymoEdifexScriptTest, APrerequisiteAnotherModuleNeedsStaysWithoutAWord)
{
  // The library and the command module both need the object library: the
  // library's unload leaves it to the command module, at a user's UNLOAD as at
  // the end of the session.
  const KymoRun r =
      run("appload QorVerbix40\nappload QorEdifexCore40\nunload QorEdifexCore40\nQorVersion\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("QorEdifexCore40 unloaded."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Description: QorCore40"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("can't be unloaded"), std::string::npos) << r.output;
  const KymoRun quit = run("appload QorVerbix40\nappload QorEdifexCore40\n");
  EXPECT_EQ(quit.output.find("can't be unloaded"), std::string::npos) << quit.output;
}

} // namespace
