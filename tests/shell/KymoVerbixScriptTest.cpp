// KymoVerbixScriptTest.cpp - the command module as a user meets it: it comes
// with the object library or on its own, its commands follow the registry's
// filter, and unloading takes them away.
#include "KymoScriptFixture.h"

namespace fs = std::filesystem;

namespace {

using KymoVerbixScriptTest = KymoScriptFixture;

// Loading QorCore40 alone must bring QorVerbix40 with it, and unloading it must take the command
// away. The test proves this by comparing where four messages stand in one output: loaded,
// reported, unloaded, gone.
TEST_F(KymoVerbixScriptTest, TheLibraryBringsItsCommandModuleAndTakesItAlong)
{
  const KymoRun r = run("appload QorCore40\nQorVersion\nunload QorCore40\nQorVersion\n");
  // The second QorVersion is the only failure.
  EXPECT_EQ(r.exitCode, 1) << r.output;
  const auto loaded = r.output.find("QorVerbix40 loaded.");
  const auto reported = r.output.find("Description: QorVerbix40");
  const auto unloaded = r.output.find("QorCore40 unloaded.");
  // The script types QorVersion, but the message gives the name in capitals, so the search text
  // must too.
  const auto gone = r.output.find("Unknown command \"QORVERSION\".");
  ASSERT_NE(loaded, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Description: QorCore40"), std::string::npos) << r.output;
  EXPECT_LT(loaded, reported);
  EXPECT_LT(reported, unloaded);
  EXPECT_LT(unloaded, gone);
  // npos is the largest size_t, so the comparison above would also pass with this message absent;
  // hence its own check. A missing "reported" or "unloaded" needs none, as npos is never less than
  // the position that follows it.
  EXPECT_NE(gone, std::string::npos) << r.output;
}

TEST_F(KymoVerbixScriptTest, LoadedOnItsOwnItGoesWithItsPrerequisite)
{
  const KymoRun r = run("appload QorVerbix40\nunload QorVerbix40\nunload QorCore40\n"
                        "appload QorVerbix40\nQorVersion\n");
  // The one failure is "unload QorCore40": it came in with QorVerbix40 and has already left with
  // it. The script runs on past that failure, which lets the second appload be tested in the same
  // run.
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("QorVerbix40 unloaded."), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("QorCore40 is not loaded."), std::string::npos) << r.output;
  // Loaded again, it starts afresh.
  EXPECT_NE(r.output.find("Description: QorVerbix40"), std::string::npos) << r.output;
}

struct FilterScript {
  // Becomes the end of the generated test's name, so it must be unique and hold no spaces or
  // punctuation.
  const char* name;
  // Written as is below the key's header, so each line must bring its own line break.
  const char* values; // lines of the "Commands" key
  bool registered;
};

class KymoVerbixFilterScriptTest : public KymoScriptFixture,
                                   public ::testing::WithParamInterface<FilterScript> {};

TEST_P(KymoVerbixFilterScriptTest, TheCommandsKeyChoosesTheCommands)
{
  fs::create_directories(path("registry"));
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // program starts. It does not create folders, which is why the registry folder is made first;
  // without it the write would fail silently and the run would see no key.
  std::ofstream(path("registry/HKEY_LOCAL_MACHINE.reg"))
      << "Windows Registry Editor Version 5.00\n\n"
         "[HKEY_LOCAL_MACHINE\\Software\\Kymotex\\Kymo\\R16.0\\KYMO-4001:409\\QOR\\Loaders\\"
         "QorVerbix40\\Commands]\n"
      << GetParam().values;
  const KymoRun r = run("appload QorCore40\nQorVersion\n");
  // One flag drives both checks: a command that is filtered out is unknown, which gives exit code
  // 1 and no description.
  EXPECT_EQ(r.exitCode, GetParam().registered ? 0 : 1) << r.output;
  EXPECT_EQ(r.output.find("Description: QorVerbix40") != std::string::npos, GetParam().registered)
      << r.output;
}

// The key filters as soon as it holds a named value: "QorObjRelShow" alone shuts QorVersion out,
// and so does "qorversion", because the value names are matched by case. With no named value, all
// is let through.
INSTANTIATE_TEST_SUITE_P(
    Cases, KymoVerbixFilterScriptTest,
    ::testing::Values(FilterScript{"Named", "\"QorVersion\"=\"\"\n", true},
                      FilterScript{"OtherCase", "\"qorversion\"=\"\"\n", false},
                      FilterScript{"OtherCommand", "\"QorObjRelShow\"=\"\"\n", false},
                      FilterScript{"EmptyKey", "", true},
                      // A description in the key's default value filters nothing.
                      FilterScript{"DefaultValueOnly", "@=\"the allowed commands\"\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct HelpScript {
  const char* name;
  // Keys under HKEY_LOCAL_MACHINE must come before those under HKEY_CURRENT_USER, as the test cuts
  // the text once, at the first user key.
  const char* registry; // keys and values of both registry roots
  const char* expected;
};

class KymoVerbixHelpScriptTest : public KymoScriptFixture,
                                 public ::testing::WithParamInterface<HelpScript> {};

TEST_P(KymoVerbixHelpScriptTest, CommandsGetTheirHelpTopics)
{
  fs::create_directories(path("registry"));
  const std::string text = GetParam().registry;
  const auto split = text.find("[HKEY_CURRENT_USER");
  // With no user key, split is npos and substr(0, npos) yields the whole text.
  std::ofstream(path("registry/HKEY_LOCAL_MACHINE.reg"))
      << "Windows Registry Editor Version 5.00\n\n"
      << text.substr(0, split);
  // substr(npos) would throw out_of_range, so a text without a user key is handled apart and
  // leaves this file with its header alone.
  std::ofstream(path("registry/HKEY_CURRENT_USER.reg"))
      << "Windows Registry Editor Version 5.00\n\n"
      << (split == std::string::npos ? "" : text.substr(split));
  const KymoRun r = run("appload QorCore40\nhelp QorVersion\n");
  EXPECT_NE(r.output.find(GetParam().expected), std::string::npos) << r.output;
}

// A macro rather than a constant, so that it joins the neighbouring string literals at compile
// time.
#define QOR_PROFILE                                                                                \
  "[HKEY_CURRENT_USER\\Software\\Kymotex\\Kymo\\R16.0\\KYMO-4001:409\\Profiles\\<<Unnamed "        \
  "Profile>>\\General]\n"

// NoContextHelp swaps the help topic for a one-line description; the "Command:" at the end of its
// text shows that the next prompt follows at once. UseKymoHelpFile set to 1 outranks a HelpFile
// given beside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, KymoVerbixHelpScriptTest,
    ::testing::Values(
        HelpScript{"HostsHelpByDefault", "",
                   "Help for QorVersion: \"kymo.chm\", topic \"QORID_QORVERSION\"."},
        HelpScript{"NoContextHelp",
                   "[HKEY_LOCAL_MACHINE\\Software\\Kymotex\\Plexbase\\R16.0\\QOR\\4.0\\QorCore40\\"
                   "Preferences]\n\"NoContextHelp\"=dword:00000001\n",
                   "QORVERSION: Prints the version of each loaded Qor module.\nCommand:"},
        HelpScript{"OwnHelpFile", QOR_PROFILE "\"HelpFile\"=\"verbix.chm\"\n",
                   "Help for QorVersion: \"verbix.chm\""},
        HelpScript{"HostsHelpWins",
                   QOR_PROFILE "\"HelpFile\"=\"verbix.chm\"\n\"UseKymoHelpFile\"=dword:00000001\n",
                   "Help for QorVersion: \"kymo.chm\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoVerbixScriptTest, MillimetresToMetresScalesEveryObjectAndSoItReopens)
{
  const std::string file = path("units.qdf");
  const KymoRun r = run("appload QorVerbix40\nline 0,0 1000,0\n\n"
                        "QorMassElemAdd\nBox\n0,0,0\n2000\n3000\n4000\n"
                        "-QorQdfUnits\n6\n\n\n\nYes\nYes\n"
                        "saveas " +
                        file + "\nopen " + file + "\nlist all\n\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // Cuts away all that was printed before the file was opened again, so the matches below must
  // come from the saved drawing. Scaled by 0.001, the line's end at 1000 becomes 1.0000, the width
  // 2000 becomes 2.0000 and the height 4000 becomes 4.0000.
  const std::string reopened = r.output.substr(r.output.rfind("Command: open"));
  EXPECT_NE(reopened.find("to point,   X=1.0000 Y=0.0000 Z=0.0000"), std::string::npos) << reopened;
  EXPECT_NE(reopened.find("Width: 2.0000"), std::string::npos) << reopened;
  EXPECT_NE(reopened.find("Height: 4.0000"), std::string::npos) << reopened;
}

TEST_F(KymoVerbixScriptTest, TheRelationGraphAndTheDisplaySetsAreListed)
{
  const KymoRun r = run("appload QorVerbix40\nQorMassElemAdd\nBox\n0,0,0\n2\n3\n4\n"
                        "QorObjRelDump\nQorStandardSetsInfo\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("** IS CURRENT DRAWING **"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Class:  QorDbMassElem"), std::string::npos) << r.output;
  // Having no display sets is an answer and not an error: the exit code stays 0.
  EXPECT_NE(r.output.find("The drawing has no display sets."), std::string::npos) << r.output;
}

} // namespace

#undef QOR_PROFILE
