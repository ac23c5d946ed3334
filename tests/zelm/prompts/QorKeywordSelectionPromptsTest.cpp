// QorKeywordSelectionPromptsTest.cpp - what a user of the keyword selection
// meets beyond one plain selection: its remove prompt, the host's prompts
// when it has none, objects on locked layers, a prompt asked again after a
// keyword, keyword lists whose local and global names differ, and the
// texts of the modes.
#include "KyDbSymbolTable.h"
#include "QorKeywordSelectionFixture.h"

namespace {

using QorKeywordSelectionPromptsTest = QorKeywordSelectionFixture;

// Four answers give four questions: the first two are asked in add mode, "Remove" switches the
// mode, and the last two carry the remove prompt. The second "ALL" takes the line out again, so
// Enter ends with an empty set and the result is kQorPromptNone.
TEST_F(QorKeywordSelectionPromptsTest, RemovingObjectsAsksWithTheRemovePrompt)
{
  QorUiPrEntitySetKw prompt("Select lines", "Remove lines", "STyle _ STyle");
  EXPECT_EQ(select({"ALL", "Remove", "ALL", ""}, prompt), kQorPromptNone);
  // ASSERT stops the test here if the count differs, because the lines below index into mAsked.
  ASSERT_EQ(mAsked.size(), 4u);
  EXPECT_NE(mAsked[0].find("Select lines: "), std::string::npos) << mAsked[0];
  EXPECT_NE(mAsked[2].find("Remove lines: "), std::string::npos) << mAsked[2];
  EXPECT_EQ(mAsked[2].find("Select lines"), std::string::npos) << mAsked[2];
  EXPECT_TRUE(prompt.objectIds().empty());
}

// With both prompt texts empty, each question must still hold a character other than line ends,
// colons and blanks.
TEST_F(QorKeywordSelectionPromptsTest, EmptyPromptsLeaveTheSelectionsOwnPrompts)
{
  QorUiPrEntitySetKw prompt("", "", "STyle _ STyle");
  EXPECT_EQ(select({"ALL", "Remove", ""}, prompt), kQorPromptValue);
  ASSERT_EQ(mAsked.size(), 3u);
  for (const std::string& asked : mAsked) {
    SCOPED_TRACE(asked);
    EXPECT_NE(asked.find_first_not_of("\r\n: "), std::string::npos);
  }
  // The question after "Remove" differs from the first one, so the user can still tell removing
  // from adding.
  EXPECT_NE(mAsked[0], mAsked[2]);
}

TEST_F(QorKeywordSelectionPromptsTest, APromptAskedAgainAfterAKeywordReportsTheObjects)
{
  // One prompt object serves both runs. A keyword ends the first run without a selection, and that
  // must not keep the second from returning kQorPromptValue with the line.
  QorUiPrEntitySetKw prompt("Select lines", "", "STyle _ STyle");
  ASSERT_EQ(select({"STyle"}, prompt), kQorPromptKeyword);
  EXPECT_EQ(select({"ALL", ""}, prompt), kQorPromptValue);
  EXPECT_EQ(prompt.objectIds(), std::vector<KyDbObjectId>{mLine});
}

TEST_F(QorKeywordSelectionPromptsTest, NoKeywordCallbackOutlivesTheSelection)
{
  QorUiPrEntitySetKw prompt("Select lines", "", "STyle _ STyle");
  ASSERT_EQ(select({"STyle"}, prompt), kQorPromptKeyword);
  // The prompt object is still in scope here, so the callback has to be gone when the selection
  // ends, not when the prompt is destroyed.
  EXPECT_EQ(QorUiPrEntitySetKw::keywordCallback("STyle"), nullptr);
}

// One setting of the reject flag with the prompt result and object count it leads to. The drawing
// holds a single line, so the count is 0 or 1.
struct LockedCase {
  const char* name;
  int reject;
  int result;
  std::size_t selected;
};

TEST_F(QorKeywordSelectionPromptsTest, ObjectsOnLockedLayersAreLeftOutWhenAsked)
{
  {
    // The guard sits in its own block so that the layer, open for write, is closed before the
    // selections below run.
    KyDbOpenGuard<KyDbLayerTableRecord> layer(mDrawing->layerZero(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(layer);
    layer->setIsLocked(true);
  }
  const LockedCase cases[] = {
      {"locked layers refused", 1, kQorPromptNone, 0},
      {"locked layers taken", 0, kQorPromptValue, 1},
  };
  for (const LockedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new prompt for each row keeps the objects and the flag of one case out of the next.
    QorUiPrEntitySetKw prompt("Select lines", "", "STyle _ STyle");
    prompt.setRejectLockedLayers(c.reject);
    EXPECT_EQ(select({"ALL", ""}, prompt), c.result);
    EXPECT_EQ(prompt.objectIds().size(), c.selected);
  }
}

TEST_F(QorKeywordSelectionPromptsTest, FilterJoinsEachHalfOfAListWhoseNamesDiffer)
{
  // Local names stand before the underscore and global names after it. The added keyword goes to
  // the end of both halves, so the third local name still matches the third global name.
  QorUiPrEntitySetKw prompt("Select", "", "Anbringen Loesen _ Attach Detach");
  EXPECT_EQ(prompt.mergeKeywords("FIlter _ FIlter"), 0);
  EXPECT_EQ(prompt.keywordString(), "Anbringen Loesen FIlter _ Attach Detach FIlter");
}

TEST_F(QorKeywordSelectionPromptsTest, OtherModesAddressTheMessage)
{
  QorUiPrEntitySetKw prompt("Add", "Remove", "");
  // 5 is neither the add nor the remove mode. It is accepted all the same, and its message is kept
  // apart from the texts of those two.
  EXPECT_EQ(prompt.setMode(5), 5);
  EXPECT_FALSE(prompt.isAddMode());
  EXPECT_FALSE(prompt.isRemoveMode());
  EXPECT_EQ(prompt.setModePrompt("Pick walls", 5), 0);
  EXPECT_EQ(prompt.modePrompt(5), "Pick walls");
  EXPECT_EQ(prompt.modePrompt(QorUiPrEntitySetKw::kAddMode), "Add");
  EXPECT_EQ(prompt.modePrompt(QorUiPrEntitySetKw::kRemoveMode), "Remove");
  // A null text still switches the prompt to add mode but leaves the stored message "Add" as it
  // was.
  prompt.setAddPrompt(nullptr);
  EXPECT_TRUE(prompt.isAddMode());
  EXPECT_EQ(prompt.modePrompt(QorUiPrEntitySetKw::kAddMode), "Add");
  // Giving the add mode a new text replaces that message alone, and the remove text stays.
  EXPECT_EQ(prompt.setModePrompt("Join", QorUiPrEntitySetKw::kAddMode), 0);
  EXPECT_EQ(prompt.modePrompt(QorUiPrEntitySetKw::kAddMode), "Join");
  EXPECT_EQ(prompt.modePrompt(QorUiPrEntitySetKw::kRemoveMode), "Remove");
}

} // namespace
