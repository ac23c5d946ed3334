// KymoEntRefScriptTest.cpp - entity references as a user makes them with the
// test module's ENTREF: listed with their target, pictured beside it, and
// audited.
#include <filesystem>

#include "KymoScriptFixture.h"

namespace {

// Points the module search at the test modules for the length of each test, so that ENTREF's
// module loads by its bare name.
class KymoEntRefScriptTest : public KymoScriptFixture {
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

TEST_F(KymoEntRefScriptTest, TheScriptPicturesALineAndItsReferenceSideBySide)
{
  // The script writes its picture under a relative name, so it runs from the test's folder. The
  // old directory is put back before the first ASSERT, which would leave the function early.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(mFolder);
  const KymoRun r = run("", "-s " + std::string(KYMO_TEST_DATA) + "/references.scr");
  std::filesystem::current_path(before);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Entity reference", "Referenced entity: KyDbPolyline",
                    "Picture written to references.png."});
  EXPECT_TRUE(std::filesystem::exists(path("references.png")));
}

TEST_F(KymoEntRefScriptTest, AuditReportsATargetInTheSameSpaceAndTheFixClearsIt)
{
  // The pick 1,0 lies on the line, which is in the same space as its reference; the fix empties
  // the target, so the reference lists a null id.
  const KymoRun r =
      run("appload QorTestGeo\nline 0,0 2,0\n\nENTREF 1,0 10,0 0,0\naudit y\nlist last\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {"Entity reference", "(Referenced entity of an entity reference) eNotInBlock",
                    "errors found 1 fixed 1", "Referenced entity: *eNullObjectId*"});
}

} // namespace
