// QorUiCmdObjRelGraphTest.cpp - the relation-graph commands: graphs dumped
// with a pause only between drawings, references redrawn when their block
// holds anchored objects, dictionary owners mended; and the courtesy
// message switches.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyEdTestInput.h"
#include "KyWinDriver.h"
#include "QorDbBlockRef.h"
#include "QorPromptTestInput.h"
#include "QorRegistryInfo.h"
#include "QorUiCmdCourtesyMessages.h"
#include "QorUiCmdObjRelGraph.h"
#include "QorVerbixApp.h"
#include "QorVerbixDrawingTest.h"

namespace {

// Runs the relation-graph commands and the courtesy message switches on a test drawing, with
// scripted answers in place of the user. Picks are given as "#" and a handle, and an empty answer
// ends a selection. What a command did is read from the collected output, from the prompts it
// asked, from a reactor noting modified objects, or from the objects reopened afterwards. Output
// produced while a drawing is being prepared has to be taken off first wherever a test compares
// what the command said.
class QorUiCmdObjRelGraphTest : public QorVerbixDrawingTest {
protected:
  static std::string handleOf(KyDbObjectId id) { return "#" + id.handle().text(); }
};

/// Counts the changes the drawing hears of, by object.
class ModifiedCounter : public KyDbDatabaseReactor {
public:
  // The counter is registered for exactly its own lifetime, so the database must outlive it. Made
  // after the drawing is set up, it hears nothing of the set-up itself.
  explicit ModifiedCounter(KyDbDatabase* db) : mDb(db) { db->addReactor(this); }
  ~ModifiedCounter() override { mDb->removeReactor(this); }
  void objectModified(const KyDbDatabase*, const KyDbObject* object) override
  {
    // An object changed twice is listed twice; heardOf() asks merely whether it is there at all.
    modified.push_back(object->objectId());
  }
  bool heardOf(KyDbObjectId id) const { return std::ranges::find(modified, id) != modified.end(); }
  std::vector<KyDbObjectId> modified;

private:
  KyDbDatabase* mDb;
};

TEST_F(QorUiCmdObjRelGraphTest, TheDumpOfOneDrawingMatchesItsGoldenAndNeverPauses)
{
  // Gives the dump one object to write, whose class line and handle are looked for below.
  add(mDb->modelSpaceId(), std::make_unique<QorDbBlockRef>());
  mOutput.take();
  // No answers are scripted, so a pause would show up as an entry in the prompts asked.
  QorPromptTestInput input(std::deque<std::string>{});
  qorDumpRelationGraphs();
  EXPECT_TRUE(input.asked.empty()) << "no pause after the last drawing";
  // Addresses differ from run to run, so each one is reduced to a fixed mark: "0x7f3a10" becomes
  // "0x?".
  const std::string dump = std::regex_replace(mOutput.take(), std::regex("0x[0-9a-f]+"), "0x?");
  EXPECT_NE(dump.find("** IS CURRENT DRAWING **\n\nClass:  QorDbBlockRef\n    <Address: 0x?, "
                      "Handle: "),
            std::string::npos)
      << dump;
  // The first and the last place of the heading coincide when it was printed once.
  EXPECT_EQ(dump.find("DATABASE = 0x?"), dump.rfind("DATABASE = 0x?")) << "one drawing";
}

TEST_F(QorUiCmdObjRelGraphTest, TheDumpPausesOnlyBetweenDrawings)
{
  // A second document makes two drawings and so one gap between them: one pause, answered by the
  // single empty string.
  kyDocManagerPtr()->newDocument();
  QorPromptTestInput input({""});
  qorDumpRelationGraphs();
  // Fatal, because front() on an empty list would be undefined.
  ASSERT_EQ(input.asked.size(), 1u);
  EXPECT_EQ(input.asked.front(), "\n\nPAUSE: Press <RETURN> to continue >>> ");
}

TEST_F(QorUiCmdObjRelGraphTest, AReferenceIsRedrawnOnlyOnceAnchoredObjectsWereFound)
{
  const KyDbObjectId anchored = addBlock("anchored");
  // This object inside the block is what makes references to the block count as holding an
  // anchored object.
  add(anchored, std::make_unique<QorDbBlockRef>());
  const KyDbObjectId plain = addBlock("plain");
  add(plain, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  const KyDbObjectId geo = add(mDb->modelSpaceId(), std::make_unique<QorDbBlockRef>());
  const auto referenceTo = [&](KyDbObjectId block) {
    return add(mDb->modelSpaceId(), std::make_unique<KyDbBlockReference>(KyGePoint3d(), block));
  };
  const KyDbObjectId toAnchored = referenceTo(anchored), toPlain = referenceTo(plain);
  // A block holding a plain line and, one level down, the anchored block.
  const KyDbObjectId nesting = addBlock("nesting");
  add(nesting, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  add(nesting, std::make_unique<KyDbBlockReference>(KyGePoint3d(), anchored));
  const KyDbObjectId toNesting = referenceTo(nesting);
  struct Case {
    const char* name;
    std::vector<KyDbObjectId> picked;
    KyDbObjectId reference;
    bool redrawn;
  };
  // The plain reference appears twice. Picked alone it is left as it was; picked after an anchored
  // object in the same run it is redrawn, so what an earlier pick found carries over to later ones
  // and the order of picks matters.
  for (const Case& c : {Case{"itsBlockHoldsOne", {toAnchored}, toAnchored, true},
                        Case{"aPlainBlockAlone", {toPlain}, toPlain, false},
                        Case{"aBlockInsideItsBlockHoldsOne", {toNesting}, toNesting, true},
                        Case{"aPlainBlockAfterAnAnchoredObject", {geo, toPlain}, toPlain, true}}) {
    SCOPED_TRACE(c.name);
    std::deque<std::string> answers;
    for (KyDbObjectId id : c.picked)
      answers.push_back(handleOf(id));
    // The empty answer ends the selection. The last case thus scripts three answers: the anchored
    // object, the plain reference and Enter.
    answers.push_back("");
    KyEdTestInput input(answers);
    // A fresh counter for each case, so a redraw from the case before is not counted again.
    ModifiedCounter counter(mDb);
    qorUpdateRelations();
    EXPECT_EQ(counter.heardOf(c.reference), c.redrawn);
  }
}

TEST_F(QorUiCmdObjRelGraphTest, EachPickedObjectIsShownFromItsDrawingsGraph)
{
  const KyDbObjectId geo = add(mDb->modelSpaceId(), std::make_unique<QorDbBlockRef>());
  const KyDbObjectId line = add(
      mDb->modelSpaceId(), std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  const auto object = [](const char* name, KyDbObjectId id) {
    // The name is padded to 20 columns and the handle to 4, both to the left: "QorDbBlockRef" has
    // 13 letters and gets 7 blanks. With a four-digit handle the text takes 36 characters, well
    // within the buffer.
    char text[64];
    std::snprintf(text, sizeof text, "\n\nObject <%-20s %-4s>", name, id.handle().text().c_str());
    return std::string(text);
  };
  const std::string notInTheGraph = "\n**NOT IN THE SYSTEM**\n";
  // Both commands run over the same two picks, so the rows differ in what each command makes of
  // the block reference; the line is reported as absent by both.
  const struct {
    const char* name;
    void (*command)();
    std::string shown;
  } cases[] = {
      // The reference is in the graph with no relations yet; a line never is.
      {"relations", &qorShowObjectRelations,
       object("QorDbBlockRef", geo) + "\n" + object("KyDbLine", line) + notInTheGraph},
      {"enhancedReferences", &qorShowEnhancedReferences,
       object("QorDbBlockRef", geo) + notInTheGraph + object("KyDbLine", line) + notInTheGraph},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the output of the preparation and of the previous case, since the comparison below is
    // on the full text.
    mOutput.take();
    KyEdTestInput input({handleOf(geo), handleOf(line), ""});
    c.command();
    const std::string said = mOutput.take();
    // The selection ends with a cancel note that is no part of the answer, so the text is cut
    // where its last occurrence begins.
    EXPECT_EQ(said.substr(0, said.rfind("\n*Cancel*")), c.shown);
  }
}

TEST_F(QorUiCmdObjRelGraphTest, EnterUpdatesTheWholeDrawing)
{
  const KyDbObjectId geo = add(mDb->modelSpaceId(), std::make_unique<QorDbBlockRef>());
  // Enter with nothing picked before it stands for the whole drawing, unlike the empty answer
  // after a pick, which just ends the selection.
  KyEdTestInput input({""});
  ModifiedCounter counter(mDb);
  qorUpdateRelations();
  EXPECT_TRUE(counter.heardOf(geo)) << "its coordinate system recomputed";
}

TEST_F(QorUiCmdObjRelGraphTest, DictionariesWithoutOwnerGetTheOneListingThem)
{
  KyDbObjectId child;
  {
    // The parent dictionary has to be closed before the fixing command walks the dictionaries,
    // hence the inner scope.
    KyDbOpenGuard<KyDbDictionary> named(mDb->namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    named->setAt("ORPHAN", std::make_unique<KyDbDictionary>(), child);
  }
  mOutput.take();
  // A first run on an intact drawing says nothing, so the message of the second run can be put
  // down to the owner cleared in between.
  qorFixDictionaryOwners(mDb);
  EXPECT_EQ(mOutput.take(), "") << "every dictionary has its owner";

  {
    KyDbOpenGuard<KyDbDictionary> orphan(child, KyDbOpenMode::eForWrite);
    // The parent still lists the child under "ORPHAN"; just the link back is cleared, and the
    // listing is what the command restores it from.
    orphan->setOwnerId(KyDbObjectId());
  }
  qorFixDictionaryOwners(mDb);
  const std::string said = mOutput.take();
  EXPECT_NE(said.find("\nFixed owner of dictionary: ORPHAN\nOwner is KyDbDictionary"),
            std::string::npos)
      << said;
  KyDbOpenGuard<KyDbDictionary> fixed(child, KyDbOpenMode::eForRead);
  EXPECT_EQ(fixed->ownerId(), mDb->namedObjectsDictionaryId());
}

TEST_F(QorUiCmdObjRelGraphTest, AnEntitysExtensionDictionaryInABlockGetsItsOwnerBack)
{
  const KyDbObjectId block = addBlock("DOOR");
  // The line sits in a block and not in model space, so the command has to go through the entities
  // of block records to reach its dictionary.
  const KyDbObjectId line =
      add(block, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  KyDbObjectId extension;
  {
    KyDbOpenGuard<KyDbLine> opened(line, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->createExtensionDictionary(), Kymo::eOk);
    // The id is read while the line is open, as the dictionary is opened on its own below.
    extension = opened->extensionDictionary();
  }
  {
    KyDbOpenGuard<KyDbDictionary> orphan(extension, KyDbOpenMode::eForWrite);
    orphan->setOwnerId(KyDbObjectId());
  }
  mOutput.take();
  qorFixDictionaryOwners(mDb);
  const std::string said = mOutput.take();
  // No dictionary lists an extension dictionary under a key, so the message has a fixed name for
  // it and gives the entity's class as the owner.
  EXPECT_NE(said.find("Fixed owner of dictionary: Extension Dictionary\nOwner is KyDbLine"),
            std::string::npos)
      << said;
  KyDbOpenGuard<KyDbDictionary> fixed(extension, KyDbOpenMode::eForRead);
  EXPECT_EQ(fixed->ownerId(), line);
}

// ---- courtesy messages

TEST_F(QorUiCmdObjRelGraphTest, EachSwitchCommandWritesItsAnswerAndACancelNothing)
{
  struct Case {
    const char* command;
    const char* value;
  };
  for (const Case& c : {Case{"QorFileOpenMessage", "ShowNonCurrentVerMsgForOpen"},
                        Case{"QorObjectCopyMessage", "ShowNewerObjectCloneMsg"},
                        Case{"QorFileSaveMessage", "ShowPrevVerProxyMsgForSave"}}) {
    SCOPED_TRACE(c.command);
    // Looks the command up by its registered name, so the registration is tested along with the
    // function.
    const KyEdCommand* run = command(c.command);
    ASSERT_NE(run, nullptr);
    // Nothing has been written yet, and a missing value counts as on.
    EXPECT_TRUE(qorCourtesyMessageOn(c.value)) << "shown while the value is missing";
    {
      QorPromptTestInput input({"No"});
      run->function();
      EXPECT_TRUE(askedFor(input, "<Yes>")) << "Yes is the default";
    }
    EXPECT_FALSE(qorCourtesyMessageOn(c.value));
    {
      // The cancel follows a "No" on purpose: the value is off by now, so a cancel that stored the
      // default Yes would be noticed.
      KyEdTestInput input({"^C"});
      run->function();
    }
    EXPECT_FALSE(qorCourtesyMessageOn(c.value)) << "a cancel writes nothing";
    {
      // Enter takes the default and turns the message on again.
      KyEdTestInput input({""});
      run->function();
    }
    EXPECT_TRUE(qorCourtesyMessageOn(c.value));
  }
}

TEST_F(QorUiCmdObjRelGraphTest, TheOlderFormatMessageShowsBelowVersion25UnlessSwitchedOff)
{
  const std::string message = qorVerbixText(11929);
  struct Case {
    const char* name;
    int version;
    // Kept as an int because there are three states: missing, off and on.
    int switched; // -1: missing
    bool shown;
  };
  // The order of the cases counts. The missing switch has to come before the case that writes 0,
  // as nothing here removes the value again. Version 25 stays silent although the switch is still
  // missing, and version 24 is silent once it is off.
  for (const Case& c : {Case{"missingSwitchShows", 24, -1, true}, Case{"version25", 25, -1, false},
                        Case{"switchedOff", 24, 0, false}}) {
    SCOPED_TRACE(c.name);
    if (c.switched >= 0) {
      QorRegistryInfo* user = qorVerbixApp()->userRegistryInfo();
      user->setUseProfile(true);
      user->setDword("Preferences\\QorVerbix", "ShowPrevVerProxyMsgForSave", c.switched);
    }
    // An answer is queued just for the case that shows a box, and before the call, so that it is
    // waiting when the box opens.
    if (c.shown)
      KyWinDriver::instance().queue({"answer", "ok"});
    // The text of a message box is read from standard output, so it is captured around the call
    // alone.
    testing::internal::CaptureStdout();
    QorUiCmdCourtesyMessages::showPreviousVersionSaveMessage(c.version);
    const std::string boxes = testing::internal::GetCapturedStdout();
    EXPECT_EQ(boxes.find(message) != std::string::npos, c.shown) << boxes;
  }
}

} // namespace
