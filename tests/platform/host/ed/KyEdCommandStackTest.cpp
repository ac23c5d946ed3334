// KyEdCommandStackTest.cpp - command names, groups and how commands end, as
// the editor's reactors hear it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyEdCommandStack.h"
#include "KyEdEditor.h"
#include "KyEdTestInput.h"
#include "KyResBuf.h"
#include "KyRxDictionary.h"

namespace {

/// The commands of one test, removed with it.
class KyEdCommandStackTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // ASSERT_EQ inside a lambda returns from the lambda only, so a failed registration is reported
    // but SetUp goes on with the next one. The stored callback captures the fixture and the global
    // name as a pointer, which works because each name passed below is a string literal.
    auto add = [&](const char* group, const char* global, const char* local) {
      ASSERT_EQ(
          mStack->addCommand(group, global, local, 0, [this, global] { mRan.push_back(global); }),
          Kymo::eOk);
    };
    add("TESTA", "LAYER", "EBENE");
    add("TESTA", "-LAYER", "-EBENE");
    add("TESTB", "WALL", "MAUER");
    add("TESTB", "MAUERWERK", "WALLWORK");
  }
  // The registered callbacks hold a pointer to this fixture, so both groups must leave the stack
  // before the fixture is destroyed. Groups that a test adds itself, such as TESTC, are not
  // covered here.
  void TearDown() override
  {
    mStack->removeGroup("TESTA");
    mStack->removeGroup("TESTB");
  }
  KyEdCommandStack* mStack = kyedRegCmds();
  // Global names in the order their callbacks ran; a command whose callback was replaced or never
  // reached leaves no entry.
  std::vector<std::string> mRan;
};

TEST_F(KyEdCommandStackTest, StackIsTheRegisteredCommandsEntry)
{
  EXPECT_EQ(kyrxSysRegistry()->at("KYMO_REGISTERED_COMMANDS"), mStack);
}

TEST_F(KyEdCommandStackTest, TypedNamesFindGlobalLocalAndHyphenForms)
{
  // "_" restricts the search to global names, so "_EBENE" finds nothing though "ebene" does. It
  // may stand before or after the hyphen. "-layer" finds the separately registered "-LAYER", while
  // "-WALL" falls back to WALL because no hyphen form of it exists.
  const struct {
    const char* typed;
    const char* global; // null: no command
  } cases[] = {
      {"layer", "LAYER"},
      {"ebene", "LAYER"},
      {"_LAYER", "LAYER"},
      {"_EBENE", nullptr},
      {"-layer", "-LAYER"},
      {"-ebene", "-LAYER"},
      {"_-LAYER", "-LAYER"},
      {"-_LAYER", "-LAYER"},
      {"-WALL", "WALL"},
      // A local name wins over a global one of another command...
      {"WALLWORK", "MAUERWERK"},
      {"MAUER", "WALL"},
      // ...but "_" asks for the global name only.
      {"_MAUERWERK", "MAUERWERK"},
      {"_WALLWORK", nullptr},
      {"", nullptr},
      {"_", nullptr},
      {"NOTHING", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const KyEdCommand* command = mStack->lookupCmd(c.typed);
    if (!c.global) {
      EXPECT_EQ(command, nullptr);
      continue;
    }
    // Stops the test before the null pointer would be dereferenced below.
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->globalName, c.global);
  }
}

TEST_F(KyEdCommandStackTest, RefusesDuplicatesAndBadNames)
{
  // Global names are unique across groups and regardless of case: "layer" collides with LAYER
  // although that one sits in TESTA.
  EXPECT_EQ(mStack->addCommand("TESTC", "layer", "X", 0, [] {}), Kymo::eDuplicateKey);
  EXPECT_EQ(mStack->addCommand("TESTC", "TWO WORDS", "X", 0, [] {}), Kymo::eInvalidInput);
  EXPECT_EQ(mStack->addCommand("TESTC", "", "X", 0, [] {}), Kymo::eInvalidInput);
  EXPECT_EQ(mStack->addCommand("TESTC", "OK", "OK", 0, nullptr), Kymo::eInvalidInput);
  EXPECT_TRUE(mStack->commands("TESTC").empty());
  // Removal needs the owning group as well as the name; LAYER belongs to TESTA, so asking TESTB
  // leaves it in place.
  EXPECT_EQ(mStack->removeCmd("TESTB", "LAYER"), Kymo::eKeyNotFound);
  EXPECT_EQ(mStack->removeCmd("TESTA", "LAYER"), Kymo::eOk);
  // A plain name does not fall back to the hyphen form: "-LAYER" is still registered and is the
  // one command counted below.
  EXPECT_EQ(mStack->lookupCmd("LAYER"), nullptr);
  EXPECT_EQ(mStack->commands("TESTA").size(), 1u);
}

/// Writes what it hears into a log.
struct EventLog : KyEditorReactor {
  explicit EventLog(const char* name) : name(name) {}
  std::string name;
  // Must be set before the reactor is added, since each handler dereferences it without a check.
  std::vector<std::string>* log = nullptr;
  void commandWillStart(const char* c) override { log->push_back(name + " start " + c); }
  void commandEnded(const char* c) override { log->push_back(name + " ended " + c); }
  void commandCancelled(const char* c) override { log->push_back(name + " cancelled " + c); }
  void commandFailed(const char* c) override { log->push_back(name + " failed " + c); }
};

TEST_F(KyEdCommandStackTest, ReactorsHearHowEachCommandEndsInTheOrderAdded)
{
  std::vector<std::string> log;
  EventLog first("first"), second("second");
  first.log = second.log = &log;
  kyedEditor()->addReactor(&first);
  kyedEditor()->addReactor(&second);
  // Adding a reactor twice neither doubles its calls nor moves it: the expected log has one
  // "first" line per event, ahead of "second".
  kyedEditor()->addReactor(&first);
  // The callback ignores the result of kyedGetPoint, yet the second run is logged as cancelled, so
  // a cancelled prompt decides the command's end without help from the callback.
  mStack->addCommand("TESTC", "ASK", "ASK", 0, [] {
    KyGePoint3d point;
    kyedGetPoint(nullptr, "\nPoint: ", point);
  });
  // One answer per run of ASK: the point ends the first, "^C" cancels the second.
  KyEdTestInput input({"1,1", "^C"});
  mStack->run(*mStack->lookupCmd("ASK"));
  mStack->run(*mStack->lookupCmd("ASK"));
  // The function passed here runs in place of the registered callback, and its false makes the
  // command fail. That is why mRan holds a single WALL at the end, from the later plain run.
  mStack->run(*mStack->lookupCmd("WALL"), [] { return false; });
  kyedEditor()->removeReactor(&first);
  mStack->run(*mStack->lookupCmd("WALL"));
  kyedEditor()->removeReactor(&second);
  mStack->removeGroup("TESTC");
  const std::vector<std::string> expected = {
      "first start ASK",   "second start ASK",  "first ended ASK",     "second ended ASK",
      "first start ASK",   "second start ASK",  "first cancelled ASK", "second cancelled ASK",
      "first start WALL",  "second start WALL", "first failed WALL",   "second failed WALL",
      "second start WALL", "second ended WALL"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(mRan, std::vector<std::string>{"WALL"});
}

TEST_F(KyEdCommandStackTest, ActiveNamesNestTransparentCommands)
{
  std::string inner;
  mStack->addCommand("TESTC", "PEEK", "PEEK", KyEd::kTransparent,
                     [&] { inner = mStack->activeCommandNames(); });
  mStack->addCommand("TESTC", "OUTER", "OUTER", 0, [] {
    KyGePoint3d point;
    kyedGetPoint(nullptr, "\nPoint: ", point);
  });
  // The first answer starts PEEK while OUTER still waits for its point; the second then gives that
  // point and lets OUTER end.
  KyEdTestInput input({"'PEEK", "1,1"});
  EXPECT_EQ(mStack->run(*mStack->lookupCmd("OUTER")), KyEdCommandEnd::kEnded);
  EXPECT_EQ(inner, "OUTER'PEEK");
  EXPECT_EQ(mStack->activeCommandNames(), "");
  mStack->removeGroup("TESTC");
}

TEST_F(KyEdCommandStackTest, CommandListsAnswerPromptsThenTheCommandLineDoes)
{
  KyGePoint3d placed;
  std::string answer;
  // Asks for a point and then a keyword, so a list can be cut short at either prompt. The results
  // go to locals captured by reference, hence the group is removed before the test returns.
  mStack->addCommand("TESTC", "PLACE", "PLACE", 0, [&] {
    if (kyedGetPoint(nullptr, "\nPoint: ", placed) != kKyEdNormal)
      return;
    kyedInitGet(0, "Yes No");
    kyedGetKword("\nSure? ", answer);
  });
  const double at[3] = {1, 2, 3};
  // One list can hold several commands: the point and "y" answer the two prompts of PLACE, then
  // "wall" starts the next command. Names and keywords match in any case.
  KyResBufPtr both(kyutBuildList(RTSTR, "place", RT3DPOINT, at, RTSTR, "y", RTSTR, "wall", 0));
  // Kept for the shorter lists below. The first list answers everything itself, so "No" is still
  // there for the second call and "^C" for the third.
  KyEdTestInput input({"No", "^C"});
  EXPECT_EQ(kyedCmd(both.get()), kKyEdNormal);
  EXPECT_TRUE(placed.isEqualTo({1, 2, 3}));
  EXPECT_EQ(answer, "Yes");
  EXPECT_EQ(mRan, std::vector<std::string>{"WALL"});
  // The list ends before the keyword: the command line gives it.
  KyResBufPtr shorter(kyutBuildList(RTSTR, "PLACE", RTPOINT, at, 0));
  EXPECT_EQ(kyedCmd(shorter.get()), kKyEdNormal);
  // RTPOINT carries two coordinates, so z comes out as 0 although the array holds 3.
  EXPECT_TRUE(placed.isEqualTo({1, 2, 0}));
  EXPECT_EQ(answer, "No");
  // ... and a cancel there cancels the command.
  KyResBufPtr cancelled(kyutBuildList(RTSTR, "PLACE", 0));
  EXPECT_EQ(kyedCmd(cancelled.get()), kKyEdCancel);
  KyResBufPtr unknown(kyutBuildList(RTSTR, "NOSUCH", 0));
  EXPECT_EQ(kyedCmd(unknown.get()), kKyEdError);
  KyResBufPtr odd(kyutBuildList(RTSTR, "PLACE", RTLB, 0));
  EXPECT_EQ(kyedCmd(odd.get()), kKyEdError);
  EXPECT_EQ(kyedCmd(nullptr), kKyEdError);
  EXPECT_EQ(input.left(), 0u);
  mStack->removeGroup("TESTC");
}

} // namespace
