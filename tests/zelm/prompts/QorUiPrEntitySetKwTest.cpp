// QorUiPrEntitySetKwTest.cpp - the selection with keywords as a user meets
// it: "FIlter" lists and goes on, another keyword is reported, Enter with
// nothing, a cancel, objects selected before; how its keywords merge.
#include "QorKeywordSelectionFixture.h"

namespace {

using QorUiPrEntitySetKwTest = QorKeywordSelectionFixture;

TEST_F(QorUiPrEntitySetKwTest, FilterListsTheClassesAndTheSelectionGoesOn)
{
  QorUiPrEntitySetKw prompt("Select lines", "Remove lines", "STyle _ STyle");
  EXPECT_EQ(select({"FIlter", "ALL", ""}, prompt), kQorPromptValue);
  EXPECT_NE(mSaid.find("(KyDbLine)"), std::string::npos) << mSaid;
  EXPECT_EQ(prompt.objectIds(), std::vector<KyDbObjectId>{mLine});
  ASSERT_FALSE(mAsked.empty());
  EXPECT_NE(mAsked.front().find("Select lines: "), std::string::npos) << mAsked.front();
  EXPECT_FALSE(prompt.usedImpliedSelection());
}

TEST_F(QorUiPrEntitySetKwTest, AnotherKeywordIsReportedInPlaceOfTheSelection)
{
  QorUiPrEntitySetKw prompt("Select lines", "", "STyle _ STyle");
  EXPECT_EQ(select({"STyle"}, prompt), kQorPromptKeyword);
  EXPECT_STREQ(prompt.keyword(), "STyle");
}

TEST_F(QorUiPrEntitySetKwTest, EnterWithNothingAndACancelAreTold)
{
  QorUiPrEntitySetKw none("Select lines", "", "STyle _ STyle");
  EXPECT_EQ(select({""}, none), kQorPromptNone);
  QorUiPrEntitySetKw cancelled("Select lines", "", "STyle _ STyle");
  EXPECT_EQ(select({"\x1b"}, cancelled), kQorPromptFailed);
}

TEST_F(QorUiPrEntitySetKwTest, ObjectsSelectedBeforeAreTakenAtOnce)
{
  kyDocManagerPtr()->curDocument()->selectionSets().pickFirst = {mLine};
  QorUiPrEntitySetKw prompt("Select lines", "", "STyle _ STyle");
  EXPECT_EQ(select({}, prompt), kQorPromptValue);
  EXPECT_TRUE(mAsked.empty());
  EXPECT_TRUE(prompt.usedImpliedSelection());
  EXPECT_EQ(prompt.objectIds(), std::vector<KyDbObjectId>{mLine});
}

struct MergeCase {
  const char* name;
  const char* keywords;
  int status;
  const char* merged;
};

TEST_F(QorUiPrEntitySetKwTest, TheFilterKeywordJoinsBothHalvesOfTheList)
{
  const MergeCase cases[] = {
      {"local and global halves", "Attach Detach _ Attach Detach", 0,
       "Attach Detach FIlter _ Attach Detach FIlter"},
      {"no keywords of its own", "", 0, "FIlter _ FIlter"},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.name);
    QorUiPrEntitySetKw prompt("Select", "", c.keywords);
    EXPECT_EQ(prompt.mergeKeywords("FIlter _ FIlter"), c.status);
    EXPECT_EQ(prompt.keywordString(), c.merged);
  }
}

TEST_F(QorUiPrEntitySetKwTest, TheModesAddressTheirOwnPrompts)
{
  QorUiPrEntitySetKw prompt("Add", "Remove", "");
  EXPECT_TRUE(prompt.isAddMode());
  prompt.setRemovePrompt(nullptr);
  EXPECT_TRUE(prompt.isRemoveMode());
  EXPECT_EQ(prompt.modePrompt(QorUiPrEntitySetKw::kRemoveMode), "Remove");
  EXPECT_EQ(prompt.setModePrompt("Take away", QorUiPrEntitySetKw::kRemoveMode), 0);
  EXPECT_EQ(prompt.modePrompt(QorUiPrEntitySetKw::kRemoveMode), "Take away");
  prompt.setAddPrompt("Pick");
  EXPECT_TRUE(prompt.isAddMode());
  EXPECT_EQ(prompt.modePrompt(QorUiPrEntitySetKw::kAddMode), "Pick");
}

} // namespace
