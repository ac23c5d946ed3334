// KymoReliabilityScriptTest.cpp - what a user's drawing keeps through undo and
// redo, extreme input and saves beside other sessions, as a user runs them.
#include "KymoScriptFixture.h"

namespace {

using KymoReliabilityScriptTest = KymoScriptFixture;

/// The listings LIST printed, in order.
std::vector<std::string> listings(const std::string& output)
{
  std::vector<std::string> found;
  const std::string start = "Command: list\n";
  for (std::size_t at = output.find(start); at != std::string::npos;
       at = output.find(start, at + 1)) {
    const std::size_t from = at + start.size();
    found.push_back(output.substr(from, output.find("Command:", from) - from));
  }
  return found;
}

/// A drawing to edit: circle 1A, line 1B, and a part drawing to bring in.
const std::string kSetUp = "circle 5,5 1\nline 0,0 2,2\n\n";

TEST_F(KymoReliabilityScriptTest, RedoBringsBackWhatEveryEditingCommandMade)
{
  const std::string part = path("part.qdf");
  ASSERT_EQ(run("circle 0,0 2\nsaveas " + part + "\n").exitCode, 0);
  const struct {
    const char* name;
    std::string edit;
    std::string before = "";
  } cases[] = {
      {"line", "line 3,3 4,4 5,3\n\n"},
      {"circle", "circle 0,0 3\n"},
      {"arc", "arc 0,0 2 0 90\n"},
      {"erase", "erase L\n\n"},
      {"pline", "pline 0,0 w 1 1 10,0 10,10\n\n"},
      {"hatch", "hatch ANSI31 1 0 1A\n\n"},
      {"text", "text 0,12 2.5 0 hello\n"},
      {"block", "block B 0,0 L\n\n"},
      {"minsert", "minsert B 5,5 2 2 3 3\n", "block B 0,0 L\n\n"},
      {"explode_reference", "explode L\n\n", "block B 0,0 L 1A\n\nminsert B 5,5 1 1\n"},
      {"explode_polyline", "explode L\n\n", "appload QorCore40\npline 0,0 10,0 10,10\n\n"},
      {"insert", "insert " + part + "\n"},
      {"xattach", "xattach " + part + " 5,5\n"},
      {"grip", "grip 1B 0 1,0\n"},
      {"point", "point 1,2,3\n"},
      {"3dface", "3dface 0,0 1,0 1,1 0,1\n"},
      {"ellipse", "ellipse 5,5 9,5 2\n"},
      {"spline", "spline 0,0 1,2 3,1 4,4 6,0\n\n"},
      {"3dpoly", "3dpoly 0,0,0 1,0,1 1,1,2 c\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KymoRun r = run(kSetUp + c.before + "list\n" + c.edit + "list\nundo\nlist\nredo\nlist\n");
    const std::vector<std::string> lists = listings(r.output);
    ASSERT_EQ(lists.size(), 4u) << r.output;
    EXPECT_EQ(lists[2], lists[0]) << "undo:\n" << r.output;
    EXPECT_EQ(lists[3], lists[1]) << "redo:\n" << r.output;
  }
}

} // namespace
