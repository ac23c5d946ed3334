// KymoModulesScriptTest.cpp - modules loaded after a drawing take over its
// objects, and what kymo says of modules not loaded yet.
#include <set>

#include "KymoDamagedDrawing.h"
#include "KymoScriptFixture.h"

namespace {

using KymoModulesScriptTest = KymoScriptFixture;

struct LateModuleCase {
  const char* name;
  const char* make;    // draws the objects, with the modules they need loaded
  const char* modules; // the appload lines that bring them back
  const char* needs;   // the module the drawing names when opened alone
  const char* listed;  // what LIST shows of them once loaded
  bool draws;          // walls have no display representation yet
};

const LateModuleCase kLateModuleCases[] = {
    {"massElement", "appload QorCore40\nQorMassElemAdd Box 0,0 1000 2000 3000\n",
     "appload QorCore40\n", "QorCore40", "\nMass element ", true},
    {"wall", "appload QorEdifex40\n-QorWallAdd 0,0 5000,0\n\n",
     "appload QorCore40\nappload QorEdifexCore40\n", "QorEdifexCore40", "\nWall ", false},
};

class KymoLateModule : public KymoScriptFixture,
                       public ::testing::WithParamInterface<LateModuleCase> {};

TEST_P(KymoLateModule, ObjectsListDrawAndEditOnceTheirModuleLoads)
{
  const LateModuleCase& c = GetParam();
  const std::string drawing = path("h.qdf");
  const std::string render = "render " + path("%s.png") + " seiso\n";
  auto rendered = [&](const char* name) {
    if (!c.draws)
      return std::string();
    std::string line = render;
    return line.replace(line.find("%s"), 2, name);
  };
  ASSERT_EQ(run(std::string(c.make) + "saveas " + drawing + "\n").exitCode, 0);
  // The reference: the drawing opened with its modules already loaded.
  ASSERT_EQ(run(std::string(c.modules) + "open " + drawing + "\n" + rendered("loaded")).exitCode,
            0);
  const KymoRun r =
      run("open " + drawing + "\n" + rendered("proxy") + c.modules + "list\n\n" + rendered("late") +
          "move all\n\n0,0 100,0\nlist\n\nsaveas " + path("moved.qdf") + "\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, {std::string("Objects of ") + c.needs +
                        " are kept but not drawn or edited while it is not loaded: APPLOAD " +
                        c.needs + ".",
                    c.listed, "1 moved.", "Location: (100.0000, 0.0000, 0.0000)"});
  EXPECT_EQ(r.output.find("Proxy entity"), std::string::npos) << r.output;
  if (c.draws) {
    EXPECT_NE(read("proxy.png"), read("loaded.png")) << "a proxy has nothing to draw";
    EXPECT_EQ(read("late.png"), read("loaded.png"));
  }
  // Saved after the edit, the drawing reads back as live objects moved.
  const KymoRun again = run(std::string(c.modules) + "open " + path("moved.qdf") + "\nlist\n\n");
  expectInOrder(again, {c.listed, "Location: (100.0000, 0.0000, 0.0000)"});
}

INSTANTIATE_TEST_SUITE_P(Cases, KymoLateModule, ::testing::ValuesIn(kLateModuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KymoModulesScriptTest, WallsStayProxiesUntilTheirOwnModuleLoads)
{
  const std::string drawing = path("w.qdf");
  ASSERT_EQ(run(std::string(kLateModuleCases[1].make) + "saveas " + drawing + "\n").exitCode, 0);
  const KymoRun r = run("open " + drawing + "\nappload QorCore40\nlist\n\n");
  EXPECT_NE(r.output.find("Proxy entity"), std::string::npos) << r.output;
  // The drawing still names the walls' own module once the core is loaded.
  const std::size_t loaded = r.output.find("QorCore40 loaded.");
  ASSERT_NE(loaded, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("APPLOAD QorEdifexCore40.", loaded), std::string::npos) << r.output;
  // The walls' display objects belong to the walls' module, not to the core.
  EXPECT_EQ(r.output.find("APPLOAD QorCore40.", loaded), std::string::npos) << r.output;
}

// A record the module can't read (damaged on disk while the module was not
// there to read it) stays the proxy it was, and is saved as it came.
TEST_F(KymoModulesScriptTest, AnObjectItsModuleCantReadStaysAProxyAndIsSaid)
{
  ASSERT_EQ(run("appload QorCore40\nQorMassElemAdd Box 0,0 1234.5 2000 3000\nsaveas " +
                path("box.qdf") + "\n")
                .exitCode,
            0);
  const std::string damaged = withRecordValueNaN(path("box.qdf"), 1234.5);
  const KymoRun r =
      run("open " + damaged + "\nappload QorCore40\nlist\n\nsaveas " + path("again.qdf") + "\n");
  expectInOrder(r, {"APPLOAD QorCore40.", "QorCore40 loaded.",
                    "\n1 object of \"" + damaged +
                        "\" could not be read by the module: it is kept unchanged.",
                    "Proxy entity", "Saved \""});
  // Opened again with the module, it is the damaged record it was.
  const KymoRun again = run("appload QorCore40\nopen " + path("again.qdf") + "\n");
  EXPECT_NE(again.output.find("(QorDbMassElem) is damaged"), std::string::npos) << again.output;
}

// A settings folder an earlier release set up knew only some kinds and kept
// no list of what it wrote; the user had added a set of their own.
TEST_F(KymoModulesScriptTest, AnEarlierReleasesSettingsFolderShowsTheNewKindsAndKeepsTheUsersSet)
{
  const std::string reps = "[HKEY_LOCAL_MACHINE\\Software\\Kymotex\\Plexbase\\R16.0\\QOR\\4.0\\"
                           "QorCore40\\DisplayRepresentations";
  std::filesystem::create_directories(path("registry"));
  std::ofstream(path("registry/HKEY_LOCAL_MACHINE.reg"))
      << "Windows Registry Editor Version 5.00\n\n"
      << reps << "]\n\n"
      << reps << "\\QorDbDispRepCamera]\n\n"
      << reps << "\\QorDbDispRepCamera\\MySet]\n\n";
  const KymoRun r = run("appload QorCore40\nQorMassElemAdd Box 0,0 1000 2000 3000\nrender " +
                        path("box.png") + " swiso\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("not drawn"), std::string::npos) << r.output;
  const std::string settings = read("registry/HKEY_LOCAL_MACHINE.reg");
  EXPECT_NE(settings.find("\\QorDbDispRepCamera\\MySet]"), std::string::npos) << settings;
  EXPECT_NE(settings.find("\\QorDbDispRepMassElemModel\\Model]"), std::string::npos) << settings;
}

struct UnknownCommandCase {
  const char* name;
  const char* typed;
  const char* module; // null: no shipped module adds it
};

const UnknownCommandCase kUnknownCommandCases[] = {
    {"coreCommand", "QorMassElemAdd", "QorCore40"},
    {"anyCase", "qormasselemadd", "QorCore40"},
    {"verbixCommand", "QorVersion", "QorVerbix40"},
    {"dashedCommand", "-QorLayerStandard", "QorVerbix40"},
    {"wallCommand", "QorEdifexWallPlanProfile", "QorEdifexCore40"},
    {"wallOffsetCommand", "QorWallOffsetMove", "QorEdifex40"},
    {"wallStyleCommand", "-QorWallStyle", "QorEdifex40"},
    {"pluginCommand", "-QorWallAdd", "QorEdifex40"},
    {"noModulesCommand", "QorNoSuchThing", nullptr},
    {"leadingPartOnly", "QorMassElem", nullptr},
};

class KymoUnknownCommand : public KymoScriptFixture,
                           public ::testing::WithParamInterface<UnknownCommandCase> {};

TEST_P(KymoUnknownCommand, SaysWhichModuleToLoad)
{
  const UnknownCommandCase& c = GetParam();
  const KymoRun r = run(std::string(c.typed) + "\n");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("Unknown command \""), std::string::npos) << r.output;
  if (!c.module) {
    EXPECT_EQ(r.output.find("It is a command of"), std::string::npos) << r.output;
    return;
  }
  const std::string module = c.module;
  EXPECT_NE(r.output.find("It is a command of " + module + ": APPLOAD " + module + " adds it."),
            std::string::npos)
      << r.output;
}

INSTANTIATE_TEST_SUITE_P(Cases, KymoUnknownCommand, ::testing::ValuesIn(kUnknownCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The commands HELP lists outside kymo's own, once the modules are loaded.
std::vector<std::string> moduleCommands(const std::string& helpOutput)
{
  std::vector<std::string> names;
  std::istringstream lines(helpOutput);
  bool ownGroup = true;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("Commands of "))
      ownGroup = line == "Commands of kymo:";
    else if (!ownGroup && line.starts_with("  ") && line.size() > 2 && line[2] != '?')
      names.push_back(line.substr(2, line.find(' ', 2) - 2));
  }
  return names;
}

// The host's list of the shipped modules' commands is held to what they
// register: every command is named with the module whose load adds it.
TEST_F(KymoModulesScriptTest, EveryCommandOfAShippedModuleNamesTheModuleThatAddsIt)
{
  const KymoRun all =
      run("appload QorCore40\nappload QorEdifexCore40\nappload QorEdifex40\nhelp\n\n");
  const std::vector<std::string> names = moduleCommands(all.output);
  ASSERT_GT(names.size(), 40u) << all.output;
  std::string typed;
  for (const std::string& name : names)
    typed += name + "\n";
  const KymoRun unloaded = run(typed);
  std::map<std::string, std::string> helpOf; // module -> HELP lines of its commands
  std::istringstream lines(unloaded.output);
  std::set<std::string> named;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find("It is a command of ");
    if (at == std::string::npos)
      continue;
    const std::size_t nameStart = line.find('"') + 1;
    const std::string name = line.substr(nameStart, line.find('"', nameStart) - nameStart);
    const std::string module = line.substr(at + 19, line.find(':', at) - at - 19);
    named.insert(name);
    helpOf[module] += "help " + name + "\n";
  }
  for (const std::string& name : names)
    EXPECT_TRUE(named.contains(name)) << name << " names no module:\n" << unloaded.output;
  // Loading the module named (alone) adds each of its commands.
  for (const auto& [module, help] : helpOf) {
    const KymoRun loaded = run("appload " + module + "\n" + help);
    EXPECT_EQ(loaded.output.find("No help for"), std::string::npos) << module << loaded.output;
    EXPECT_EQ(loaded.exitCode, 0) << module << loaded.output;
  }
}

} // namespace
