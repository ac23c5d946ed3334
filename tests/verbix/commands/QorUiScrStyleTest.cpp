// QorUiScrStyleTest.cpp - mass-element styles managed on the command line:
// the options offered, new names checked (taken, upper-cased, "?" listing),
// copies, edits, renames, descriptions, listings, a numbered choice among
// matches and purges.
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
  static KyDbObjectId idOf(MassElemStyles& styles, const char* entry)
  {
    KyDbObjectId id;
    styles.dictionary().getAt(entry, id);
    return id;
  }
  static std::string recordNameOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbDictRecord> record(id, KyDbOpenMode::eForRead);
    return record ? record->recordName() : "(not open)";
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

TEST_F(QorUiScrStyleTest, EnterEndsTheOptionsWithoutACancel)
{
  MassElemStyles styles(false);
  QorPromptTestInput input({"New", "Low", ""});
  styles.run();
  EXPECT_EQ(input.left(), 0u);
  EXPECT_EQ(input.asked.size(), 3u);
  EXPECT_EQ(mOutput.take().find("*Cancel*"), std::string::npos);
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

TEST_F(QorUiScrStyleTest, ARenameMovesTheEntryAndByRecordNameTheOwnNameToo)
{
  const struct {
    const char* name;
    bool byRecordName;
    std::vector<std::string> answers;
    Kymo::ErrorStatus status;
    const char* entry;
    const char* ownName;
    const char* said;
  } cases[] = {
      {"byEntryName", false, {"Tall"}, Kymo::eOk, "Tall", "", ""},
      {"takenNameAsksAgain", false, {"Standard", "Wide"}, Kymo::eOk, "Wide", "", "exists already"},
      {"byRecordNameSetsTheOwnName", true, {"Slim"}, Kymo::eOk, "Slim", "Slim", ""},
      {"cancelledChangesNothing", false, {"^C"}, Kymo::eInvalidInput, "Renamed", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MassElemStyles styles(c.byRecordName);
    QorPromptTestInput made({"New", "Renamed", "^C"});
    styles.run();
    const KyDbObjectId id = idOf(styles, "Renamed");
    mOutput.take();
    {
      KyDbOpenGuard<QorDbDictRecord> style(id, KyDbOpenMode::eForRead);
      ASSERT_TRUE(style);
      QorPromptTestInput input({c.answers.begin(), c.answers.end()});
      EXPECT_EQ(styles.renameStyle(style.get()), c.status);
      EXPECT_EQ(input.left(), 0u);
    }
    EXPECT_EQ(idOf(styles, c.entry), id);
    if (std::string(c.entry) != "Renamed") {
      EXPECT_FALSE(styles.dictionary().has("Renamed"));
    }
    if (c.byRecordName) {
      EXPECT_EQ(recordNameOf(id), c.ownName);
    }
    EXPECT_NE(mOutput.take().find(c.said), std::string::npos);
    styles.dictionary().openDictionary(KyDbOpenMode::eForWrite)->remove(c.entry);
  }
}

TEST_F(QorUiScrStyleTest, ADescriptionIsAskedWithTheOldOneAsDefault)
{
  MassElemStyles styles(false);
  KyDbOpenGuard<QorDbDictRecord> style(idOf(styles, "Standard"), KyDbOpenMode::eForWrite);
  ASSERT_TRUE(style);
  QorPromptTestInput typed({"Low and wide"});
  EXPECT_EQ(styles.editDescription(style.get()), Kymo::eOk);
  EXPECT_EQ(style->description(), "Low and wide");
  QorPromptTestInput kept({""});
  EXPECT_EQ(styles.editDescription(style.get()), Kymo::eOk);
  EXPECT_EQ(style->description(), "Low and wide") << "Enter takes the default";
  QorPromptTestInput cancelled({"^C"});
  EXPECT_EQ(styles.editDescription(style.get()), Kymo::eInvalidInput);
  EXPECT_EQ(style->description(), "Low and wide");
}

TEST_F(QorUiScrStyleTest, NamedByRecordNameNewNamesAreCheckedByOwnNameAndNumberedEntries)
{
  MassElemStyles styles(true);
  QorPromptTestInput made({"New", "Wide", "^C"});
  styles.run();
  {
    // Give the entry another own name, so the next "Wide" only meets the entry name.
    KyDbOpenGuard<QorDbDictRecord> style(idOf(styles, "Wide"), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    style->setRecordName("Broad");
  }
  mOutput.take();
  QorPromptTestInput again({"New", "broad", "Wide", "^C"});
  styles.run();
  EXPECT_NE(mOutput.take().find("A style named broad exists already"), std::string::npos)
      << "own names are compared without case";
  ASSERT_EQ(styles.edited.size(), 2u);
  std::string entry;
  styles.dictionary().nameAt(styles.edited.back(), entry);
  EXPECT_EQ(entry, "Wide (2)");
  EXPECT_EQ(recordNameOf(styles.edited.back()), "Wide");

  QorPromptTestInput edit({"Edit", "Bro*", "^C"});
  styles.run();
  EXPECT_EQ(styles.edited.back(), idOf(styles, "Wide")) << "found by its own name";
  QorPromptTestInput missing({"Edit", "Narrow", "^C"});
  styles.run();
  EXPECT_NE(mOutput.take().find("There is no style named Narrow"), std::string::npos);

  // The record keeps what was typed, its entry a valid key; a blank name has no repair.
  QorPromptTestInput repaired({"New", "   ", "A/B", "^C"});
  styles.run();
  EXPECT_NE(mOutput.take().find("   is not a valid style name"), std::string::npos);
  EXPECT_EQ(recordNameOf(idOf(styles, "A_B")), "A/B");
}

TEST_F(QorUiScrStyleTest, AListingShowsTheMatchingNamesSorted)
{
  const struct {
    const char* name;
    bool byRecordName;
    const char* pattern;
    const char* said;
  } cases[] = {
      {"everyEntryByDefault", false, "", "\nStyles:\n  Block A\n  block b\n  Standard"},
      {"byPatternWithoutCase", false, "BLOCK*", "\nStyles:\n  Block A\n  block b"},
      {"byOwnNames", true, "*", "\nStyles:\n  Block A\n  block b\n  Standard"},
      {"noneMatching", false, "Z*", "\nNo style matches."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MassElemStyles styles(c.byRecordName);
    QorPromptTestInput made({"New", "block b", "New", "Block A", "^C"});
    styles.run();
    mOutput.take();
    QorPromptTestInput input({"?", c.pattern, "^C"});
    styles.run();
    const std::string said = mOutput.take();
    EXPECT_EQ(said.substr(0, said.rfind("\n*Cancel*")), c.said);
    for (const char* entry : {"block b", "Block A"})
      styles.dictionary().openDictionary(KyDbOpenMode::eForWrite)->remove(entry);
  }
}

} // namespace
