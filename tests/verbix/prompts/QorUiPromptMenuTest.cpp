// QorUiPromptMenuTest.cpp - keyword menus: their strings, the menu built from
// them with submenus, a chosen item sent or cancelling, the keyword store.
#include <string>

#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdTestInput.h"
#include "QorUiMenu.h"
#include "QorUiPrBase.h"
#include "QorUiPromptImp.h"
#include "QorUiPromptMenu.h"
#include "QorVerbixModuleTest.h"

namespace {

TEST(QorUiPromptMenu, ItemTextsGiveKeywordMenuAndPromptParts)
{
  const struct {
    const char* text;
    const char* keyword;
    const char* menu;
    const char* prompt;
  } cases[] = {
      {"Attach|Attach to object|Attach", "Attach", "Attach to object", "Attach"},
      {"Free", "Free", "Free", "Free"},
      {"Width|Box width", "Width", "Box width", "Width"},
      {"Hinge,Left|Hinge left|HL", "Hinge,Left", "Hinge left", "HL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(QorUiPromptMenu::keywordWord(c.text), c.keyword);
    EXPECT_EQ(QorUiPromptMenu::menuText(c.text), c.menu);
    EXPECT_EQ(QorUiPromptMenu::promptText(c.text), c.prompt);
  }
  EXPECT_EQ(qorCanonicalKeyword("Hinge,Left"), "Hinge");
}

TEST(QorUiPromptMenu, FlagsDecideWhatIsAcceptedListedAndShown)
{
  QorUiPromptMenu menu;
  menu.addItem("Attach|Attach to object|Attach", "Attach", 0);
  menu.addItem("Free", "Free", 0);
  menu.addItem("Quiet", "Quiet", QorUiPromptMenu::kNotListed);
  menu.addItem("Gone", "Gone", QorUiPromptMenu::kDisabled);
  menu.addItem("Secret", "Secret", QorUiPromptMenu::kHidden);
  EXPECT_EQ(menu.keywordString(), "Attach Free Quiet Secret _ Attach Free Quiet Secret");
  EXPECT_EQ(menu.bracketList(), "Attach/Free/Secret");
  const auto built = menu.buildMenu(100);
  ASSERT_EQ(built->items().size(), 4u);
  EXPECT_EQ(built->items()[0].text, "Attach to object");
  EXPECT_EQ(built->items()[0].id, 101u);
  EXPECT_EQ(built->items()[1].id, 102u);
  EXPECT_TRUE(built->items()[3].state & MF_GRAYED);
  EXPECT_EQ(QorUiPromptMenu().keywordString(), "");
}

TEST(QorUiPromptMenu, SubmenusCloseAtTheEndAndStrayEndsAreIgnored)
{
  QorUiPromptMenu menu;
  menu.endSubmenu();
  menu.addItem("Top", "Top", 0);
  menu.beginSubmenu("More|More options");
  menu.addItem("Deep", "Deep", QorUiPromptMenu::kChecked);
  menu.addSeparator();
  const auto built = menu.buildMenu(1);
  ASSERT_EQ(built->items().size(), 2u);
  const QorUiMenuItem& more = built->items()[1];
  ASSERT_TRUE(more.popup);
  EXPECT_EQ(more.text, "More options");
  ASSERT_EQ(more.popup->items().size(), 2u);
  EXPECT_TRUE(more.popup->items()[0].state & MF_CHECKED);
  EXPECT_TRUE(more.popup->items()[1].isSeparator());
}

TEST(QorUiPromptMenu, FindPrefersTheCommandsLeadingWord)
{
  QorUiPromptMenu menu;
  menu.addItem("Width", "Attach", 0);
  menu.addItem("Attach", "Other", 0);
  EXPECT_EQ(menu.find("Attach to it"), 0);
  EXPECT_EQ(menu.find("Width"), 0) << "failing a command, the keyword";
  EXPECT_EQ(menu.find("None"), -1);
  menu.disableItem("Attach");
  EXPECT_EQ(menu.flags(0), QorUiPromptMenu::kDisabled);
  menu.enableItem("Attach");
  EXPECT_EQ(menu.flags(0), 0);
  EXPECT_EQ(menu.flags(9), 0);
}

TEST(QorUiPromptMenu, ItemsTakeTheirKeywordAndMenusAppendCopies)
{
  QorUiPromptMenu menu;
  menu.addItem(std::string("Width|Box width"), 0);
  menu.addCancelItem("Cancel");
  EXPECT_EQ(menu.command(0), "Width") << "the text's keyword is the command";
  EXPECT_EQ(menu.text(0), "Width|Box width");
  EXPECT_EQ(menu.flags(1), QorUiPromptMenu::kCancel);
  EXPECT_EQ(menu.command(1), "");
  EXPECT_EQ(menu.text(2), "");
  EXPECT_EQ(menu.command(-1), "");

  menu.checkItem("Width");
  EXPECT_EQ(menu.flags(0), QorUiPromptMenu::kChecked);
  menu.uncheckItem("Width");
  EXPECT_EQ(menu.flags(0), 0);

  QorUiPromptMenu other;
  other.addItem("Free", "Free", QorUiPromptMenu::kDisabled);
  menu.append(&other);
  menu.append(nullptr);
  ASSERT_EQ(menu.count(), 3);
  EXPECT_EQ(menu.command(2), "Free");
  EXPECT_EQ(menu.flags(2), QorUiPromptMenu::kDisabled);
  menu.append(&menu);
  ASSERT_EQ(menu.count(), 6) << "a menu appended to itself is doubled";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(menu.text(i + 3), menu.text(i));
    EXPECT_EQ(menu.command(i + 3), menu.command(i));
    EXPECT_EQ(menu.flags(i + 3), menu.flags(i));
  }
}

TEST(QorUiPromptMenu, NothingToShowWhenEverythingIsHidden)
{
  QorUiPromptMenu menu;
  EXPECT_TRUE(menu.hasNothingToShow());
  menu.addItem("A", "A", QorUiPromptMenu::kHidden);
  menu.endSubmenu();
  EXPECT_TRUE(menu.hasNothingToShow());
  const QorPromptMenuScope scope(&menu);
  EXPECT_FALSE(qorCurrentPromptMenuHasItems());
  EXPECT_EQ(qorBuildCurrentPromptMenu(), nullptr);
  menu.addSeparator();
  EXPECT_TRUE(qorCurrentPromptMenuHasItems());
}

TEST(QorUiPromptMenu, IdsCountEveryItemAndOnlySelectableOnesAreKeywords)
{
  QorUiPromptMenu menu;
  menu.addItem("Secret", "Secret", QorUiPromptMenu::kHidden);
  menu.addItem("Gone", "Gone", QorUiPromptMenu::kDisabled);
  menu.addItem("Last", "", 0);
  const auto built = menu.buildMenu(100);
  ASSERT_EQ(built->items().size(), 2u);
  EXPECT_EQ(built->items()[0].id, 102u) << "the hidden item keeps its number";
  EXPECT_EQ(built->items()[1].id, 103u);
  EXPECT_EQ(menu.keywordString(), "Secret Last _ Secret");
  QorUiPromptMenu none;
  none.addItem("Gone", "Gone", QorUiPromptMenu::kDisabled);
  none.addSeparator();
  EXPECT_EQ(none.keywordString(), " _");
  EXPECT_EQ(none.bracketList(), "");
}

TEST(QorUiPromptMenu, NestedSubmenusCloseInnermostFirst)
{
  QorUiPromptMenu menu;
  menu.beginSubmenu("Outer");
  menu.addItem("A", "A", 0);
  menu.endSubmenu();
  menu.addItem("B", "B", 0);
  menu.beginSubmenu("Left|Left side");
  menu.beginSubmenu("Inner");
  menu.addItem("C", "C", 0);
  const auto built = menu.buildMenu(1);
  ASSERT_EQ(built->items().size(), 3u);
  const QorUiMenuItem& outer = built->items()[0];
  ASSERT_TRUE(outer.popup);
  EXPECT_EQ(outer.text, "Outer");
  ASSERT_EQ(outer.popup->items().size(), 1u);
  EXPECT_EQ(outer.popup->items()[0].text, "A");
  EXPECT_EQ(built->items()[1].text, "B") << "back at the top after the end";
  const QorUiMenuItem& left = built->items()[2];
  ASSERT_TRUE(left.popup);
  EXPECT_EQ(left.text, "Left side");
  ASSERT_EQ(left.popup->items().size(), 1u);
  const QorUiMenuItem& inner = left.popup->items()[0];
  EXPECT_EQ(inner.text, "Inner");
  ASSERT_TRUE(inner.popup);
  ASSERT_EQ(inner.popup->items().size(), 1u);
  EXPECT_EQ(inner.popup->items()[0].id, 8u);
}

TEST(QorUiPromptMenu, ASubmenuIsSomethingToShow)
{
  QorUiPromptMenu menu;
  menu.addItem("A", "A", QorUiPromptMenu::kHidden);
  menu.beginSubmenu("More");
  menu.setFlags(1, QorUiPromptMenu::kHidden); // a submenu shows, hidden or not
  EXPECT_FALSE(menu.hasNothingToShow());
  QorUiPromptMenu plain;
  plain.addItem("A", "A", QorUiPromptMenu::kHidden);
  plain.addItem("B", "B", 0);
  EXPECT_FALSE(plain.hasNothingToShow());
}

class QorUiPromptMenuCommandTest : public QorVerbixModuleTest {
protected:
  void SetUp() override
  {
    QorVerbixModuleTest::SetUp();
    ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
    mDoc = kyDocManagerPtr()->newDocument();
  }
  void TearDown() override
  {
    kyDocManagerPtr()->closeAll();
    QorVerbixModuleTest::TearDown();
  }
  KyApDocument* mDoc = nullptr;
};

TEST_F(QorUiPromptMenuCommandTest, AChosenItemSendsItsCommandOnlyAfterABuild)
{
  QorUiPromptMenu menu;
  menu.addItem("Frei|Free it", "Free", 0);
  menu.addItem("Gone", "Gone", QorUiPromptMenu::kDisabled);
  EXPECT_FALSE(menu.onCommand(1)) << "not built yet";
  menu.buildMenu(kQorPromptMenuBaseId);
  EXPECT_FALSE(menu.onCommand(kQorPromptMenuBaseId + 3));
  EXPECT_FALSE(menu.onCommand(kQorPromptMenuBaseId + 2)) << "greyed";
  EXPECT_TRUE(menu.onCommand(kQorPromptMenuBaseId + 1));
  ASSERT_TRUE(mDoc->hasQueuedText());
  EXPECT_EQ(mDoc->takeQueuedText(), "Free\n");
}

TEST_F(QorUiPromptMenuCommandTest, TheCancelItemCancelsTheRunningCommandsNextPrompt)
{
  QorUiPromptMenu menu;
  menu.addCancelItem("Cancel");
  menu.buildMenu(kQorPromptMenuBaseId);
  int answered = 0;
  ASSERT_EQ(kyedRegCmds()->addCommand("QORMENUTEST", "QORMENUCANCEL", "QORMENUCANCEL", 0,
                                      [&] {
                                        EXPECT_TRUE(menu.onCommand(kQorPromptMenuBaseId + 1));
                                        double value = 0;
                                        answered = kyedGetReal("\nFactor: ", value);
                                      }),
            Kymo::eOk);
  KyEdTestLines input({"2"});
  kyedRegCmds()->run(*kyedRegCmds()->lookupGlobalCmd("QORMENUCANCEL"));
  kyedRegCmds()->removeGroup("QORMENUTEST");
  EXPECT_EQ(answered, kKyEdCancel);
  EXPECT_FALSE(mDoc->hasQueuedText());
}

/// Script lines whose text queued for the drawing comes first, as the command line reads them.
class QueueFirst : public KyEdTestLines {
public:
  using KyEdTestLines::KyEdTestLines;
  std::optional<std::string> answer(const std::string& prompt) override
  {
    KyApDocument* doc = kyDocManagerPtr()->curDocument();
    if (doc && doc->hasQueuedText() && !hasPendingAnswer()) {
      std::string queued = doc->takeQueuedText();
      queued.pop_back();
      return queued;
    }
    return KyEdTestLines::answer(prompt);
  }
};

TEST_F(QorUiPromptMenuCommandTest, AKeywordChosenFromTheMenuAnswersAsTyped)
{
  const struct {
    const char* name;
    std::vector<std::string> lines;
    int result;
    const char* keyword;
    const char* said;
  } cases[] = {
      {"listThenType", {"rightclick", "Free"}, 2, "Free", "\n  Attach\n  Free"},
      {"chosen", {"rightclick Free"}, 2, "Free", ""},
      {"chosenById", {"rightclick 10001"}, 2, "Attach", ""},
      {"noSuchItem", {"rightclick Roof", "2"}, 3, "", "has no item \"Roof\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QueueFirst input(c.lines);
    QorUiPrDist prompt("Width", "Attach Free _ Attach Free", 0);
    mOutput.take();
    EXPECT_EQ(prompt.acquire(), c.result);
    if (c.result == 2) {
      EXPECT_STREQ(prompt.keyword(), c.keyword);
    }
    EXPECT_NE(mOutput.take().find(c.said), std::string::npos);
  }
  KyEdTestLines outside({"rightclick", "1"});
  double value = 0;
  kyedGetReal("\nFactor: ", value);
  EXPECT_NE(mOutput.take().find("offers no menu"), std::string::npos)
      << "no prompt menu is current";
}

TEST(QorUiPromptImp, KeywordStringsPairLocalAndGlobalWords)
{
  const struct {
    const char* keywords;
    const char* string;
    const char* second;
  } cases[] = {
      {"Add Remove _ Add Remove", "Add Remove _ Add Remove", "Remove"},
      {"Hinzu Weg _ Add Remove", "Hinzu Weg _ Add Remove", "Remove"},
      {"Left Right", "Left Right _ Left Right", "Right"},
      {"One Two _ Uno", "One _ Uno", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keywords);
    QorUiPromptImp store;
    store.setMessage("Side");
    store.setKeywords(c.keywords);
    EXPECT_EQ(std::string(store.keywordString()), c.string);
    EXPECT_EQ(std::string(store.displayPrompt()), "Side") << "keyword strings list nothing";
    std::string second;
    store.globalKeyword(second, 1);
    EXPECT_EQ(second, c.second);
    store.globalKeyword(second, -1);
    EXPECT_EQ(second, "");
  }
}

TEST_F(QorUiPromptMenuCommandTest, ListedItemsJoinTheDisplayPrompt)
{
  QorUiPromptImp store;
  store.setMessage("Anchor");
  store.menu().addItem("Attach|Attach to|Attach", "Attach", 0);
  store.menu().addItem("Free", "Free", 0);
  EXPECT_EQ(std::string(store.displayPrompt()), "Anchor [Attach/Free]");
}

} // namespace
