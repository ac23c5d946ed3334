// QorUiScrStyleTest.cpp - mass-element styles managed on the command line:
// the options offered, new names checked (taken, upper-cased, "?" listing),
// copies, edits, a numbered choice among matches and purges.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyEdInput.h"
#include "KyEdTestInput.h"
#include "QorDbDictRecord.h"
#include "QorDbMassElemStyle.h"
#include "QorPromptTestInput.h"
#include "QorUiScrStyle.h"
#include "QorVerbixModuleTest.h"

namespace {

/// Edits a style by noting its id.
class MassElemStyles : public QorUiScrStyle {
public:
  explicit MassElemStyles(bool byRecordName)
      : QorUiScrStyle(new QorDictMassElemStyle(), byRecordName, "Mass element style")
  {
  }
  void editStyle(KyDbObjectId* id) override { edited.push_back(*id); }
  using QorUiScrStyle::editStyle;
  std::unique_ptr<QorDict> createDictionary(KyDbDatabase* database) override
  {
    return std::make_unique<QorDictMassElemStyle>(database);
  }
  std::vector<KyDbObjectId> edited;
};

class QorUiScrStyleTest : public QorVerbixDocumentTest {
protected:
  static std::vector<std::string> entryNames(MassElemStyles& styles)
  {
    std::vector<std::string> names;
    styles.dictionary().getNames(names);
    return names;
  }
  static void setExtendedNames(bool on)
  {
    kyDocManagerPtr()->curDocument()->database()->setExtnames(on);
  }
};

TEST_F(QorUiScrStyleTest, TheMainPromptOffersNewCopyEditPurgeAndTheList)
{
  MassElemStyles styles(false);
  QorPromptTestInput input({"Import", "^C"});
  styles.run();
  ASSERT_FALSE(input.asked.empty());
  EXPECT_EQ(input.asked.front(), "\nMass element style [New/Copy/Edit/Purge/?]: ");
  EXPECT_EQ(input.asked.size(), 2u) << "Import is not offered: asked again, and a cancel ends";
}

TEST_F(QorUiScrStyleTest, ANewStyleIsCheckedAddedAndEdited)
{
  const struct {
    const char* name;
    bool extendedNames;
    std::vector<std::string> answers;
    const char* entry;
    const char* said;
  } cases[] = {
      {"upperCasedWithoutExtendedNames", false, {"New", "tall", "^C"}, "TALL", "TALL created"},
      {"keptWithExtendedNames", true, {"New", "tall one", "^C"}, "tall one", "tall one created"},
      {"takenAsksAgain", true, {"New", "Standard", "Low", "^C"}, "Low", "exists already"},
      {"badNameAsksAgain", true, {"New", "a<b", "Low", "^C"}, "Low", "not a valid style name"},
      {"listedOnQuestionMark", true, {"New", "?", "", "Low", "^C"}, "Low", "Styles:\n  Standard"},
      // The host names anonymous entries itself.
      {"anonymousTakenAsItIs", true, {"New", "*U1", "^C"}, "*A1", "*U1 created"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setExtendedNames(c.extendedNames);
    MassElemStyles styles(false);
    mOutput.take();
    QorPromptTestInput input({c.answers.begin(), c.answers.end()});
    styles.run();
    const std::vector<std::string> names = entryNames(styles);
    EXPECT_NE(std::ranges::find(names, c.entry), names.end());
    ASSERT_EQ(styles.edited.size(), 1u);
    std::string entry;
    styles.dictionary().nameAt(styles.edited.front(), entry);
    EXPECT_EQ(entry, c.entry);
    EXPECT_NE(mOutput.take().find(c.said), std::string::npos);
    EXPECT_EQ(input.left(), 0u);
    styles.dictionary().openDictionary(KyDbOpenMode::eForWrite)->remove(c.entry);
  }
  setExtendedNames(true);
}

TEST_F(QorUiScrStyleTest, CopiesGoByEntryNameOnly)
{
  MassElemStyles styles(false);
  QorPromptTestInput input({"Copy", "Standard", "Wide", "^C"});
  styles.run();
  EXPECT_TRUE(styles.dictionary().has("Wide"));
  EXPECT_NE(mOutput.take().find("Standard copied to Wide"), std::string::npos);

  MassElemStyles byRecord(true);
  QorPromptTestInput again({"New", "Tall", "Copy", "Tall", "Narrow", "^C"});
  byRecord.run();
  EXPECT_FALSE(byRecord.dictionary().has("Narrow"));
  EXPECT_NE(mOutput.take().find("Tall could not be copied to Narrow"), std::string::npos);
}

TEST_F(QorUiScrStyleTest, EditNamesAnExistingStyle)
{
  MassElemStyles styles(false);
  QorPromptTestInput input({"Edit", "Missing", "Standard", "^C"});
  styles.run();
  KyDbObjectId standard;
  styles.dictionary().getAt("Standard", standard);
  EXPECT_EQ(styles.edited, std::vector<KyDbObjectId>{standard});
  EXPECT_NE(mOutput.take().find("no style named Missing"), std::string::npos);
}

TEST_F(QorUiScrStyleTest, SeveralMatchesAreChosenByNumber)
{
  MassElemStyles styles(true);
  QorPromptTestInput made({"New", "Block A", "New", "Block B", "New", "Block C", "^C"});
  styles.run();
  ASSERT_EQ(styles.edited.size(), 3u);
  mOutput.take();
  QorPromptTestInput input({"4", "2"});
  KyDbObjectId id;
  EXPECT_EQ(styles.findStyle("Block*", id), Kymo::eOk);
  EXPECT_EQ(id, styles.edited[1]);
  const std::string said = mOutput.take();
  EXPECT_NE(said.find("  1.  Block A(Block A)\n  2.  Block B(Block B)\n  3.  Block C(Block C)\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(input.asked.size(), 2u) << "4 is out of the range 1 to 3";
  EXPECT_EQ(styles.findStyle("Nothing*", id), Kymo::eInvalidInput);
  QorPromptTestInput cancelled({"^C"});
  EXPECT_EQ(styles.findStyle("Block*", id), Kymo::eNullObjectId);
}

TEST_F(QorUiScrStyleTest, APurgeOffersOnlyUnreferencedStylesButTheStandard)
{
  MassElemStyles styles(false);
  QorPromptTestInput nothing({"Purge", "^C"});
  styles.run();
  EXPECT_NE(mOutput.take().find("No style can be purged"), std::string::npos);
  EXPECT_EQ(nothing.asked.size(), 2u) << "no pattern or question follows";

  QorPromptTestInput made({"New", "A1", "New", "A2", "New", "B1", "^C"});
  styles.run();
  mOutput.take();
  QorPromptTestInput purge({"Purge", "A*", "No", "^C"});
  styles.run();
  EXPECT_EQ(entryNames(styles), (std::vector<std::string>{"B1", "Standard"}));
  EXPECT_NE(mOutput.take().find("Style A2 purged"), std::string::npos);

  QorPromptTestInput confirmed({"Purge", "*", "Yes", "No", "^C"});
  styles.run();
  EXPECT_EQ(entryNames(styles), (std::vector<std::string>{"B1", "Standard"}))
      << "B1 was kept when asked";
}

} // namespace
