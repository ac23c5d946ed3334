// QorDimStyleLevelAnswersTest.cpp - what each answer at the "-QorDimStyle"
// prompts does next: which answers end a keyword level and which ask it
// again, Enter taking the current value, a zero length or a chain number
// out of range asked again, nothing to edit without one active
// representation, and the contents kinds: the first offered first, listed
// in order, other objects with their own keys, a key without a description
// left out of the list but still chosen by its number.
#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "KyDbDatabase.h"
#include "KyRxClass.h"
#include "QorCoordSystems.h"
#include "QorCoreServices.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDispRepMgr.h"
#include "QorPromptTestInput.h"
#include "QorTextUtils.h"
#include "QorUiScrDispPropDimContents.h"
#include "QorUiScrDispPropDimGroup.h"
#include "QorZelmModuleTest.h"
#include "QorZelmServices.h"

namespace {

/// Each prompt by a text only it holds, and the short name a case uses.
constexpr std::pair<const char*, const char*> kPromptNames[] = {
    {"[New/Copy/Edit/Purge/?]", "styles"},
    {"Style to edit", "style to edit"},
    {"Dimension style option", "style"},
    {"New name of the style", "name"},
    {"Description <", "description"},
    {"Number of chains", "chain count"},
    {"Display representation", "representation"},
    {"Display properties option", "properties"},
    {"Other setting", "other"},
    {"Dimension style of the host", "host style"},
    {"Layer or ?", "layer"},
    {"Length of the extension lines", "extension length"},
    {"Distance of the first chain", "distance"},
    {"of a fixed length?", "fixed length"},
    {"opening heights?", "opening heights"},
    {"Kind of object", "kind"},
    {"\nChain <", "chain"},
    {"Number to switch", "number"},
};

/// The prompts by their short names; one not known by its whole text.
std::vector<std::string> promptNames(const std::vector<std::string>& asked)
{
  std::vector<std::string> names;
  for (const std::string& prompt : asked) {
    // The first table entry found in the prompt wins, so a new entry must not hold a text that
    // also occurs in another prompt.
    const auto known = std::ranges::find_if(kPromptNames, [&](const auto& entry) {
      return prompt.find(entry.first) != std::string::npos;
    });
    // Keeping the whole text of an unknown prompt makes a failed comparison show which prompt
    // turned up.
    names.push_back(known != std::end(kPromptNames) ? known->second : prompt);
  }
  return names;
}

// Runs the command against the default style of a new drawing, which the answers call "Standard".
// The tests compare the prompts asked, by short name, and then read the style or its properties
// back.
class QorDimStyleLevelAnswersTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDrawing = kyDocManagerPtr()->newDocument("answers.qdf")->database();
    mStyle = qorDefaultDimensionStyle(mDrawing);
    // Drops what was printed during the set-up, so a test that reads the output sees just its own.
    mOutput.take();
  }
  /// "-QorDimStyle" with the answers: the prompts asked, by short name.
  std::vector<std::string> prompts(std::deque<std::string> answers)
  {
    run("-QorDimStyle", std::move(answers));
    // Returned as a new list, because props() may run the command itself and replace the prompts
    // recorded in mAsked.
    return promptNames(mAsked);
  }
  KyDbOpenGuard<QorDbDimensionStyle> style(KyDbOpenMode mode = KyDbOpenMode::eForRead) const
  {
    // Opened by id, so the style is still found after a test has renamed it.
    return KyDbOpenGuard<QorDbDimensionStyle>(mStyle, mode);
  }
  /// The plan properties the style edits, given to it by a first use of
  /// Representation.
  KyDbOpenGuard<QorDbDispPropsDimGroup> props(KyDbOpenMode mode = KyDbOpenMode::eForRead)
  {
    // The four Enters take the current representation and then end the properties, the style and
    // the styles prompts in turn. This happens just while the style has no properties yet; later
    // calls open the existing ones.
    if (style()->dispPropsId().isNull())
      run("-QorDimStyle", {"Edit", "Standard", "Representation", "", "", "", ""});
    // The id is read again here, since the run above may just have set it.
    return KyDbOpenGuard<QorDbDispPropsDimGroup>(style()->dispPropsId(), mode);
  }
  KyDbDatabase* mDrawing = nullptr;
  KyDbObjectId mStyle;
};

struct LevelCase {
  const char* name;
  std::deque<std::string> answers;
  std::vector<std::string> asked;
};

TEST_F(QorDimStyleLevelAnswersTest, AnAnswerGivenAsksTheStyleAgainAndEscEndsIt)
{
  // The answers run out before the prompts do. In the first case, four answers serve styles, style
  // to edit, style and name; the style and styles prompts that follow get none, and each ends its
  // level.
  const std::vector<std::string> opening{"styles", "style to edit", "style"};
  const LevelCase cases[] = {
      {"a new name", {"Name", "Walls"}, {"name", "style", "styles"}},
      {"Esc at the new name", {"Name", "\x1b"}, {"name", "styles"}},
      {"a description", {"Description", "Plan only"}, {"description", "style", "styles"}},
      {"Esc at the description", {"Description", "\x1b"}, {"description", "styles"}},
      {"a chain count", {"Chain", "3"}, {"chain count", "style", "styles"}},
      {"Esc at the chain count", {"Chain", "\x1b"}, {"chain count", "styles"}},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::deque<std::string> answers = c.answers;
    answers.insert(answers.begin(), {"Edit", "Standard"});
    std::vector<std::string> expected = opening;
    expected.insert(expected.end(), c.asked.begin(), c.asked.end());
    EXPECT_EQ(prompts(answers), expected);
  }
}

TEST_F(QorDimStyleLevelAnswersTest, WhatTheStyleLevelSetKeepsWhenItEndsWithEsc)
{
  // The name comes last. The Esc then answers the style prompt that follows it, so it ends the
  // level after all three values were given.
  prompts({"Edit", "Standard", "Description", "Plan only", "Chain", "4", "Name", "Walls", "\x1b"});
  EXPECT_EQ(style()->description(), "Plan only");
  EXPECT_EQ(style()->chainCount(), 4);
  QorDictDimensionStyle styles(mDrawing);
  ASSERT_TRUE(styles.isValid());
  KyDbObjectId renamed;
  EXPECT_EQ(styles.getAt("Walls", renamed), Kymo::eOk);
  // The same id under the new name shows that the style was renamed, not copied.
  EXPECT_EQ(renamed, mStyle);
}

TEST_F(QorDimStyleLevelAnswersTest, EscAtAChoiceByNameEndsTheOtherSettingsAndAtAValueAsksThemAgain)
{
  // Gives the style its properties before the loop, so that each case edits existing ones
  // whichever runs first.
  ASSERT_TRUE(props());
  const std::vector<std::string> opening{"styles",         "style to edit", "style",
                                         "representation", "properties",    "other"};
  // These prompts follow once the other settings end, one for each level on the way out.
  const std::vector<std::string> closing{"properties", "style", "styles"};
  // Esc at the host style or layer goes straight to the properties prompt, while Esc at a value
  // shows "other" once more. The last case answers the layer and gets "other" again, so it is the
  // Esc that ends the level, not the choice of a layer.
  const LevelCase cases[] = {
      {"Esc at the host style", {"Style", "\x1b"}, {"host style"}},
      {"Esc at the layer", {"Layer", "\x1b"}, {"layer"}},
      {"Esc at the extension length",
       {"Extensionlinelength", "\x1b"},
       {"extension length", "other"}},
      {"Esc at the fixed length", {"Usefixedlength", "\x1b"}, {"fixed length", "other"}},
      {"Esc at the opening heights", {"Openingheight", "\x1b"}, {"opening heights", "other"}},
      {"a layer", {"Layer", "0"}, {"layer", "other"}},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::deque<std::string> answers = c.answers;
    // The empty answer takes the current display representation, and "Other" opens the settings
    // the case's own answers go to.
    answers.insert(answers.begin(), {"Edit", "Standard", "Representation", "", "Other"});
    std::vector<std::string> expected = opening;
    expected.insert(expected.end(), c.asked.begin(), c.asked.end());
    expected.insert(expected.end(), closing.begin(), closing.end());
    EXPECT_EQ(prompts(answers), expected);
  }
}

TEST_F(QorDimStyleLevelAnswersTest, NoPropertiesAreChosenWhenNoRepresentationIsActiveForTheView)
{
  QorDispRepMgr* manager = QorCoreServices::instance()->dispRepMgr(mDrawing);
  ASSERT_NE(manager, nullptr);
  KyDbObjectIdArray active;
  ASSERT_EQ(manager->getActiveDispReps(QorDbDimensionGroup::desc(), nullptr, active), Kymo::eOk);
  // Exactly one is required, since the test removes just the first and then expects none to be
  // left for the view.
  ASSERT_EQ(active.size(), 1u);
  KyDbObjectId configId, setId;
  ASSERT_EQ(manager->currentConfigurationId(configId), Kymo::eOk);
  KyGeVector3d effective;
  // The set to change is the one the current configuration uses for the current view direction.
  // The call also fills in a direction, which the test does not use.
  ASSERT_EQ(KyDbOpenGuard<QorDbDispRepConfig>(configId, KyDbOpenMode::eForRead)
                ->getDispRepSetFor(qorGetCurrentViewDirection(), setId, effective),
            Kymo::eOk);
  ASSERT_EQ(
      KyDbOpenGuard<QorDbDispRepSet>(setId, KyDbOpenMode::eForWrite)->removeDispRep(active.front()),
      Kymo::eOk);
  // One Enter is ready in case a prompt appears; the test expects it to stay unused.
  QorPromptTestInput input({""});
  QorUiScrDispPropDimGroup editor(2);
  // Hides the fixture's props() in this test, so the style's own id is read through style() at the
  // end.
  KyDbObjectId props;
  EXPECT_EQ(editor.selectDispProps(QorDbDimensionGroup::desc(),
                                   style(KyDbOpenMode::eForWrite).get(), props),
            2);
  EXPECT_TRUE(props.isNull());
  // The streamed part is evaluated on failure alone, when there is at least one prompt, so front()
  // never meets an empty list.
  EXPECT_TRUE(input.asked.empty()) << input.asked.front();
  EXPECT_TRUE(style()->dispPropsId().isNull());
}

// One run at a switch: its state before, the answer given, and the state expected after.
struct SwitchCase {
  const char* name;
  const char* keyword;
  bool on;
  const char* answer;
  bool after;
};

TEST_F(QorDimStyleLevelAnswersTest, EnterAtASwitchKeepsItAndAnAnswerSetsIt)
{
  const SwitchCase cases[] = {
      {"fixed length on, Enter", "Usefixedlength", true, "", true},
      {"fixed length off, Enter", "Usefixedlength", false, "", false},
      {"fixed length on, No", "Usefixedlength", true, "No", false},
      {"fixed length on, Esc", "Usefixedlength", true, "\x1b", true},
      {"opening heights on, Enter", "Openingheight", true, "", true},
      {"opening heights off, Enter", "Openingheight", false, "", false},
      {"opening heights off, Yes", "Openingheight", false, "Yes", true},
  };
  // The keyword is taken as a string so that == compares the text and not two pointers. A fixed
  // length is stored as extension-line mode 1, the opening heights as a plain flag.
  const auto isOn = [](const QorDbDispPropsDimGroup& p, const std::string& keyword) {
    return keyword == "Usefixedlength" ? p.extensionLineMode() == 1 : p.openingHeight();
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The block ends this write guard before the command below opens the same properties.
      auto opened = props(KyDbOpenMode::eForWrite);
      ASSERT_TRUE(opened);
      // Both switches start in the case's state, so the same set-up serves either keyword.
      opened->setExtensionLineMode(c.on ? 1 : 0);
      opened->setOpeningHeight(c.on);
    }
    const std::vector<std::string> asked =
        prompts({"Edit", "Standard", "Representation", "", "Other", c.keyword, c.answer});
    EXPECT_EQ(isOn(*props(), c.keyword), c.after);
    // The first "other" takes the keyword and the second follows the switch, after Esc as well as
    // after an answer.
    EXPECT_EQ(std::ranges::count(asked, "other"), 2) << "asked again after the switch";
  }
}

struct LengthCase {
  const char* name;
  const char* keyword;
  const char* prompt;
  // A pointer to the getter lets one loop check both lengths.
  double (QorDbDispPropsDimGroup::*value)() const;
};

TEST_F(QorDimStyleLevelAnswersTest, AZeroLengthIsAskedAgainAndEnterKeepsTheCurrentOne)
{
  const LengthCase cases[] = {
      {"distance", "Distance", "distance", &QorDbDispPropsDimGroup::distance},
      {"extension length", "Extensionlinelength", "extension length",
       &QorDbDispPropsDimGroup::extensionLineLength},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.name);
    {
      auto opened = props(KyDbOpenMode::eForWrite);
      ASSERT_TRUE(opened);
      opened->setHasDistance(true);
      // Starting from 300 makes sure that the 250 read back comes from the answer.
      opened->setDistance(300.0);
      opened->setExtensionLineLength(300.0);
    }
    // "0" is refused at the first asking and "250" taken at the second, which gives the two
    // prompts counted below.
    std::vector<std::string> asked =
        prompts({"Edit", "Standard", "Representation", "", "Other", c.keyword, "0", "250"});
    EXPECT_EQ(std::ranges::count(asked, c.prompt), 2) << "zero refused and asked again";
    // The outer parentheses are needed: a call binds tighter than .*, so the getter has to be
    // selected before it is called.
    EXPECT_DOUBLE_EQ((*props().*c.value)(), 250.0);
    asked = prompts({"Edit", "Standard", "Representation", "", "Other", c.keyword, ""});
    EXPECT_DOUBLE_EQ((*props().*c.value)(), 250.0);
    EXPECT_EQ(std::ranges::count(asked, "other"), 2) << "asked again after the length";
  }
}

/// The kinds of object in the order the contents editor offers them.
std::vector<const KyRxClass*> kindClasses()
{
  std::vector<const KyRxClass*> classes;
  // A name without a registered class is skipped, so index 0 is the first kind that can be found,
  // not necessarily the first name.
  for (const std::string& name : qorZelmServices()->classesWithKeys())
    if (const KyRxClass* cls = kyrxFindClass(name))
      classes.push_back(cls);
  return classes;
}

TEST_F(QorDimStyleLevelAnswersTest, EnterAtTheKindTakesTheFirstKindEvenAfterAnotherWasChosen)
{
  const std::vector<const KyRxClass*> classes = kindClasses();
  ASSERT_FALSE(classes.empty());
  const std::vector<std::string> firstKeys = qorZelmServices()->classKeys(classes[0]);
  ASSERT_FALSE(firstKeys.empty());
  // Another kind, whose first key the first kind does not have.
  const auto other = std::ranges::find_if(classes, [&](const KyRxClass* cls) {
    const std::vector<std::string> keys = qorZelmServices()->classKeys(cls);
    // With a key shared by both kinds, the two checks at the end could not tell which kind the
    // second run had used.
    return !keys.empty() && std::ranges::find(firstKeys, keys[0]) == firstKeys.end();
  });
  ASSERT_NE(other, classes.end());
  std::string otherName;
  qorGetClassDisplayName(*other, otherName);
  const std::string otherKey = qorZelmServices()->classKeys(*other).at(0);
  QorDbDispPropsDimGroup group;
  // One editor object serves both runs on purpose: the test asks whether it remembers the kind
  // chosen last.
  QorUiScrDispPropDimContents contents(1);
  {
    // The answers go to the chain, the kind, the number to switch and, as Esc, the number asked
    // again. The block removes this input before the next one is set up.
    QorPromptTestInput input({"", otherName, "1", "\x1b"});
    contents.run(&group);
  }
  // Enter at the kind must mean the first kind again. Had the editor kept the other one, this "1"
  // would have gone to otherKey instead of firstKeys[0].
  QorPromptTestInput input({"", "", "1", "\x1b"});
  contents.run(&group);
  EXPECT_TRUE(group.hasContentsKey(0, otherKey));
  EXPECT_TRUE(group.hasContentsKey(0, firstKeys[0]));
}

struct ChainCase {
  const char* name;
  const char* refused;
};

TEST_F(QorDimStyleLevelAnswersTest, AChainNumberOutsideTheStylesChainsIsAskedAgain)
{
  // The group has two chains, so 1 and 2 are accepted; the cases try the nearest number on either
  // side.
  const ChainCase cases[] = {{"past the last chain", "3"}, {"zero", "0"}};
  const KyRxClass* first = kindClasses().at(0);
  const std::string key = qorZelmServices()->classKeys(first).at(0);
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    QorDbDispPropsDimGroup group;
    ASSERT_EQ(group.setChainCount(2), Kymo::eOk);
    // The refused number and "2" both answer the chain prompt; Enter then takes the first kind and
    // "1" its first key.
    QorPromptTestInput input({c.refused, "2", "", "1", "\x1b"});
    QorUiScrDispPropDimContents(2).run(&group);
    EXPECT_EQ(std::ranges::count(promptNames(input.asked), "chain"), 2);
    // The prompt counts chains from 1 and the group from 0, so chain 2 is index 1.
    EXPECT_TRUE(group.hasContentsKey(1, key));
    // A refused 3 must not have added a third chain.
    EXPECT_EQ(group.chainCount(), 2);
  }
}

} // namespace

TEST_F(QorDimStyleLevelAnswersTest, TheKindsAreListedInOrderAndOtherObjectsTakesTheOtherKeys)
{
  const std::vector<std::string> otherKeys = qorZelmServices()->otherKeys();
  ASSERT_FALSE(otherKeys.empty());
  // Built as one text and searched for as a whole, so the order of the kinds and the absence of
  // lines between them are checked too.
  std::string listing = "\nKinds of object:";
  for (const KyRxClass* cls : kindClasses()) {
    std::string shown;
    // The opening base class is listed as "Opening" instead of its display name.
    listing += "\n  " + (std::string(cls->name()) == "QorDbOpeningBase"
                             ? std::string("Opening")
                             : qorGetClassDisplayName(cls, shown));
  }
  listing += "\n  Other objects";
  QorDbDispPropsDimGroup group;
  // "?" prints the list and the kind is asked again. The lower-case answer still matches the
  // listed "Other objects", and "1" takes the first of its keys.
  QorPromptTestInput input({"", "?", "other objects", "1", "\x1b"});
  QorUiScrDispPropDimContents(1).run(&group);
  const std::string printed = mOutput.take();
  EXPECT_NE(printed.find(listing), std::string::npos) << printed;
  EXPECT_TRUE(group.hasContentsKey(0, otherKeys.front()));
}

/// Takes a key's description away for the test's length.
class WithoutDescription {
public:
  // The key is moved into mKey first, so the description has to be looked up through mKey and not
  // through the parameter.
  explicit WithoutDescription(std::string key)
      : mKey(std::move(key)), mDescription(qorZelmServices()->keyDescription(mKey))
  {
    qorZelmServices()->setKeyDescription(mKey, "");
  }
  // The services object outlives the test, so the description is put back here, even when a failed
  // ASSERT leaves the block early.
  ~WithoutDescription() { qorZelmServices()->setKeyDescription(mKey, mDescription); }
  // A copy would put the description back when it ended, while the first object still needs it
  // gone.
  WithoutDescription(const WithoutDescription&) = delete;
  WithoutDescription& operator=(const WithoutDescription&) = delete;

private:
  // The declaration order matters: mDescription is initialised from mKey, so mKey must come first.
  std::string mKey, mDescription;
};

TEST_F(QorDimStyleLevelAnswersTest, AKeyWithoutADescriptionLeavesAGapButItsNumberSelectsIt)
{
  const KyRxClass* wall = kyrxFindClass("QorDbWall");
  ASSERT_NE(wall, nullptr);
  const std::vector<std::string> keys = qorZelmServices()->classKeys(wall);
  // The listing is checked around its second entry, which takes a key on either side of it.
  ASSERT_GE(keys.size(), 3u);
  std::string kindName;
  qorGetClassDisplayName(wall, kindName);
  QorDbDispPropsDimGroup group;
  {
    const WithoutDescription hidden(keys[1]);
    // "2" names the key that has no description at this moment, keys[1].
    QorPromptTestInput input({"", kindName, "2", "\x1b"});
    QorUiScrDispPropDimContents(1).run(&group);
  }
  const std::string printed = mOutput.take();
  EXPECT_NE(printed.find("\n 1. " + qorZelmServices()->keyDescription(keys[0])), std::string::npos)
      << printed;
  // Numbers follow the position among the class's keys, not among the lines printed, so the list
  // goes from 1 to 3.
  EXPECT_EQ(printed.find("\n 2. "), std::string::npos) << printed;
  EXPECT_NE(printed.find("\n 3. " + qorZelmServices()->keyDescription(keys[2])), std::string::npos)
      << printed;
  EXPECT_TRUE(group.hasContentsKey(0, keys[1]));
}
