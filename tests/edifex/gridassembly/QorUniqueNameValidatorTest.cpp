// QorUniqueNameValidatorTest.cpp - the names a grid component may take:
// none of the used or kept ones (whatever the case), its own while edited,
// and a valid symbol name of the drawing.
#include "QorUniqueNameValidator.h"
#include "KyWinDriver.h"
#include "QorEdifexModuleTest.h"

namespace {

class QorUniqueNameValidatorTest : public QorEdifexDocumentTest {
protected:
  bool valid(std::string name) { return names.isValid(name, false); }
  QorUniqueNameValidator names;
};

TEST_F(QorUniqueNameValidatorTest, NamesAreTakenWhateverTheirCaseButNotWhileEditedThemselves)
{
  drawing()->setExtnames(true);
  EXPECT_TRUE(names.add("Mullion"));
  EXPECT_TRUE(names.add("mullion")); // held already: not added twice
  EXPECT_FALSE(names.add(""));
  EXPECT_TRUE(names.contains("MULLION"));
  EXPECT_FALSE(valid("MULLION"));
  names.setCurrentName("Mullion");
  EXPECT_TRUE(valid("mullion"));
  EXPECT_TRUE(names.contains("Mullion")); // the current name still counts as a name
  names.setCurrentName("Transom");
  EXPECT_FALSE(valid("Mullion")); // the name edited before counts again
  names.remove("Mullion");
  EXPECT_TRUE(valid("Mullion")); // removed once: the duplicate was never added
}

TEST_F(QorUniqueNameValidatorTest, EmptyOrBlankNamesPassSilently)
{
  EXPECT_TRUE(valid(""));
  EXPECT_TRUE(valid("   "));
}

TEST_F(QorUniqueNameValidatorTest, ReplacingTheCurrentNameLeavesTheListsAlone)
{
  drawing()->setExtnames(true);
  names.add("Frame");
  names.setCurrentName("Panel");
  names.replace("Panel", "Glass");
  EXPECT_EQ(names.currentName(), "Glass");
  EXPECT_FALSE(names.contains("Panel"));
  names.replace("Frame", "Sill");
  EXPECT_FALSE(names.contains("Frame"));
  EXPECT_TRUE(names.contains("Sill"));
  names.clearCurrent();
  EXPECT_FALSE(names.contains("Glass"));
}

TEST_F(QorUniqueNameValidatorTest, KeptNamesAreRefusedAndNeverComeBackAsUsed)
{
  drawing()->setExtnames(true);
  names.keptNames().addTail("ByBlock");
  EXPECT_FALSE(valid("byblock"));
  names.setCurrentName("ByBlock");
  names.setCurrentName("Other");
  EXPECT_FALSE(names.contains("ByBlock"));
}

TEST_F(QorUniqueNameValidatorTest, ShortNamesAreUpperCaseAndAtMostThirtyOneLong)
{
  drawing()->setExtnames(false);
  std::string name = "glass";
  EXPECT_TRUE(names.isValid(name, false));
  EXPECT_EQ(name, "GLASS");
  EXPECT_FALSE(valid(std::string(32, 'A')));
  EXPECT_TRUE(valid(std::string(31, 'A')));
}

TEST_F(QorUniqueNameValidatorTest, ARefusedNameSaysWhetherItIsInUseOrReserved)
{
  drawing()->setExtnames(true);
  names.add("Mullion");
  names.keptNames().addTail("Standard");
  const struct {
    const char* name;
    const char* says;
  } cases[] = {{"mullion", "already in use"}, {"STANDARD", "reserved"}};
  for (const auto& c : cases) {
    std::string name = c.name;
    KyWinScript().answer("ok");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(names.isValid(name, true)) << c.name;
    const std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_NE(shown.find(c.says), std::string::npos) << c.name << ": " << shown;
  }
  KyWinDriver::instance().reset();
}

TEST_F(QorUniqueNameValidatorTest, ANameAcceptedOnceIsCheckedAgainAfterItIsTaken)
{
  drawing()->setExtnames(true);
  EXPECT_TRUE(valid("Spandrel"));
  names.add("Spandrel");
  EXPECT_FALSE(valid("Spandrel"));
}

TEST_F(QorUniqueNameValidatorTest, RemovingTheCurrentNameFreesIt)
{
  drawing()->setExtnames(true);
  names.add("Frame");
  names.setCurrentName("Frame");
  names.remove("FRAME");
  EXPECT_EQ(names.currentName(), "");
  names.setCurrentName("Panel");
  EXPECT_FALSE(names.contains("Frame")); // a deleted component's name does not come back
  EXPECT_TRUE(valid("Frame"));
}

} // namespace
